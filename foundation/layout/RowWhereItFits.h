#pragma once

class QBoxLayout;
class QWidget;

// Lays the widgets of `row` out side by side where `room` (the viewport showing them) is wide enough for all of them,
// else one above the other: a narrow page shows its columns whole rather than scrolling sideways to them. Follows the
// room's width.
void rowWhereItFits(QBoxLayout& row, QWidget& room);
