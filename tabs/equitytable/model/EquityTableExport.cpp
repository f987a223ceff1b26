#include "tabs/equitytable/model/EquityTableExport.h"

#include "Range/HandRange.h"
#include "Range/RangeTextManipulator.h"

#include <QStringList>

namespace {

QString percentField(float percent)
{
    return QString::number(static_cast<double>(percent), 'f', 2) + QLatin1Char('%');
}

} // namespace

QByteArray equityTableCsv(const std::vector<EquityTableExportRow>& rows)
{
    QString text = QStringLiteral("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n");
    for (const EquityTableExportRow& row : rows) {
        const float equityPlayer1 = row.wins + row.splits * 0.5f;
        const float equityPlayer2 = row.losses + row.splits * 0.5f;
        const QStringList fields{row.hand,
                                 percentField(row.wins),
                                 percentField(row.splits),
                                 percentField(row.losses),
                                 percentField(equityPlayer1),
                                 percentField(equityPlayer2)};
        text += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return text.toLocal8Bit();
}

std::string rangeTextOfRecords(const WinEvaluationsByHand& records)
{
    if (records.empty())
        return {};
    std::string joined;
    for (const WinEvaluationByHand& record : records)
        joined += record.hand + ',';
    joined.pop_back();
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(joined);
    return HandRangeStringReader(&range).ToSortedString();
}
