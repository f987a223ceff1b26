#pragma once
// Where the range editor keeps the saved-range library between its runs: settings group "HandSelection" of
// organisation "Morvath", application "Velmarquint".

class HandSelectionTree;

namespace Range {
class Tree;
}

// Fills the view's HandSelectionTreeModel from the first source that can be read: "HandSelectionTreeNew" in the
// INI-format user settings, the same key in the native settings, the older "HandSelectionTreeWithGroups" of the
// native settings with the expanded folders of "treeOpenness", else the default tree. A stored value that is present
// but empty gives the default tree.
void loadRangeLibrary(HandSelectionTree* view);
// Writes the library with the view's state under "HandSelectionTreeNew" into the INI-format user settings only.
void storeRangeLibrary(HandSelectionTree* view, Range::Tree* tree);
