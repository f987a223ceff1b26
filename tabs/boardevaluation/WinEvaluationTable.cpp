#include "tabs/boardevaluation/WinEvaluationTable.h"

#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/BoardHitsBar.h"
#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

namespace {
constexpr int kLabelWidth = 60;

QLabel* headerCaption(const QString& text, int maximumWidth, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    if (maximumWidth >= 0)
        caption->setMaximumWidth(maximumWidth);
    return caption;
}
} // namespace

WinEvaluationTable::WinEvaluationTable(const HandGroupSchema& schema, const std::string&, const std::string&,
                                       const std::string&, QWidget* parent)
    : BoardHitEvaluationTable(parent), loadingMovie(new QMovie(QStringLiteral(":loading.gif"), QByteArray(), this))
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
    return new BoardHitsBar(*detail, groupIndex, entryIndex, kLabelWidth, true, this);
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
    row->setContentsMargins(0, 0, 0, 0);
    QLabel* spacer = headerCaption(QString(), 0, header);
    spacer->setMinimumWidth(0);
    row->addWidget(spacer);
    row->addWidget(headerCaption(QStringLiteral("Win"), 54, header));
    row->addWidget(headerCaption(QStringLiteral("Split"), 54, header));
    row->addWidget(headerCaption(QStringLiteral("Loss"), 60, header));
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
    calculating->setMinimumWidth(180);
    auto* animation = new QLabel(this);
    animation->setAlignment(Qt::AlignCenter);
    animation->setMovie(loadingMovie);
    appendRow(calculating, animation);
}

std::vector<int> WinEvaluationTable::columnLines(const QWidget* field) const
{
    return {field->x() + 60, field->x() + 120, field->x() + 180};
}
