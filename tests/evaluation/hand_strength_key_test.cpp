/*
 * Checks how a HandStrengthKey, two 64-bit masks with a name, compares, combines, copies and
 * selects hands. The masks alone decide comparison and matching, while the name is only carried
 * along by copies and compound assignment. The last test feeds one hand to the two visitors, whose
 * return value tells the caller whether to go on to the next record.
 */
#include "evaluations/hand_strength_match.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tallyforge;

namespace {

constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;

} // namespace

TEST(HandStrengthKey, ComparesMasksOnlyAndOrdersUnsigned)
{
    // Equal masks under different names: the keys are equal and neither sorts before the other, so
    // an ordered container would treat them as one key.
    const HandStrengthKey a(5, 2, "first");
    const HandStrengthKey b(5, 2, "second");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);

    // The required mask is compared first, so (1, 9) sorts before (2, 0) despite its larger
    // excluded mask; the excluded mask only breaks ties.
    EXPECT_TRUE(HandStrengthKey(1, 9) < HandStrengthKey(2, 0));
    EXPECT_TRUE(HandStrengthKey(2, 0) < HandStrengthKey(2, 1));
    // With bit 63 set a signed comparison would see a negative number and reverse this order.
    EXPECT_TRUE(HandStrengthKey(~kBit63, 0) < HandStrengthKey(kBit63, 0));
    EXPECT_FALSE(HandStrengthKey(kBit63, 0) < HandStrengthKey(1, 0));
    EXPECT_TRUE(HandStrengthKey(1, 2) != HandStrengthKey(1, 3));
}

TEST(HandStrengthKey, OperatorsCombineMasksAndHandleNames)
{
    // Both masks go through the same operator: 1100 & 1010 = 1000 for required and 0011 & 0110 =
    // 0010 for excluded. The result has no name even when both operands share one.
    const HandStrengthKey a(0b1100, 0b0011, "same");
    const HandStrengthKey b(0b1010, 0b0110, "same");

    const HandStrengthKey both = a & b;
    EXPECT_EQ(both.required, 0b1000u);
    EXPECT_EQ(both.excluded, 0b0010u);
    EXPECT_TRUE(both.name.empty());

    const HandStrengthKey either = a | b;
    EXPECT_EQ(either.required, 0b1110u);
    EXPECT_EQ(either.excluded, 0b0111u);
    EXPECT_TRUE(either.name.empty());

    const HandStrengthKey inverted = ~a;
    EXPECT_EQ(inverted.required, ~std::uint64_t{0b1100});
    EXPECT_EQ(inverted.excluded, ~std::uint64_t{0b0011});
    EXPECT_TRUE(inverted.name.empty());

    HandStrengthKey c(0b1100, 0b0011, "kept");
    // The compound forms change the left key in place, so it keeps its own name: 1100 | 0001 =
    // 1101 here, then 1101 & 0101 = 0101 below.
    c |= HandStrengthKey(0b0001, 0b1000, "other");
    EXPECT_EQ(c.required, 0b1101u);
    EXPECT_EQ(c.excluded, 0b1011u);
    EXPECT_EQ(c.name, "kept");
    c &= HandStrengthKey(0b0101, 0b0001, "other");
    EXPECT_EQ(c.required, 0b0101u);
    EXPECT_EQ(c.excluded, 0b0001u);
    EXPECT_EQ(c.name, "kept");
}

TEST(HandStrengthKey, CopyAndAssignmentCarryTheName)
{
    HandStrengthKey a(1, 2, "named");
    HandStrengthKey b(3, 4);
    b = a;
    EXPECT_EQ(b.required, 1u);
    EXPECT_EQ(b.excluded, 2u);
    EXPECT_EQ(b.name, "named");
    HandStrengthKey& self = a;
    a = self;
    EXPECT_EQ(a.name, "named");
    const HandStrengthKey copy(a);
    EXPECT_EQ(copy.name, "named");
}

TEST(HandStrengthKey, MatchRule)
{
    EXPECT_TRUE(matchesKey(0, HandStrengthKey(0, 0)));
    EXPECT_TRUE(matchesKey(~std::uint64_t{0}, HandStrengthKey(0, 0)));
    // 0110 holds the required 0010 and lacks the excluded 1000. The next two fail for one reason
    // each: 0100 lacks part of 0110, and 1110 holds the excluded bit.
    EXPECT_TRUE(matchesKey(0b0110, HandStrengthKey(0b0010, 0b1000)));
    EXPECT_FALSE(matchesKey(0b0100, HandStrengthKey(0b0110, 0)));
    EXPECT_FALSE(matchesKey(0b1110, HandStrengthKey(0b0010, 0b1000)));
    // A bit both required and excluded matches nothing.
    for (std::uint64_t flags : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}})
        EXPECT_FALSE(matchesKey(flags, HandStrengthKey(1, 1)));
}

TEST(HandStrengthKey, VisitorsRecordEveryOrFirstMatch)
{
    // The hand matches records 2 and 4 (0-based) of five.
    const HandStrengthFlags flags = 0b100;
    const BoardType hand = 0b11;
    // Only bit 2 is set in the flags, so (4, 0) matches, (4, 8) matches because bit 3 is clear,
    // and (0, 1) matches because bit 0 is clear.
    std::vector<HandStrengthKey> keys = {HandStrengthKey(1, 0), HandStrengthKey(2, 0), HandStrengthKey(4, 0),
                                         HandStrengthKey(4, 8), HandStrengthKey(0, 1)};

    auto walk = [&](bool (*visitor)(HandStrengthDetail&, HandStrengthFlags, BoardType)) {
        std::vector<HandStrengthDetail> details(keys.begin(), keys.end());
        // A visitor that returns false ends the walk; this is how the first-match form keeps later
        // records at zero although they would match too.
        for (auto& detail : details)
            if (!visitor(detail, flags, hand))
                break;
        std::vector<unsigned> hits;
        for (const auto& detail : details) {
            hits.push_back(detail.hits1);
            // A hit also stores the hand, so list and count must grow together; the second
            // player's count stays untouched.
            EXPECT_EQ(detail.hands1.size(), detail.hits1);
            EXPECT_EQ(detail.hits2, 0u);
        }
        return hits;
    };
    EXPECT_EQ(walk(recordInEveryMatch), (std::vector<unsigned>{0, 0, 1, 1, 1}));
    EXPECT_EQ(walk(recordInFirstMatch), (std::vector<unsigned>{0, 0, 1, 0, 0}));
}
