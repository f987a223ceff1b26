#pragma once
// Joining what another copy of the program stored into the library this copy is about to store, so neither copy
// undoes the other's work. Nodes are matched by their path of names from the top (the n-th sibling of the same name
// and kind matching the n-th); a range counts as one piece with its groups.

#include "Range/tree/TreeNodeRecord.h"

#include <vector>

// base: the library as this copy read it; ours: as this copy is about to store it; theirs: as stored now by the other
// copy. A three-way join: every folder and range that theirs added is appended under the same folder (a folder this
// copy removed comes back only to hold such additions), every range that theirs changed and this copy left alone is
// in theirs' version, a range both changed differently is there in both versions, and what theirs removed is gone
// unless this copy changed it (a removed folder keeps only what this copy added or changed in it). What this copy
// added, changed or removed stands. Records are numbered afresh, each node before its children.
std::vector<Range::TreeNodeRecord> mergeLibraryChanges(const std::vector<Range::TreeNodeRecord>& base,
                                                       const std::vector<Range::TreeNodeRecord>& ours,
                                                       const std::vector<Range::TreeNodeRecord>& theirs);
