#pragma once
// Whether the texts a window shows have the room their font needs: labels, buttons, check boxes, radio buttons, tabs,
// header sections, spin boxes and line edits, each measured with its style's margins and icon; the titles and legend
// of plots; and the texts a widget paints itself where it names them (properties "paintedTexts", "paintedTextRoom").

#include <QString>

#include <vector>

class QWidget;

// One text and its room along the direction it can be cut in (the width, the height for word-wrapped labels).
struct TextFit
{
    QString text;
    int needed = 0;
    int given = 0;
    bool vertical = false;

    bool fits() const { return needed <= given; }
};

// The texts one widget shows, each with its room; nothing for widgets that are hidden, show no text of these kinds,
// show a picture, or cut their text on purpose (an elided "…" text, a field of unbounded length, which scrolls).
// The room of a label, button or field is what its ancestors leave visible; a scroll area's content is measured
// against its own size, as it scrolls on purpose, and so is a tab of a bar with scroll buttons.
std::vector<TextFit> textFits(const QWidget& widget);

// A text that does not fit, with the widget's object name (its class name where it has none).
struct Misfit
{
    QString widget;
    TextFit fit;
};

// Every misfit of the window and its visible descendants.
std::vector<Misfit> misfitsIn(const QWidget& window);
