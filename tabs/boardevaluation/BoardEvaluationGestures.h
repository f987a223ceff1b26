#pragma once

#include <tallyforge/Tallyforge.h>

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class HandGroupSchema;

// What the user's gestures on a hand-strength label mean, without widgets: where a click lands, what a tick
// changes, where the hover popup opens and what the context menus offer.
namespace BoardEvaluationGestures {

enum class LabelClick { None, Arrow, Tick, Menu };

// x in the label's own coordinates. The arrow stands right of the check box when there is one; every bound is
// excluded, so a click on the gap between box and arrow does nothing.
LabelClick labelClick(int x, bool checkBoxes, bool rightButtonHeld);

// A tick removes the row from the custom sum when it, or every row below it, is in there; else it adds it.
bool tickRemoves(const HandGroupSchema& schema, const HandStrengthKey& key);

// The hover popup's top left for a cursor at `cursor` (global): right of and above it, flipped left at the right
// edge of the screen and below at its top.
QPoint popupPosition(QPoint cursor, QSize popup, QSize screen);

enum class MenuCommand {
    Separator,
    CopyRange1,
    CopyRange2,
    Range1AsPlayer1Range,
    Range1AsPlayer2Range,
    Range2AsPlayer1Range,
    Range2AsPlayer2Range,
    Range1AsNewPlayer1Group,
    Range1AsNewPlayer2Group,
    Range2AsNewPlayer1Group,
    Range2AsNewPlayer2Group,
};

// One context-menu item; `handList` (1 or 2) is the hand list it works on, and it is disabled when that list is
// empty.
struct MenuItem
{
    MenuCommand command;
    QString text;
    int handList;
};

// The board hits tab: every item on the hands of the range its "Range:" box chose, which stand in list 1.
std::vector<MenuItem> oneRangeMenu();
// The two-player tab: each player's hands for that player.
std::vector<MenuItem> twoRangeMenu();

} // namespace BoardEvaluationGestures
