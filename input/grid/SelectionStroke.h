#pragma once
// A stroke of the mouse across a selection grid (the hand grid, the suit pen's table) sets every cell it crosses
// alike. Where the right button unselects, the left button selects and the right unselects; else the right button
// does nothing and the stroke takes the opposite of the state of the cell it starts on.

#include <Qt>

class SelectionStroke
{
public:
    void setRightButtonUnselects(bool unselects) { rightButtonUnselects = unselects; }

    // For a press or a move: whether the event takes part in the stroke. `startCellOn` tells whether the cell under
    // the pointer is on; it is asked at the stroke's first event only.
    template <class CellOn> bool follow(Qt::MouseButtons buttons, CellOn startCellOn)
    {
        if (rightButtonUnselects) {
            selecting = buttons & Qt::LeftButton;
        } else {
            if (buttons & Qt::RightButton)
                return false;
            if (starting)
                selecting = !startCellOn();
        }
        return true;
    }

    // After the press that starts a stroke has been followed, and at the release that ends it.
    void pressed() { starting = false; }
    void released() { starting = true; }

    // Whether the stroke switches the cells it crosses on.
    bool selects() const { return selecting; }

private:
    bool rightButtonUnselects = true;
    bool starting = true;
    bool selecting = true;
};
