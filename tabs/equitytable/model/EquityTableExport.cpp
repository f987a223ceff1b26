/*
 * Writes the table's rows as semicolon-separated text, and hand records as range text, which
 * passes through a HandRange so that it comes out sorted.
 */
#include "tabs/equitytable/model/EquityTableExport.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"

#include <QStringList>

namespace {

QString percentField(float percent)
{
    return QString::number(static_cast<double>(percent), 'f', 2) + QLatin1Char('%');
}

// Hundredths of a percent, counted whole so that 100 % less a figure leaves no binary remainder.
QString hundredthsField(qint64 hundredths)
{
    return QString::number(static_cast<double>(hundredths) / 100.0, 'f', 2) + QLatin1Char('%');
}

} // namespace

QByteArray equityTableCsv(const std::vector<EquityTableExportRow>& rows)
{
    QString text = QStringLiteral("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n");
    for (const EquityTableExportRow& row : rows) {
        // The equity is already in percent: 33.33 becomes 3333 hundredths and the other player's
        // 10000 - 3333 = 6667, so the two printed figures add up to 100.00%.
        const qint64 equityPlayer1 = qRound64(static_cast<double>(row.equity) * 100.0);
        const QStringList fields{row.hand,
                                 percentField(row.wins),
                                 percentField(row.splits),
                                 percentField(row.losses),
                                 hundredthsField(equityPlayer1),
                                 hundredthsField(10000 - equityPlayer1)};
        text += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return text.toLocal8Bit();
}

std::string rangeTextOfRecords(const WinEvaluationsByHand& records)
{
    // Without records there would be no trailing comma for pop_back below, which must not be
    // called on an empty string.
    if (records.empty())
        return {};
    std::string joined;
    for (const WinEvaluationByHand& record : records)
        joined += record.hand + ',';
    joined.pop_back();
    Range::HandRange range;
    // Fills the range from the joined hands; the reader below then takes its text from that same
    // range.
    HandRangeStringManipulator(&range).SetChecked(joined);
    return HandRangeStringReader(&range).ToSortedString();
}
