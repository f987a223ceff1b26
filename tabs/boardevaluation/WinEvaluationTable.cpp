#include "tabs/boardevaluation/WinEvaluationTable.h"

#include "common/Formatting.h"
#include "handstrength/HandGroupSchema.h"
#include "foundation/layout/TextRoom.h"
#include "tabs/boardevaluation/BoardHitsBar.h"
#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

namespace {
constexpr int kLabelWidth = 60;
// Where the first share label starts in a row, and the room between the last one and the bar.
constexpr int kLabelsX = 5;
constexpr int kBarGap = 15;

QLabel* headerCaption(const QString& text, int width, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    if (width >= 0)
        caption->setFixedWidth(width);
    return caption;
}
} // namespace

WinEvaluationTable::WinEvaluationTable(const HandGroupSchema& schema, const std::string&, const std::string&,
                                       const std::string&, QWidget* parent)
    : BoardHitEvaluationTable(parent), loadingMovie(new QMovie(QStringLiteral(":loading.gif"), QByteArray(), this)),
      labelWidth(TextRoom::width(fontMetrics(), kLabelWidth, {toPercentString(1.0f)}))
{
    // As high as a line of text, so it fits the share labels of a row.
    const int side = fontMetrics().height();
    loadingMovie->setScaledSize(QSize(side, side));
    buildRows(schema);
    loadingMovie->start();
}

QWidget* WinEvaluationTable::createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                                               std::uint32_t entryIndex)
{
    return new BoardHitsBar(*detail, groupIndex, entryIndex, labelWidth, true, this);
}

QWidget* WinEvaluationTable::createHeaderLabel()
{
    auto* header = new QLabel(QStringLiteral("&nbsp;Hand Strength"), this);
    header->setTextFormat(Qt::RichText);
    return header;
}

QWidget* WinEvaluationTable::createHeaderValue()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    // Each caption stands over its share label and the bar's caption over the bar, at any label width.
    row->setContentsMargins(kLabelsX, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(headerCaption(QString(), 0, header));
    row->addWidget(headerCaption(QStringLiteral("Win"), labelWidth, header));
    row->addWidget(headerCaption(QStringLiteral("Split"), labelWidth, header));
    row->addWidget(headerCaption(QStringLiteral("Loss"), labelWidth, header));
    row->addSpacing(kBarGap);
    row->addWidget(headerCaption(QStringLiteral("Wins Bar"), -1, header));
    return header;
}

void WinEvaluationTable::updateValues(const HandGroupSchema& schema)
{
    const bool pending = schema.isWinEvaluationPending();
    for (BoardHitsBar* bar : findChildren<BoardHitsBar*>())
        for (const HandStrengthGroup& group : schema.getGroups())
            for (const HandStrengthDetail& detail : group.evaluations.categories) {
                if (detail.key != bar->getKey())
                    continue;
                if (pending)
                    bar->showLoading(loadingMovie);
                else
                    bar->setValues(BoardHitsBarValues::kNoCount, detail.share1, 1 - detail.share1 - detail.share2,
                                   detail.share2);
            }
    if (!pending)
        return;
    auto* calculating = new QLabel(QStringLiteral("&nbsp;&nbsp;Calculating..."), this);
    calculating->setTextFormat(Qt::RichText);
    // As wide as the hand-strength labels, so the columns keep their place when the results arrive.
    calculating->setMinimumWidth(TextRoom::hintWidth(*calculating, 180));
    auto* animation = new QLabel(this);
    animation->setAlignment(Qt::AlignCenter);
    animation->setMovie(loadingMovie);
    appendRow(calculating, animation);
}

std::vector<int> WinEvaluationTable::columnLines(const QWidget* field) const
{
    return {field->x() + labelWidth, field->x() + 2 * labelWidth, field->x() + 3 * labelWidth};
}
