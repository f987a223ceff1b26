/*
 * Decides what clicks on a label mean, where a popup goes and which entries the range menus hold.
 * The functions keep no state and only compute answers from their arguments, so acting on a result
 * is left to the caller.
 */
#include "tabs/boardevaluation/BoardEvaluationGestures.h"

#include "handstrength/HandGroupSchema.h"

namespace BoardEvaluationGestures {

LabelClick labelClick(int x, bool checkBoxes, bool rightButtonHeld)
{
    // The tick box shifts the arrow's zone 16 pixels to the right. The bounds are exclusive, and
    // the arrow wins whichever button is held; with boxes, x from 18 to 21 belongs to neither
    // zone.
    const bool onArrow = checkBoxes ? (21 < x && x < 37) : (5 < x && x < 21);
    if (onArrow)
        return LabelClick::Arrow;
    if (checkBoxes && 0 < x && x < 18)
        return LabelClick::Tick;
    return rightButtonHeld ? LabelClick::Menu : LabelClick::None;
}

bool tickRemoves(const HandGroupSchema& schema, const HandStrengthKey& key)
{
    if (schema.isInCustomSum(key))
        return true;
    // A key the schema has no entry for yields false, so the tick adds.
    const auto entry = schema.findEntry(key);
    return entry && schema.areAllDescendantsInCustomSum(entry->first, entry->second);
}

QPoint popupPosition(QPoint cursor, QSize popup, QSize screen)
{
    const int w = popup.width();
    const int h = popup.height();
    int x = cursor.x() + 40;
    int y = cursor.y() - h - 10;
    // Moves the popup left until its right edge is 20 pixels right of the cursor.
    if (x + w > screen.width())
        x -= w + 20;
    // The test asks whether the popup would fit below the cursor. With the cursor at 50 and a
    // height of 100, y is -60 and becomes 60; if the bottom, 160, passed the screen, y would be
    // -5, roughly centred on the cursor.
    if (y < 0)
        y += y + 2 * h + 20 > screen.height() ? h / 2 + 5 : h + 20;
    return {x, y};
}

std::vector<MenuItem> oneRangeMenu()
{
    return {
        {MenuCommand::CopyRange1, QStringLiteral("Copy Range to &Clipboard"), 1},
        {MenuCommand::Separator, {}, 0},
        {MenuCommand::Range1AsPlayer1Range, QStringLiteral("Overwrite Current Player1 Range/Group"), 1},
        {MenuCommand::Range1AsNewPlayer1Group, QStringLiteral("Use As New Player1 Group"), 1},
        {MenuCommand::Separator, {}, 0},
        {MenuCommand::Range1AsPlayer2Range, QStringLiteral("Overwrite Current Player2 Range/Group"), 1},
        {MenuCommand::Range1AsNewPlayer2Group, QStringLiteral("Use As New Player2 Group"), 1},
    };
}

std::vector<MenuItem> twoRangeMenu()
{
    return {
        {MenuCommand::CopyRange1, QStringLiteral("Copy Player1's Hand Strength Range to &Clipboard"), 1},
        {MenuCommand::CopyRange2, QStringLiteral("Copy Player2's Hand Strength Range to &Clipboard"), 2},
        {MenuCommand::Separator, {}, 0},
        {MenuCommand::Range1AsPlayer1Range,
         QStringLiteral("Overwrite Current Player1's Range/Group with Player1's Hand Strength Range"), 1},
        {MenuCommand::Range1AsNewPlayer1Group, QStringLiteral("Add Player1's Hand Strength Range as New Group"), 1},
        {MenuCommand::Separator, {}, 0},
        {MenuCommand::Range2AsPlayer2Range,
         QStringLiteral("Overwrite Current Player2's Range/Group with Player2's Hand Strength Range"), 2},
        {MenuCommand::Range2AsNewPlayer2Group, QStringLiteral("Add Player2's Hand Strength Range as New Group"), 2},
    };
}

} // namespace BoardEvaluationGestures
