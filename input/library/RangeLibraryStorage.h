#pragma once
// Where the range editor keeps the saved-range library between its runs: settings group "HandSelection" of
// organisation "Morvath", application "Velmarquint" (RangeLibraryStore).

#include "input/model/RangeLibraryStore.h"

class HandSelectionTree;

namespace Range {
class Tree;
}

// Fills the view's HandSelectionTreeModel from the first source that can be read: the store (the INI, then the
// native settings), the older "HandSelectionTreeWithGroups" of the native settings with the expanded folders of
// "treeOpenness", else the default tree. A stored value that is present but empty gives the default tree. When a
// stored library could not be read, the user is told through the prompter, once, where it was kept.
void loadRangeLibrary(HandSelectionTree* view, Range::Tree* tree, RangeLibraryStore& store);
// Writes the library with the view's state into the INI-format user settings only, joined with what another copy of
// the program stored meanwhile; warns through the prompter when the settings file could not be written.
void storeRangeLibrary(HandSelectionTree* view, Range::Tree* tree, RangeLibraryStore& store);
