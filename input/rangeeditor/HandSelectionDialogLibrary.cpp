// The saved-range library commands.

#include "input/rangeeditor/HandSelectionDialog.h"

// Filled by the library and history work.
void HandSelectionDialog::addTreeCategory() {}
void HandSelectionDialog::addCurrentTreeRange() {}
void HandSelectionDialog::editTreeRange() {}
void HandSelectionDialog::deleteTreeRange() {}
void HandSelectionDialog::saveTreeRange() {}
void HandSelectionDialog::importTreeFromFile() {}
void HandSelectionDialog::exportTreeToFile() {}
void HandSelectionDialog::onTreeMoveUp() {}
void HandSelectionDialog::onTreeMoveDown() {}
void HandSelectionDialog::rangeTreeDoubleclicked(const QModelIndex&) {}
void HandSelectionDialog::onDroppedOnTable() {}
