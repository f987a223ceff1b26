// Joining another copy's library into ours, the expected results worked out by hand.

#include "input/LibraryPaths.h"

#include "input/model/RangeLibraryMerge.h"

#include <gtest/gtest.h>

namespace {

using namespace LibraryPaths;

// Each case gives three libraries as path lists: the one both copies started from, ours and
// theirs. The single test turns them into records, merges them, and turns the result back into
// paths, so input and expectation share one notation. Compared with the base, a removal on one
// side wins over a range the other side left as it was, but loses to one the other side changed.
// With base A:1, ours A:2 and theirs gone, A:2 stays.
struct MergeCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as gtest demands.
    const char* name;
    // A path ending in a slash is a folder, and a number after a colon tells one content of a
    // range from another. The same path with a new number is therefore a changed range: from A:1,
    // ours A:2 and theirs A:3 leave both A:2 and A:3.
    Paths base, ours, theirs, merged;
};

class LibraryMerge : public testing::TestWithParam<MergeCase>
{
};

// Removal works range by range, not by whole folder. When they remove C/F/ while we add C/F/G/New,
// Old:1 goes, but C/F/ and C/F/G/ stay because New needs its parents.
TEST_P(LibraryMerge, KeepsWhatEitherCopyAddedChangedOrRemoved)
{
    const MergeCase& c = GetParam();
    // The order of the paths counts too: in one folder our additions come before theirs, as in
    // C/Mine, C/Theirs.
    EXPECT_EQ(pathsOf(mergeLibraryChanges(recordsOf(c.base), recordsOf(c.ours), recordsOf(c.theirs))), c.merged);
}

// clang-format off
const MergeCase mergeCases[] = {
    {"NothingChangedThere", {"P/", "P/x", "C/", "C/A"}, {"P/", "P/x", "C/", "C/A", "C/B"}, {"P/", "P/x", "C/", "C/A"},
                            {"P/", "P/x", "C/", "C/A", "C/B"}},
    {"BothAdded", {"P/", "C/"}, {"P/", "C/", "C/Mine"}, {"P/", "C/", "C/Theirs"},
                  {"P/", "C/", "C/Mine", "C/Theirs"}},
    {"TheyAddedAFolderWithItsRanges", {"P/", "C/"}, {"P/", "C/"}, {"P/", "C/", "C/F/", "C/F/A:2", "C/F/G/", "C/F/G/B"},
                                      {"P/", "C/", "C/F/", "C/F/A:2", "C/F/G/", "C/F/G/B"}},
    {"TheyAddedIntoANestedFolder", {"C/", "C/F/", "C/F/A"}, {"C/", "C/F/", "C/F/A", "C/Mine"},
                                   {"C/", "C/F/", "C/F/A", "C/F/New"}, {"C/", "C/F/", "C/F/A", "C/F/New", "C/Mine"}},
    {"WeRemovedARangeTheyKept", {"C/", "C/A", "C/B"}, {"C/", "C/B"}, {"C/", "C/A", "C/B"}, {"C/", "C/B"}},
    {"TheyRemovedARangeWeKept", {"C/", "C/A", "C/B"}, {"C/", "C/A", "C/B"}, {"C/", "C/B"}, {"C/", "C/B"}},
    {"TheyRemovedARangeWeChanged", {"C/", "C/A:1", "C/B"}, {"C/", "C/A:2", "C/B"}, {"C/", "C/B"},
                                   {"C/", "C/A:2", "C/B"}},
    {"TheyRemovedAFolderWhileWeAddedElsewhere", {"C/", "C/F/", "C/F/x", "C/G/"},
                                                {"C/", "C/F/", "C/F/x", "C/G/", "C/G/New"}, {"C/", "C/G/"},
                                                {"C/", "C/G/", "C/G/New"}},
    {"TheyRemovedAFolderWeAddedInto", {"C/", "C/F/", "C/F/G/", "C/F/G/Old:1"},
                                      {"C/", "C/F/", "C/F/G/", "C/F/G/Old:1", "C/F/G/New"}, {"C/"},
                                      {"C/", "C/F/", "C/F/G/", "C/F/G/New"}},
    {"WeRemovedTheFolderTheyAddedInto", {"C/", "C/F/", "C/F/Old"}, {"C/"}, {"C/", "C/F/", "C/F/Old", "C/F/New"},
                                        {"C/", "C/F/", "C/F/New"}},
    {"TheyChangedARangeWeLeftAlone", {"C/", "C/A:1", "C/B:1"}, {"C/", "C/A:1", "C/B:2"}, {"C/", "C/A:3", "C/B:1"},
                                     {"C/", "C/A:3", "C/B:2"}},
    {"BothChangedARange", {"C/", "C/A:1"}, {"C/", "C/A:2"}, {"C/", "C/A:3"}, {"C/", "C/A:2", "C/A:3"}},
    {"BothChangedARangeAlike", {"C/", "C/A:1"}, {"C/", "C/A:2"}, {"C/", "C/A:2"}, {"C/", "C/A:2"}},
    {"TheyChangedOnlyAGroup", {"C/", "C/A:1", "C/A/g:1"}, {"C/", "C/A:1", "C/A/g:1"},
                              {"C/", "C/A:1", "C/A/g:1", "C/A/h:4"}, {"C/", "C/A:1", "C/A/g:1", "C/A/h:4"}},
    {"TheyAddedASecondRangeOfTheSameName", {"C/", "C/A:1"}, {"C/", "C/A:1"}, {"C/", "C/A:1", "C/A:2"},
                                           {"C/", "C/A:1", "C/A:2"}},
    {"BothAddedTheSameName", {"C/"}, {"C/", "C/A:1"}, {"C/", "C/A:2"}, {"C/", "C/A:1", "C/A:2"}},
    {"BothAddedTheSameRange", {"C/"}, {"C/", "C/A:1"}, {"C/", "C/A:1"}, {"C/", "C/A:1"}},
    {"BothAddedAFolder", {"C/"}, {"C/", "C/F/", "C/F/A"}, {"C/", "C/F/", "C/F/B"}, {"C/", "C/F/", "C/F/A", "C/F/B"}},
    {"AFolderAndARangeOfOneName", {"C/"}, {"C/", "C/X/"}, {"C/", "C/X:1"}, {"C/", "C/X/", "C/X:1"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, LibraryMerge, testing::ValuesIn(mergeCases),
                         [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

} // namespace
