#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeText.h"
#include "Range/text/RangeTextLeftOut.h"
#include "Range/tree/Tree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct LeftOutCase
{
    const char* parent;  // the player's range
    const char* sibling; // what another block range below it holds
    const char* typed;   // into a block range beside the sibling
    const char* cards;   // board and dead cards
    const char* shown;   // what the range then holds
    const char* leftOut; // "token reason;...": c, s, f as correction drops, p parent, b sibling, x blocked cards
};

std::ostream& operator<<(std::ostream& stream, const LeftOutCase& c)
{
    return stream << '"' << c.typed << "\" into " << c.parent;
}

std::string leftOutText(const std::vector<DroppedRangeToken>& tokens)
{
    // One letter per reason, in the order of the enumeration.
    constexpr char reasons[] = "csfpbx";
    std::string text;
    for (const DroppedRangeToken& token : tokens)
        text += (text.empty() ? "" : ";") + token.token + ' ' + reasons[static_cast<int>(token.reason)];
    return text;
}

class LeftOut : public testing::TestWithParam<LeftOutCase>
{
};

} // namespace

// The ranges of a line's reactions: block ranges below the player's range, each refusing what the others hold.
TEST_P(LeftOut, NamesWhatTheRangeDidNotTakeAndWhy)
{
    const LeftOutCase& c = GetParam();
    Range::Tree tree;
    Range::TreeRangeNode* player =
        tree.AddRange(Range::topLevelParentId, "Player 2", false, RangeColor(), Range::appendPosition);
    HandRangeStringManipulator(&player->GetRange()).SetChecked(c.parent);
    Range::TreeRangeNode* sibling =
        tree.AddExclusiveRange(0, "folds", Range::insertModeBlock, false, RangeColor(), Range::appendPosition);
    HandRangeStringManipulator(&sibling->GetRange()).SetChecked(c.sibling);
    Range::TreeRangeNode* typedInto =
        tree.AddExclusiveRange(0, "calls", Range::insertModeBlock, false, RangeColor(), Range::appendPosition);
    HandRangeStringManipulator(&typedInto->GetRange()).SetChecked(c.typed);

    EXPECT_EQ(HandRangeStringReader(&typedInto->GetRange()).ToSortedString(), c.shown);
    EXPECT_EQ(leftOutText(leftOutRangeTokens(c.typed, typedInto->GetRange(), &player->GetRange(),
                                             cardTextToMasks(c.cards))),
              c.leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, LeftOut,
    testing::Values(LeftOutCase{"77-JJ", "", "AA,QQ,77", "", "77", "AA p;QQ p"},
                    LeftOutCase{"22+", "KK", "KK", "", "", "KK b"},
                    LeftOutCase{"22+", "KK", "kk,aa,zz", "", "AA", "zz c;KK b"},
                    // A token partly outside: what lies outside is named, what lies inside is taken.
                    LeftOutCase{"TT-QQ", "", "99+", "", "TT-QQ", "99+ p"},
                    LeftOutCase{"22+,AKs", "AhKh", "AKs", "", "AsKs,AcKc,AdKd", "AKs b"},
                    // Outside the player's range and held by the sibling: the player's range is the reason.
                    LeftOutCase{"QQ", "QQ", "QQ+", "", "", "QQ+ p"},
                    LeftOutCase{"22+,AKs", "", "AhKh,AdKd,QQ", "Ah2c3d", "QQ,AhKh,AdKd", "AhKh x"},
                    LeftOutCase{"22+", "", "77,88", "7h8d7c", "77-88", ""},
                    LeftOutCase{"22+", "", "", "", "", ""}, LeftOutCase{"22+", "", "ZZ,", "", "", "ZZ c"}));

// Readable tokens are named as correction writes them.
TEST(LeftOutWithoutParent, OnlyUnreadableAndBlockedTokens)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked("AhAd,KK,A2s-A5o");
    EXPECT_EQ(leftOutText(leftOutRangeTokens("AhAd,KK,A2s-A5o", range, nullptr, cardTextToMasks("Ah"))),
              "A2s-A5o s;AdAh x");
}
