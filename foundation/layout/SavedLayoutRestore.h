#pragma once
// One checked restore for every layout the program keeps between starts: a saved splitter state or window place is
// taken only where it fits the panes and the screen there are now (foundation/model/SavedLayout.h has the rules); else
// the default layout stands. States saved at another scale, on another screen or by an older form come back whole.

class QSplitter;
class QVariant;
class QWidget;

// Restores `state`, a QSplitter::saveState read from the settings, where it holds one size a pane and each pane at
// least its least size within the length the splitter's screen has; true where it was taken.
bool restoreSplitterState(QSplitter& splitter, const QVariant& state);

// Puts the top-level `window` where it was saved: its frame's corner at `position` where that lies on a screen, its
// size `size` cut to the screen, maximised where `maximized` says "true". Values of the wrong kind (edited by hand,
// written by something else) are passed over.
void restoreWindowPlace(QWidget& window, const QVariant& position, const QVariant& size, const QVariant& maximized);
