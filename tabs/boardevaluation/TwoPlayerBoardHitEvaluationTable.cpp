/*
 * Supplies the cells of a board-hit table that sets two players side by side, each value cell
 * holding two bars in equal columns. The bars of a row carry the same group and entry indices, and
 * only their order tells the players apart. updateValues relies on that order and on a schema with
 * the same structure as the one the rows were built from.
 */
#include "tabs/boardevaluation/TwoPlayerBoardHitEvaluationTable.h"

#include "common/Formatting.h"
#include "handstrength/HandGroupSchema.h"
#include "foundation/layout/TextRoom.h"
#include "tabs/boardevaluation/BoardHitsBar.h"
#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kLabelWidth = 60;

QGridLayout* twoColumns(QWidget* container)
{
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    // Equal halves, so the line between the players runs straight through header and rows.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}
} // namespace

TwoPlayerBoardHitEvaluationTable::TwoPlayerBoardHitEvaluationTable(const HandGroupSchema& schema, const std::string&,
                                                                   const std::string&, const std::string&,
                                                                   QWidget* parent)
    : BoardHitEvaluationTable(parent), labelWidth(TextRoom::width(fontMetrics(), kLabelWidth, {toPercentString(1.0f)}))
{
    // Runs once labelWidth is set, since the build needs it for the bars, and from this
    // constructor so that the virtual calls reach the overrides here.
    buildRows(schema);
}

QWidget* TwoPlayerBoardHitEvaluationTable::createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                                                             std::uint32_t entryIndex)
{
    auto* container = new QWidget(this);
    QGridLayout* grid = twoColumns(container);
    // The first player's bar must be created first: findChildren returns children in creation
    // order, and updateValues takes the first one as player 1.
    grid->addWidget(new BoardHitsBar(*detail, groupIndex, entryIndex, labelWidth, false, container), 0, 0);
    grid->addWidget(new BoardHitsBar(*detail, groupIndex, entryIndex, labelWidth, false, container), 0, 1);
    return container;
}

QWidget* TwoPlayerBoardHitEvaluationTable::createHeaderLabel()
{
    auto* header =
        new QLabel(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Hand Strength"), this);
    header->setTextFormat(Qt::RichText);
    return header;
}

QWidget* TwoPlayerBoardHitEvaluationTable::createHeaderValue()
{
    auto* header = new QWidget(this);
    QGridLayout* grid = twoColumns(header);
    grid->addWidget(new QLabel(QStringLiteral("Hit % Player 1"), header), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Hit % Player 2"), header), 0, 1);
    return header;
}

void TwoPlayerBoardHitEvaluationTable::updateValues(const HandGroupSchema& schema)
{
    const auto& groups = schema.getGroups();
    // Only direct children are visited, because each value container is one and holds its own pair
    // of bars.
    for (QWidget* row : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto bars = row->findChildren<BoardHitsBar*>();
        // Passes over header cells, labels and other children that hold no pair.
        if (bars.size() < 2)
            continue;
        const HandGroupSchemaEntry& entry = groups[bars[0]->getGroupIndex()].entries[bars[0]->getEntryIndex()];
        // Without a count the text is the percentage alone, and a share of 0 leaves the label
        // empty.
        bars[0]->setValues(BoardHitsBarValues::kNoCount, entry.percentage1(), -1, -1);
        bars[1]->setValues(BoardHitsBarValues::kNoCount, entry.percentage2(), -1, -1);
    }
}

std::vector<int> TwoPlayerBoardHitEvaluationTable::columnLines(const QWidget* field) const
{
    std::vector<int> xs{24};
    // A field at x 200 whose first cell is 150 wide gets its dividing line at 350. The widths are
    // the current ones, so the result holds only for the present layout; a field without a layout
    // or with an empty one gets just the fixed line.
    if (field->layout() && field->layout()->count() > 0)
        if (const QWidget* first = field->layout()->itemAt(0)->widget())
            xs.push_back(field->x() + first->width());
    return xs;
}
