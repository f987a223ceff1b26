#pragma once
// Whether the texts a window shows have the room their font needs: labels, buttons, check boxes, radio buttons, tabs,
// header sections, table cells, spin boxes, line edits and drop-downs (as wide as their longest entry, as tall as their
// style makes them), each measured with its style's margins and icon; the titles and legend of plots; and the texts a
// widget paints itself where it names them (properties "paintedTexts", "paintedTextRoom").

#include <QString>

#include <vector>

class QWidget;

// One text and its room along the direction it can be cut in (the width, the height for word-wrapped labels and for
// the boxes of fields and drop-downs). An elided text ("…") was cut short to its room: it fits only where the tooltip
// over it holds it whole.
struct TextFit
{
    QString text;
    int needed = 0;
    int given = 0;
    bool vertical = false;
    bool elided = false;

    bool fits() const { return !elided && needed <= given; }
    // "needs 80 px, has 72 px", with " (height)" where it is one; what an elided text lacks.
    QString room() const;
};

// The texts one widget shows, each with its room; nothing for widgets that are hidden, show no text of these kinds,
// show a picture, or cut their text on purpose (an elided text whose tooltip holds it whole, a field of unbounded
// length or an editable drop-down, which scroll). The room of a label, button or field is what its ancestors leave
// visible; a scroll area's content is measured against its own size, as it scrolls on purpose, and so is a tab of a
// bar with scroll buttons and a column of a table whose scroll bar is in sight (a column past a table's edge without
// one is cut there); a plot's titles only count where the scroll area shows them.
std::vector<TextFit> textFits(const QWidget& widget);

// A text that does not fit, with the widget's object name (its class name where it has none).
struct Misfit
{
    QString widget;
    TextFit fit;
};

// Every misfit of the window and its visible descendants.
std::vector<Misfit> misfitsIn(const QWidget& window);
