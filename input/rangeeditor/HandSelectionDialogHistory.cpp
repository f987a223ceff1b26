// The two undo histories: the edited range with its groups, and the saved-range library.

#include "input/rangeeditor/HandSelectionDialog.h"

// Filled by the library and history work.
void HandSelectionDialog::onTreeChanged() {}
void HandSelectionDialog::onTreeUndo() {}
void HandSelectionDialog::onTreeRedo() {}
void HandSelectionDialog::onUndo() {}
void HandSelectionDialog::onRedo() {}
void HandSelectionDialog::onChangedForMemento() {}
