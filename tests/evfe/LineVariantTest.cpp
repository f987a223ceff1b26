/*
 * Tests how a variant owns its data: two range trees, and actions that point to nodes inside them.
 * Copying must build new trees and point the copied actions at them, while moving hands over the
 * same trees, so the pointers stay valid. filledVariant() supplies a variant with ranges and
 * numbers for these tests. The last two tests cover Line, which takes its variants out of a vector
 * and removes them by name and player.
 */
#include "evfe/Line.h"
#include "evfe/LineTemplates.h"
#include "evfe/LineVariant.h"

#include "Range/tree/Tree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ranges are compared by their selections, so equal contents count even when the nodes are
// different objects.
std::vector<unsigned> selectionsOf(const Range::HandRange& range)
{
    return range.GetSelections();
}

// A bet/call variant with ranges in every action and numbers everywhere.
LineVariant filledVariant()
{
    LineVariant variant = makeBaseLineVariant(ActionSequence::BetCall, "Player1", "Main Variant");
    // Both top ranges are filled before the sub-ranges, whose hands are taken from them. The
    // reactions share out JJ+,AKo,T9s without overlap: T9s, then JJ and QQ, then AA and AKo.
    // Sub-ranges are exclusive, so a hand listed twice would not end up in both.
    variant.getTopRange(true).FromString("AA,KK,QQ,AKs,72o");
    variant.getTopRange(false).FromString("JJ+,AKo,T9s");
    variant.LineActions[0].range->GetRange().FromString("AA,KK,AKs");
    variant.LineActions[1].range->GetRange().FromString("T9s");
    variant.LineActions[2].range->GetRange().FromString("JJ,QQ");
    variant.LineActions[3].range->GetRange().FromString("AA,AKo");
    // These values differ from those of a new variant, so a member left out of a copy shows up as
    // a default.
    variant.deadmoney = 7.5f;
    variant.player1sEffectiveStackSize = 80;
    variant.player2sLastInvestment = 1;
    variant.EV_P1 = 3;
    variant.FE_P2 = 0.25f;
    variant.explanation = "text";
    variant.LineActions[3].size = 12;
    variant.LineActions[2].EV_P2 = -4;
    return variant;
}

TEST(LineVariantTest, NewVariantHasFullStacksAndNothingElse)
{
    const LineVariant variant("Main Variant", ActionSequence::BetCall, "Player1");
    EXPECT_EQ(variant.name, "Main Variant");
    EXPECT_EQ(variant.forPlayer, "Player1");
    EXPECT_EQ(variant.getActionSequence(), ActionSequence::BetCall);
    EXPECT_EQ(variant.player1sEffectiveStackSize, 100.0f);
    EXPECT_EQ(variant.player2sEffectiveStackSize, 100.0f);
    for (const float number : {variant.deadmoney, variant.player1sLastInvestment, variant.player2sLastInvestment,
                               variant.FE_P1, variant.FE_P2, variant.EV_P1, variant.EV_P2})
        EXPECT_EQ(number, 0.0f);
    EXPECT_TRUE(variant.explanation.empty());
    EXPECT_TRUE(variant.LineActions.empty());
    // The constructor alone creates trees without any node. The top ranges and sub-ranges come
    // from the template functions, so getTopRange() is used only on variants built by those.
    EXPECT_EQ(variant.getFirstActorRanges()->GetNodeCount(), 0u);
    EXPECT_EQ(variant.getOtherPlayerRanges()->GetNodeCount(), 0u);
}

TEST(LineVariantTest, ACopyHasTheSameRangesOnItsOwnNodes)
{
    const LineVariant source = filledVariant();
    const LineVariant copy(source);

    EXPECT_EQ(copy.name, source.name);
    EXPECT_EQ(copy.deadmoney, 7.5f);
    EXPECT_EQ(copy.player1sEffectiveStackSize, 80.0f);
    EXPECT_EQ(copy.player2sLastInvestment, 1.0f);
    EXPECT_EQ(copy.EV_P1, 3.0f);
    EXPECT_EQ(copy.FE_P2, 0.25f);
    EXPECT_EQ(copy.explanation, "text");
    EXPECT_EQ(copy.getActionSequence(), ActionSequence::BetCall);
    ASSERT_EQ(copy.LineActions.size(), source.LineActions.size());
    EXPECT_EQ(copy.LineActions[3].size, 12.0f);
    EXPECT_EQ(copy.LineActions[2].EV_P2, -4.0f);

    for (const Range::Tree* tree : {copy.getFirstActorRanges(), copy.getOtherPlayerRanges()})
        EXPECT_NE(tree, nullptr);
    EXPECT_EQ(selectionsOf(copy.getFirstActorRanges()->GetRange(0)),
              selectionsOf(source.getFirstActorRanges()->GetRange(0)));
    EXPECT_EQ(selectionsOf(copy.getOtherPlayerRanges()->GetRange(0)),
              selectionsOf(source.getOtherPlayerRanges()->GetRange(0)));
    for (std::size_t i = 0; i < copy.LineActions.size(); ++i) {
        const LineAction& copied = copy.LineActions[i];
        // The first action lives in the first actor's tree and the reactions in the other one; the
        // copy has to keep this split within its own trees.
        const Range::Tree* ownTree = i == 0 ? copy.getFirstActorRanges() : copy.getOtherPlayerRanges();
        EXPECT_EQ(&copied.range->GetTree(), ownTree) << i;
        // A shared node would let an edit of the copy change the source, and would dangle once the
        // source is destroyed.
        EXPECT_NE(copied.range, source.LineActions[i].range) << i;
        EXPECT_EQ(copied.verb, source.LineActions[i].verb) << i;
        EXPECT_EQ(selectionsOf(copied.range->GetRange()), selectionsOf(source.LineActions[i].range->GetRange())) << i;
        // Rules out that the comparison above passed because both ranges were empty.
        EXPECT_FALSE(copied.range->GetRange().IsEmpty()) << i;
    }
}

TEST(LineVariantTest, EditingACopyLeavesTheSourceAloneAndTheOtherWayRound)
{
    LineVariant source = filledVariant();
    // Created empty and then assigned, so that this test goes through the assignment operator and
    // not the copy constructor.
    LineVariant copy;
    copy = source;
    // Taken before the edits, as plain vectors that later changes to the ranges cannot reach.
    const auto sourceReaction = selectionsOf(source.LineActions[2].range->GetRange());
    const auto sourceTop = selectionsOf(source.getTopRange(false));

    copy.LineActions[2].range->GetRange().FromString("QQ");
    copy.getTopRange(false).FromString("AKo");
    copy.LineActions[2].verb = "changed";
    EXPECT_EQ(selectionsOf(source.LineActions[2].range->GetRange()), sourceReaction);
    EXPECT_EQ(selectionsOf(source.getTopRange(false)), sourceTop);
    EXPECT_EQ(source.LineActions[2].verb, "call");

    // Now the other direction: the source is cleared and the copy has to keep its hands.
    const auto copiedFirst = selectionsOf(copy.LineActions[0].range->GetRange());
    source.LineActions[0].range->GetRange().Clear();
    EXPECT_EQ(selectionsOf(copy.LineActions[0].range->GetRange()), copiedFirst);
}

TEST(LineVariantTest, CopiedSubRangesStayExclusive)
{
    LineVariant copy(filledVariant());
    // T9s belongs to the first reaction; the block mode keeps it out of the others.
    copy.LineActions[2].range->GetRange().FromString("T9s,JJ");
    // QQ, which this action held before, is gone as well, since FromString() replaces the old
    // contents.
    EXPECT_EQ(copy.LineActions[2].range->GetRange().ToString(), "JJ");
}

TEST(LineVariantTest, MovingTakesTheTreesAlongWithTheActions)
{
    LineVariant source = filledVariant();
    // Addresses are noted before the move, because afterwards the source no longer gives access to
    // its trees.
    const Range::Tree* otherTree = source.getOtherPlayerRanges();
    const Range::TreeRangeNode* reactionNode = source.LineActions[1].range;

    LineVariant moved(std::move(source));
    EXPECT_EQ(moved.getOtherPlayerRanges(), otherTree);
    // The action keeps its raw pointer, which is still valid only because the node's tree was
    // moved and not rebuilt.
    EXPECT_EQ(moved.LineActions[1].range, reactionNode);
    EXPECT_EQ(moved.LineActions[1].range->GetRange().ToString(), "T9s");
    EXPECT_EQ(moved.deadmoney, 7.5f);
    // The state after a move is part of the contract here: empty texts, no actions and null trees.
    // Code that gets a moved-from variant must therefore not follow its tree pointers.
    EXPECT_TRUE(source.name.empty());
    EXPECT_TRUE(source.forPlayer.empty());
    EXPECT_TRUE(source.LineActions.empty());
    EXPECT_EQ(source.getFirstActorRanges(), nullptr);
    EXPECT_EQ(source.getOtherPlayerRanges(), nullptr);

    LineVariant assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.LineActions[1].range, reactionNode);
    EXPECT_EQ(moved.getOtherPlayerRanges(), nullptr);

    // A variant that was moved from can be assigned again.
    source = assigned;
    EXPECT_EQ(source.LineActions.size(), 4u);
    // The copy assignment has to create trees again, as the target had none left.
    EXPECT_NE(source.getOtherPlayerRanges(), nullptr);
}

TEST(LineVariantTest, SwappingTheFirstActorTwiceRestoresEveryFlag)
{
    LineVariant variant = makeBaseLineVariant(ActionSequence::BetShip, "Player1", "Main Variant");
    // Flips the flag in every action of the variant but leaves forPlayer as it is, so the two no
    // longer agree until the second call.
    variant.swapFirstToAct();
    for (const LineAction& action : variant.LineActions)
        EXPECT_FALSE(action.isPlayer1FirstToAct());
    EXPECT_EQ(variant.forPlayer, "Player1");
    variant.swapFirstToAct();
    for (const LineAction& action : variant.LineActions)
        EXPECT_TRUE(action.isPlayer1FirstToAct());
}

TEST(LineTest, TakesTheVariantsOfAVectorInOrder)
{
    std::vector<LineVariant> variants;
    for (const char* name : {"first", "second", "third"})
        variants.push_back(makeBaseLineVariant(ActionSequence::CheckFold, "Player1", name));

    // Line receives a pointer to the vector and moves the variants out of it, so the caller's
    // vector is changed.
    const Line line("Check/Fold", Street::Turn, ActionSequence::CheckFold, &variants);
    ASSERT_EQ(line.LineVariants.size(), 3u);
    auto variant = line.LineVariants.begin();
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_EQ(variant->name, name);
        EXPECT_EQ(variant->LineActions.size(), 3u);
        ++variant;
    }
    EXPECT_EQ(line.forStreet, Street::Turn);
    // The vector keeps its three elements, but they are moved-from shells with null trees and no
    // actions.
    ASSERT_EQ(variants.size(), 3u);
    for (const LineVariant& left : variants) {
        EXPECT_EQ(left.getFirstActorRanges(), nullptr);
        EXPECT_TRUE(left.LineActions.empty());
    }
}

TEST(LineTest, RemovesTheFirstVariantWithNameAndFirstActor)
{
    std::vector<LineVariant> variants;
    variants.push_back(makeBaseLineVariant(ActionSequence::BetFold, "Player1", "Main Variant"));
    variants.push_back(makeBaseLineVariant(ActionSequence::BetFold, "Player2", "Main Variant"));
    variants.push_back(makeBaseLineVariant(ActionSequence::BetFold, "Player1", "Small"));
    Line line("Bet/Fold", Street::Flop, ActionSequence::BetFold, &variants);

    // Name and player must both match exactly. An unknown player or another case removes nothing
    // and raises no error.
    line.removeVariant("Main Variant", "Player3");
    line.removeVariant("main variant", "Player1");
    EXPECT_EQ(line.LineVariants.size(), 3u);

    // Player1 has a variant of the same name in front, so matching by name alone would remove the
    // wrong one.
    line.removeVariant("Main Variant", "Player2");
    ASSERT_EQ(line.LineVariants.size(), 2u);
    EXPECT_EQ(line.LineVariants.front().forPlayer, "Player1");
    EXPECT_EQ(line.LineVariants.back().name, "Small");
}

} // namespace
