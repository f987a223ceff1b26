#pragma once
// A window's content in a frameless scroll area that asks for the content's whole size: the window opens as large as
// its content needs where the screen holds that, and the content scrolls only on a screen smaller than its least size.
// On a page of a tab widget it asks so only while its page shows: each tab takes the room it needs.

#include <QScrollArea>

class WholeContentScrollArea : public QScrollArea
{
public:
    // Takes `content` into the area, which resizes it to its viewport and never below the content's least size.
    WholeContentScrollArea(QWidget* content, QWidget* parent);

    // For content that re-flows to the width it is given: the area asks for none of the content's width, and for its
    // height only up to `height`, scrolling below it.
    void askLeastHeightOnly(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Tells the layout holding the area when the content's own layout changes what it needs.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // And when its page shows or hides.
    bool event(QEvent* event) override;

private:
    // On a page hidden on purpose (a tab widget's other pages), not on a window yet to show.
    bool onHiddenPage() const;

    int leastHeight = 0;
};
