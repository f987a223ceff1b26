#pragma once
// A window's content in a frameless scroll area that asks for the content's whole size: the window opens as large as
// its content needs where the screen holds that, and the content scrolls only on a screen smaller than its least size.

#include <QScrollArea>

class WholeContentScrollArea : public QScrollArea
{
public:
    // Takes `content` into the area, which resizes it to its viewport and never below the content's least size.
    WholeContentScrollArea(QWidget* content, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Tells the layout holding the area when the content's own layout changes what it needs.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
