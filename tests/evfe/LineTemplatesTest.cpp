/*
 * Checks the variants that the templates build for each line kind: their actions, and the range
 * trees in which these actions keep their hands. A table gives the expected actions for selected
 * kinds, and two parameterized tests run over it, one for the actions and one for the trees.
 * Further tests go through the offered bet and raise kinds, compare them with the base shape of
 * their sequence, and check player names and unknown kinds.
 */
#include "evfe/LineTemplates.h"

#include "Range/tree/Tree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Expected contents of one template. The three vectors run in parallel, with one entry per action
// in the order of LineActions.
struct TemplateRow
{
    const char* kind;
    // Raises and higher bets share the sequences of the plain bet, so Raise/Fold expects BetFold.
    ActionSequence sequence;
    std::vector<std::string> verbs;
    // The action types as numbers; they do not depend on the bet level.
    std::vector<int> codes;
    // Marks the actions that carry a size of their own. In Check/Raise, bet/fold has one but
    // bet/call has not.
    std::vector<bool> sizes;
};

// Prints the kind in failure messages in place of the raw bytes GoogleTest shows for a type it
// cannot print.
void PrintTo(const TemplateRow& row, std::ostream* out)
{
    *out << row.kind;
}

// Only the verbs change with the bet level, and the raise is named one level higher: 5-Bet/Ship
// answers with "6-bet/fold" and "6-bet/call", yet keeps the codes 11 and 12 of Bet/Ship.
const TemplateRow rows[] = {
    {"Check/Fold", ActionSequence::CheckFold, {"check", "check", "bet"}, {0, 4, 5}, {false, false, false}},
    {"Check/Call", ActionSequence::CheckCall, {"check", "check", "bet"}, {0, 4, 6}, {false, false, true}},
    {"Check/Raise",
     ActionSequence::CheckRaise,
     {"check/raise", "check", "bet/fold", "bet/call"},
     {0, 4, 7, 8},
     {true, false, true, false}},
    {"Bet/Fold", ActionSequence::BetFold, {"bet", "fold", "call", "raise"}, {1, 3, 2, 9}, {true, false, false, false}},
    {"Bet/Call", ActionSequence::BetCall, {"bet", "fold", "call", "raise"}, {1, 3, 2, 10}, {true, false, false, true}},
    {"Bet/Ship",
     ActionSequence::BetShip,
     {"bet", "fold", "call", "raise/fold", "raise/call"},
     {1, 3, 2, 11, 12},
     {true, false, false, true, false}},
    {"Raise/Fold",
     ActionSequence::BetFold,
     {"raise", "fold", "call", "3-bet"},
     {1, 3, 2, 9},
     {true, false, false, false}},
    {"Raise/Ship",
     ActionSequence::BetShip,
     {"raise", "fold", "call", "3-bet/fold", "3-bet/call"},
     {1, 3, 2, 11, 12},
     {true, false, false, true, false}},
    {"3-Bet/Call",
     ActionSequence::BetCall,
     {"3-bet", "fold", "call", "4-bet"},
     {1, 3, 2, 10},
     {true, false, false, true}},
    {"5-Bet/Ship",
     ActionSequence::BetShip,
     {"5-bet", "fold", "call", "6-bet/fold", "6-bet/call"},
     {1, 3, 2, 11, 12},
     {true, false, false, true, false}},
    {"7-Bet/Fold",
     ActionSequence::BetFold,
     {"7-bet", "fold", "call", "8-bet"},
     {1, 3, 2, 9},
     {true, false, false, false}},
    {"7-Bet/Ship",
     ActionSequence::BetShip,
     {"7-bet", "fold", "call", "8-bet/fold", "8-bet/call"},
     {1, 3, 2, 11, 12},
     {true, false, false, true, false}},
};

class LineTemplateTest : public testing::TestWithParam<TemplateRow>
{
};

TEST_P(LineTemplateTest, BuildsTheActionsOfItsRow)
{
    const TemplateRow& row = GetParam();
    const LineVariant variant = makeLineVariantForKind(row.kind, "Player1", "Main Variant");
    EXPECT_EQ(variant.name, "Main Variant");
    EXPECT_EQ(variant.forPlayer, "Player1");
    EXPECT_EQ(variant.getActionSequence(), row.sequence);
    EXPECT_EQ(variant.player1sEffectiveStackSize, 100.0f);
    // Must stop on a mismatch, because the loop indexes both sides by the row's length.
    ASSERT_EQ(variant.LineActions.size(), row.verbs.size());
    for (std::size_t i = 0; i < row.verbs.size(); ++i) {
        const LineAction& action = variant.LineActions[i];
        EXPECT_EQ(action.verb, row.verbs[i]) << i;
        EXPECT_EQ(static_cast<int>(action.action), row.codes[i]) << i;
        EXPECT_EQ(action.needsOwnSize, row.sizes[i]) << i;
        // Only the first action belongs to the player who acts first; the others are reactions.
        EXPECT_EQ(action.firstToAct, i == 0) << i;
        // Tells who opens the line, not who takes this action, so it holds for the reactions as
        // well.
        EXPECT_TRUE(action.isPlayer1FirstToAct()) << i;
        EXPECT_TRUE(action.addition.empty()) << i;
        EXPECT_EQ(action.size, 0.0f) << i;
    }
}

TEST_P(LineTemplateTest, GivesEveryActionItsOwnSubRangeUnderTheTopRanges)
{
    // Built for Player2 here, which turns isPlayer1FirstToAct() false for the actions checked
    // below.
    const LineVariant variant = makeLineVariantForKind(GetParam().kind, "Player2", "Main Variant");
    const Range::Tree& firstActor = *variant.getFirstActorRanges();
    const Range::Tree& other = *variant.getOtherPlayerRanges();
    // The top range plus the range of the opening action.
    ASSERT_EQ(firstActor.GetNodeCount(), 2u);
    // The top range plus one range per reaction. With 4 actions that is 1 + 3 = 4 nodes, the same
    // as the number of actions.
    ASSERT_EQ(other.GetNodeCount(), variant.LineActions.size());
    for (const Range::Tree* tree : {&firstActor, &other}) {
        const auto* top = dynamic_cast<const Range::TreeRangeNode*>(tree->GetNode(0));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->GetParentId(), Range::topLevelParentId);
        EXPECT_TRUE(top->GetName().empty());
        EXPECT_FALSE(top->GetColor().usesColor);
        // The top range is not exclusive, unlike the sub-ranges below it, which block each other's
        // hands.
        EXPECT_FALSE(top->IsExclusive());
    }
    EXPECT_EQ(variant.LineActions[0].range, firstActor.GetNode(1));
    EXPECT_EQ(other.GetNode(0)->GetChildIds().size(), variant.LineActions.size() - 1);
    for (std::size_t i = 0; i < variant.LineActions.size(); ++i) {
        const Range::TreeRangeNode* node = variant.LineActions[i].range;
        // The opening action is node 1 of its own tree. Reaction i is node i of the other tree,
        // because the top range takes node 0 there.
        EXPECT_EQ(node->GetId(), i == 0 ? 1u : i) << i;
        EXPECT_EQ(&node->GetTree(), i == 0 ? &firstActor : &other) << i;
        EXPECT_EQ(node->GetParentId(), 0u) << i;
        EXPECT_TRUE(node->IsExclusive()) << i;
        EXPECT_EQ(node->GetInsertMode(), Range::insertModeBlock) << i;
        EXPECT_FALSE(node->GetColor().usesColor) << i;
        EXPECT_FALSE(variant.LineActions[i].isPlayer1FirstToAct()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineTemplateTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<TemplateRow>& info) {
                             // The kinds contain "/" and "-", which GoogleTest does not allow in
                             // test names, so the index is used.
                             return "row" + std::to_string(info.index);
                         });

TEST(LineTemplatesTest, EveryOfferedKindHasATemplateOfItsBaseShape)
{
    const std::pair<const char*, ActionSequence> reactions[] = {
        {"Fold", ActionSequence::BetFold}, {"Call", ActionSequence::BetCall}, {"Ship", ActionSequence::BetShip}};
    // Starts at 3 for the Check kinds, which the loops leave out; 7 bet words with 3 reactions
    // each add 21, giving 24.
    int kinds = 3;
    for (const char* betWord : {"Bet", "Raise", "3-Bet", "4-Bet", "5-Bet", "6-Bet", "7-Bet"}) {
        for (const auto& [reaction, sequence] : reactions) {
            const std::string kind = std::string(betWord) + "/" + reaction;
            const LineVariant variant = makeLineVariantForKind(kind, "Player1", "Main Variant");
            const LineVariant base = makeBaseLineVariant(sequence, "Player1", "Main Variant");
            ASSERT_EQ(variant.LineActions.size(), base.LineActions.size()) << kind;
            for (std::size_t i = 0; i < base.LineActions.size(); ++i) {
                EXPECT_EQ(variant.LineActions[i].action, base.LineActions[i].action) << kind;
                EXPECT_EQ(variant.LineActions[i].needsOwnSize, base.LineActions[i].needsOwnSize) << kind;
            }
            ++kinds;
        }
    }
    EXPECT_EQ(kinds, 24);
}

// The player name is compared with its case: "player2" is stored as given, but the flags come out
// as for Player1.
TEST(LineTemplatesTest, OnlyTheExactTextPlayer2InvertsTheFlags)
{
    const LineVariant variant = makeLineVariantForKind("Check/Raise", "player2", "Main Variant");
    EXPECT_EQ(variant.forPlayer, "player2");
    for (const LineAction& action : variant.LineActions)
        EXPECT_TRUE(action.isPlayer1FirstToAct());
}

TEST(LineTemplatesTest, RefusesUnknownKinds)
{
    // Includes known words in pairs that do not exist, such as Check/Ship and Bet/Raise, bet
    // levels just outside the offered ones, and a name in the wrong case.
    for (const char* kind : {"", "Check", "Check/Ship", "Bet/Raise", "8-Bet/Fold", "2-Bet/Call", "bet/fold"})
        EXPECT_THROW(makeLineVariantForKind(kind, "Player1", "Main Variant"), std::invalid_argument) << kind;
}

} // namespace
