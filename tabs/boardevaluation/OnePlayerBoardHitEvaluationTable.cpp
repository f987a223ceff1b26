/*
 * Supplies the cells of a board-hit table for one range, each value cell being a single bar with a
 * percentage and a count. Bars are created while the rows are built and filled later by
 * updateValues, which finds them by type. They hold only group and entry indices, so the schema
 * given then must have the same structure as the one used for the build.
 */
#include "tabs/boardevaluation/OnePlayerBoardHitEvaluationTable.h"

#include "common/Formatting.h"
#include "handstrength/HandGroupSchema.h"
#include "foundation/layout/TextRoom.h"
#include "tabs/boardevaluation/BoardHitsBar.h"

#include <QHBoxLayout>
#include <QLabel>

OnePlayerBoardHitEvaluationTable::OnePlayerBoardHitEvaluationTable(const HandGroupSchema& schema, const std::string&,
                                                                   const std::string&, const std::string&,
                                                                   QWidget* parent)
    : BoardHitEvaluationTable(parent),
      labelWidth(TextRoom::width(fontMetrics(), 0, {toPercentString(1.0f) + QStringLiteral(" (9999)")}))
{
    // Called here and not in the base constructor, where virtual calls would not reach this
    // class's overrides. labelWidth is already set, as createValueWidget needs it.
    buildRows(schema);
}

QWidget* OnePlayerBoardHitEvaluationTable::createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                                                             std::uint32_t entryIndex)
{
    // One shared label width makes the bars of all rows start at the same x within their cells.
    return new BoardHitsBar(*detail, groupIndex, entryIndex, labelWidth, false, this);
}

QWidget* OnePlayerBoardHitEvaluationTable::createHeaderLabel()
{
    auto* header =
        new QLabel(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Hand Strength"), this);
    header->setTextFormat(Qt::RichText);
    return header;
}

QWidget* OnePlayerBoardHitEvaluationTable::createHeaderValue()
{
    auto* header = new QWidget(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Hit % (Combinations)"), header);
    caption->setGeometry(5, 0, 140, 13);
    headerLayout->addWidget(caption);
    return header;
}

void OnePlayerBoardHitEvaluationTable::updateValues(const HandGroupSchema& schema)
{
    const auto& groups = schema.getGroups();
    for (BoardHitsBar* bar : findChildren<BoardHitsBar*>()) {
        const HandGroupSchemaEntry& entry = groups[bar->getGroupIndex()].entries[bar->getEntryIndex()];
        // The two -1 shares mean not given, so a row with a share of 0 shows its count alone, or
        // nothing when that is 0 too.
        bar->setValues(entry.hits1, entry.percentage1(), -1, -1);
    }
}

std::vector<int> OnePlayerBoardHitEvaluationTable::columnLines(const QWidget*) const
{
    return {24};
}
