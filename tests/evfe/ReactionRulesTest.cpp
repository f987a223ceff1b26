#include "evfe/LineTemplates.h"
#include "evfe/ReactionRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bettor and other player by stack and last investment; the bet, then a re-raise over it.
struct RulesCase
{
    const char* name;
    StreetChips bettor, other;
    float bet, reraise;
    bool canRaise, canFoldToShove;
};

class ReactionRulesCases : public ::testing::TestWithParam<RulesCase>
{
};

TEST_P(ReactionRulesCases, FollowTheChipsBothPlayersHave)
{
    const RulesCase& c = GetParam();
    EXPECT_EQ(ReactionRules::canRaise(c.bettor, c.other, c.bet), c.canRaise);
    EXPECT_EQ(ReactionRules::canFoldToShove(c.bettor, c.other, c.reraise), c.canFoldToShove);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, ReactionRulesCases,
    ::testing::Values(RulesCase{"DeepStacks", {100, 0}, {100, 0}, 10, 30, true, true},
                      // The other player's 1 in counts: 24 + 1 against a raise to 25.
                      RulesCase{"ReraiseAllIn", {150, 0}, {24, 1}, 3, 25, true, false},
                      RulesCase{"ReraiseCoversTheBettor", {19.5f, 0.5f}, {147, 3}, 10, 20, true, false},
                      RulesCase{"OtherCanOnlyCall", {122, 0}, {22, 0}, 22, 22, false, false},
                      RulesCase{"BettorAllIn", {50, 0}, {99, 1}, 50, 60, false, false},
                      // Chip counts in single precision: a bet a rounding step short of the stack is all of it.
                      RulesCase{"BettorAllInWithinRounding", {0.3f, 0.1f}, {99, 1}, 0.4f - 1e-7f, 0.4f, false,
                                false},
                      RulesCase{"ACentShort", {20, 0}, {20, 0}, 19.99f, 19.99f, true, true},
                      // A stack of 0 is not known and rules nothing out.
                      RulesCase{"UnknownStacks", {0, 0}, {0, 2}, 50, 100, true, true}),
    [](const ::testing::TestParamInfo<RulesCase>& info) { return std::string(info.param.name); });

// Which sizes of a line must leave both players chips, by the rows the variant holds.
TEST(ReactionRules, SizesThatMustLeaveChipsFollowTheVariantsRows)
{
    struct Case
    {
        const char* kind;
        std::vector<bool> mustLeaveChips; // per action
    };
    const Case cases[] = {
        {"Bet/Fold", {true, false, false, false}},
        {"Bet/Call", {true, false, false, false}},
        {"Raise/Ship", {true, false, false, true, false}},
        {"Check/Call", {false, false, false}},
        {"Check/Raise", {false, false, true, false}},
    };
    for (const Case& c : cases) {
        const LineVariant variant = makeLineVariantForKind(c.kind, "Player2", "Main Variant");
        ASSERT_EQ(variant.LineActions.size(), c.mustLeaveChips.size()) << c.kind;
        for (std::size_t i = 0; i < variant.LineActions.size(); ++i)
            EXPECT_EQ(ReactionRules::sizeMustLeaveChips(variant, variant.LineActions[i]), c.mustLeaveChips[i])
                << c.kind << " action " << i;
    }
    // A bet that leaves only a fold or a call may be all in.
    LineVariant foldOrCall = makeLineVariantForKind("Bet/Fold", "Player1", "Main Variant");
    foldOrCall.LineActions.pop_back();
    EXPECT_FALSE(ReactionRules::sizeMustLeaveChips(foldOrCall, foldOrCall.LineActions.front()));
}

} // namespace
