#pragma once

#include <QString>

#include <vector>

class HandGroupSchema;

// Which rows a board-hit table shows and the rich text of each hand-strength label, worked out from the schema
// alone, so the tables only turn them into widgets.
namespace BoardHitRows {

// What makes a row empty when empty rows are hidden: the hit tables look at the hit shares of the entries, the
// win/split/loss table at the showdown shares of the details (its schema never runs a hit evaluation).
enum class EmptyTest { Hits, Showdown };

struct Options
{
    bool checkBoxes = true;
    bool removeEmpty = true;
    EmptyTest emptyTest = EmptyTest::Hits;
};

// A group title (entry -1, text the group's name) or a hand-strength row (text the label's rich text).
struct Row
{
    int group = 0;
    int entry = -1;
    QString text;
    bool subelement = false;

    bool isTitle() const { return entry < 0; }
};

// The rows in table order, the header row not included.
std::vector<Row> rows(const HandGroupSchema& schema, const Options& options);

// The label of entry `entry` of group `group`: check box (or three spaces), fold arrow, indentation and name.
QString labelText(const HandGroupSchema& schema, int group, int entry, bool checkBoxes);

// The fold arrow goes right behind the check box, or behind the three leading spaces when there is none, so it
// stands at the same place in every row whatever the row's depth.
QString insertArrow(const QString& text, bool childrenShown);

} // namespace BoardHitRows
