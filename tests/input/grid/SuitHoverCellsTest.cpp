#include "input/grid/SuitHoverCells.h"

#include "input/PlayerTree.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The 16 cells as one character each, by suit-pair bit: the holding group's name's first letter, '#' selected
// without group, '.' unselected, '-' disabled.
std::string picture(const SuitHoverCells& cells)
{
    std::string text;
    for (const SuitHoverCell& cell : cells) {
        if (cell.group)
            text += cell.selected && !cell.disabled ? cell.group->GetName().front() : '?';
        else
            text += cell.disabled ? '-' : cell.selected ? '#' : '.';
    }
    return text;
}

const Range::Element& elementOf(const Range::HandRange& range, const Range::Element& key)
{
    return *range.Find(key.valueMask, key.suited);
}

// Full Range holds five AKo combinations; Value two of them (AhKd meets the blocked Kd), Bluff one. Bits of AKo:
// dh 1, ds 2, dc 3, hd 4, hs 6, hc 7, sd 8, sh 9, sc 11, cd 12, ch 13, cs 14.
class SuitHoverCellsOfGroups : public testing::Test
{
protected:
    PlayerTree player{"AdKh,AhKd,AsKc,AhKs,AdKs", {"AdKh,AhKd", "AsKc"}, {"Value", "Bluff"}};
    const std::vector<BoardType> blocked{getIndexByCards("Kd")};
    const Range::Element ako{'A', 'K', 0u};
};

TEST_F(SuitHoverCellsOfGroups, PlainFormShowsTheShownRangeOnly)
{
    const Range::TreeRangeNode* value = player.groups[0];
    EXPECT_EQ(picture(suitHoverCells(elementOf(value->GetRange(), ako), value, false, blocked)), "-#..--..-.-.-..-");
    EXPECT_EQ(picture(suitHoverCells(elementOf(value->GetRange(), ako), value, false, {})), "-#..#-....-....-");
}

TEST_F(SuitHoverCellsOfGroups, GroupFormNamesTheHoldingGroup)
{
    // Pairs the parent lacks or a blocked card holds are disabled; AhKd (hd) stays Value's but is blocked.
    const Range::TreeRangeNode* value = player.groups[0];
    EXPECT_EQ(picture(suitHoverCells(elementOf(value->GetRange(), ako), value, true, blocked)), "-V.---.----B----");
    const Range::TreeRangeNode* bluff = player.groups[1];
    EXPECT_EQ(picture(suitHoverCells(elementOf(bluff->GetRange(), ako), bluff, true, {})), "-V.-V-.----B----");
}

TEST_F(SuitHoverCellsOfGroups, GroupFormWithoutNodeIsPlain)
{
    const Range::HandRange& full = player.full->GetRange();
    EXPECT_EQ(picture(suitHoverCells(elementOf(full, ako), nullptr, true, blocked)), "-##.--#.-.-#-..-");
}

TEST(SuitHoverCells, FirstSiblingInChildOrderWins)
{
    // Sub-ranges of a folder may overlap; nothing of a folder disables a pair.
    Range::Tree tree;
    tree.AddFolder(Range::topLevelParentId, "Saved", Range::appendPosition);
    Range::TreeRangeNode* shown = tree.AddRange(0, "Shown", false, RangeColor(), Range::appendPosition);
    Range::TreeRangeNode* first = tree.AddRange(0, "First", false, RangeColor(), Range::appendPosition);
    Range::TreeRangeNode* second = tree.AddRange(0, "Second", false, RangeColor(), Range::appendPosition);
    setRangeText(first->GetRange(), "AhAd");
    setRangeText(second->GetRange(), "AdAh,AsAc");
    const Range::Element aces('A', 'A', 2u);
    // Pair bits: dh 1, ds 2, dc 3, hs 6, hc 7, sc 11.
    EXPECT_EQ(picture(suitHoverCells(elementOf(shown->GetRange(), aces), shown, true, {})), "-F..--..---S----");
}

TEST(SuitHoverCells, AvailablePairsLeaveOutBlockedCards)
{
    // The ace of hearts and the king of spades block AhKd, AhKs, AhKc, AdKs and AcKs of AKo's twelve.
    const std::vector<BoardType> board{getIndexByCards("Ah"), getIndexByCards("Ks")};
    EXPECT_EQ(__builtin_popcount(availableSuitPairs(Range::Element('A', 'K', 0u), board)), 7);
    EXPECT_EQ(availableSuitPairs(Range::Element('Q', 'J', 1u), board), 0x8421u);
    // Two aces left of four: one combination.
    EXPECT_EQ(availableSuitPairs(Range::Element('A', 'A', 2u), {getIndexByCards("Ah"), getIndexByCards("Ad")}),
              1u << 11);
}

} // namespace
