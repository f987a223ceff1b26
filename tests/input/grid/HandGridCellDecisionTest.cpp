/*
 * Checks how one cell of the hand grid is to be shown, by comparing the decision as text. The
 * fixture builds a new tree for each case: a full range with three groups, and a folder with two
 * ranges. The single test body picks the node for the case, finds the cell's element through the
 * grid geometry and passes both to HandGrid::decideCell with the group mode flag and the blocked
 * cards. describe then turns the decision into the string that the table expects.
 */
#include "input/grid/HandGridCellDecision.h"

#include "input/grid/HandGridGeometry.h"
#include "input/PlayerTree.h"

#include "Range/HandRangeElementConversion.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HandGrid::CellForm;

// Only the two group forms reach the loop, which lists id:live count, then the total and the shown
// range's own count, as in "stripes 1:2 2:1 of 3 count 2". The other forms return early, so their
// groups and total are not compared.
std::string describe(const HandGrid::CellDecision& decision)
{
    std::string text;
    switch (decision.form) {
    case CellForm::Selected:
        return "selected " + std::to_string(decision.count);
    case CellForm::Unselected:
        return "unselected " + std::to_string(decision.count);
    case CellForm::GroupModeUnselected:
        return "group mode " + std::to_string(decision.count);
    case CellForm::Unavailable:
        return "unavailable";
    case CellForm::Taken:
        return "taken";
    case CellForm::GroupSquare:
        text = "group";
        break;
    case CellForm::Stripes:
        text = "stripes";
        break;
    }
    for (const HandGrid::GroupShare& group : decision.groups)
        text += " " + std::to_string(group.id) + ":" + std::to_string(group.liveCount);
    return text + " of " + std::to_string(decision.total) + " count " + std::to_string(decision.count);
}

enum class Shown { BareRange, Full, Group1, Group2, FolderRange };

struct DecisionCase
{
    // Becomes the test's name through testName, and GoogleTest needs the names in a suite to
    // differ.
    const char* description;
    Shown shown;
    bool groupMode;
    const char* blocked;
    const char* classText;
    const char* decision;
};

// Ids: Full Range 0 (AA, KK, QQ, JJ, AKs, AKo) with groups 1 (AA, AhKh, AsKs), 2 (KK, AdKd) and 3 (QQ); under the
// folder 4, the range 5 (AA) beside the range 6 (KK).
class DecideCell : public testing::TestWithParam<DecisionCase>
{
protected:
    DecideCell()
    {
        tree.AddFolder(Range::topLevelParentId, "Saved", Range::appendPosition);
        // Ids rise in the order of adding: the player tree has taken 0 to 3, so the folder is 4
        // and this range 5. One more group in the fixture would shift them, and the literal 4
        // would have to follow.
        folderRange = tree.AddRange(4, "Saved AA", false, RangeColor(), Range::appendPosition);
        setRangeText(folderRange->GetRange(), "AA");
        setRangeText(tree.AddRange(4, "Saved KK", false, RangeColor(), Range::appendPosition)->GetRange(), "KK");
        setRangeText(bare, "AA,AKs");
    }

    PlayerTree player{"AA,KK,QQ,JJ,AKs,AKo", {"AA,AhKh,AsKs", "KK,AdKd", "QQ"}};
    Range::Tree& tree = player.tree;
    Range::TreeRangeNode* folderRange = nullptr;
    Range::HandRange bare;
};

TEST_P(DecideCell, FormCountAndGroups)
{
    const DecisionCase& c = GetParam();
    // A null node means a range outside the tree; its elements then come from bare.
    const Range::TreeRangeNode* node = c.shown == Shown::BareRange ? nullptr
                                       : c.shown == Shown::Full    ? player.full
                                       : c.shown == Shown::Group1  ? player.groups[0]
                                       : c.shown == Shown::Group2  ? player.groups[1]
                                                                   : folderRange;
    const Range::HandRange& range = node ? node->GetRange() : bare;
    const Range::Element key = HandGrid::elementOfCell(HandGrid::cellOfClassText(c.classText));
    // The key only supplies the value mask and suitedness; the element with the combinations is
    // looked up in the shown range. Find has to return an element even for a class the range does
    // not hold, since the 22 cases are dereferenced too.
    const Range::Element& element = *range.Find(key.valueMask, key.suited);
    EXPECT_EQ(describe(HandGrid::decideCell(element, node, c.groupMode, cardTextToMasks(c.blocked))), c.decision);
}

// The Ah takes three of the six AA combinations, hence "selected 3". For AKs, group 1 holds two
// combinations and group 2 one, so the stripes are 1:2 and 2:1 of 3; the list and total stay the
// same from either group, and only the last count changes, 2 for group 1 and 1 for group 2. KK is
// taken for group 1 because its sibling group holds it, while under a folder the neighbour's KK
// leaves the cell merely unselected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideCell,
    testing::Values(
        DecisionCase{"bare range selected", Shown::BareRange, true, "", "AKs", "selected 4"},
        DecisionCase{"bare range unselected in group mode", Shown::BareRange, true, "", "KK", "unselected 0"},
        DecisionCase{"blocked cards lower the count", Shown::Group1, false, "AhQd", "AA", "selected 3"},
        DecisionCase{"group selected without group mode", Shown::Group1, false, "", "AKs", "selected 2"},
        DecisionCase{"taken by a sibling", Shown::Group1, false, "", "KK", "taken"},
        DecisionCase{"free in the parent", Shown::Group1, false, "", "JJ", "unselected 0"},
        DecisionCase{"partly free in the parent", Shown::Group2, false, "", "AKs", "selected 1"},
        DecisionCase{"not in the parent", Shown::Group1, false, "", "22", "unavailable"},
        DecisionCase{"not in the parent in group mode", Shown::Group1, true, "", "22", "unavailable"},
        DecisionCase{"own group", Shown::Group1, true, "", "AA", "group 1:6 of 6 count 6"},
        DecisionCase{"another group shows a zero count", Shown::Group1, true, "", "KK", "group 2:6 of 6 count 0"},
        DecisionCase{"two groups", Shown::Group1, true, "", "AKs", "stripes 1:2 2:1 of 3 count 2"},
        DecisionCase{"own id moves into order", Shown::Group2, true, "", "AKs", "stripes 1:2 2:1 of 3 count 1"},
        DecisionCase{"blocked stripes", Shown::Group1, true, "Ah", "AKs", "stripes 1:1 2:1 of 2 count 1"},
        DecisionCase{"all stripes blocked", Shown::Group1, true, "AhAsAd", "AKs", "stripes 1:0 2:0 of 0 count 0"},
        DecisionCase{"no group holds it", Shown::Group1, true, "", "JJ", "group mode 0"},
        DecisionCase{"top-level range is plain", Shown::Full, true, "", "AKo", "selected 12"},
        DecisionCase{"folder parent is plain", Shown::FolderRange, true, "", "KK", "unselected 0"},
        DecisionCase{"folder parent selected", Shown::FolderRange, true, "", "AA", "selected 6"}),
    [](const auto& info) { return testName(info.param.description); });

} // namespace
