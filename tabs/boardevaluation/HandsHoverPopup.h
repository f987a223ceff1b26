#pragma once

#include <tallyforge/Tallyforge.h>

#include <vector>

class QWidget;

namespace Range {
class HandRange;
}

// The popup that a hover over a hand-strength row opens: the row's hands on a read-only hand grid, the given
// cards taken as unavailable. It reads the range through the pointer, deletes itself when closed and is shown.
namespace HandsHoverPopup {

QWidget* open(QWidget* parent, Range::HandRange* range, std::vector<BoardType> blockedCards);

// Shows the range again after the caller changed it.
void update(QWidget* popup);

} // namespace HandsHoverPopup
