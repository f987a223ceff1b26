/*
 * Checks the two steps behind a cell split between groups: putting the groups in order of id, and
 * dividing the square's pixel rows among them by live count. Both work on a vector of GroupShare,
 * which the tests build from short lists of numbers. The steps are tested apart, so the stripe
 * cases do not depend on the ordering.
 */
#include "input/grid/HandGridCellDecision.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using HandGrid::GroupShare;

std::vector<std::uint32_t> idsOf(const std::vector<GroupShare>& groups)
{
    std::vector<std::uint32_t> ids;
    for (const GroupShare& group : groups)
        ids.push_back(group.id);
    return ids;
}

struct OrderCase
{
    const char* description;
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> ordered;
};

class MoveFirstGroupIntoOrder : public testing::TestWithParam<OrderCase>
{
};

// The first group is swapped backwards until the next id is larger: 5, 2, 3, 7 becomes 2, 3, 5, 7.
// The groups after the first must therefore be in order already. The count of ten times the id
// shows whether a swap moved the whole share or just the id.
TEST_P(MoveFirstGroupIntoOrder, OnePassFromTheFront)
{
    std::vector<GroupShare> groups;
    for (std::uint32_t id : GetParam().ids)
        groups.push_back({id, id * 10});
    HandGrid::moveFirstGroupIntoOrder(groups);
    EXPECT_EQ(idsOf(groups), GetParam().ordered);
    for (const GroupShare& group : groups)
        EXPECT_EQ(group.liveCount, group.id * 10) << "counts travel with their ids";
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveFirstGroupIntoOrder,
                         testing::Values(OrderCase{"own id to the middle", {5, 2, 3, 7}, {2, 3, 5, 7}},
                                         OrderCase{"own id to the end", {9, 2, 3}, {2, 3, 9}},
                                         OrderCase{"own id already first", {1, 2, 3}, {1, 2, 3}},
                                         // the pass stops at the first pair in order
                                         OrderCase{"later disorder stays", {1, 4, 3}, {1, 4, 3}}),
                         [](const auto& info) { return testName(info.param.description); });

struct StripeCase
{
    const char* description;
    std::vector<unsigned> counts;
    unsigned total;
    // The row where each stripe ends, counted from the top and exclusive, so two equal neighbours
    // mean a stripe without rows. The last one equals the number of rows.
    std::vector<int> ends;
    int rows = 32; // a grid grown for a larger font has taller squares
};

class StripeEnds : public testing::TestWithParam<StripeCase>
{
};

TEST_P(StripeEnds, RowsFollowTheLiveCounts)
{
    std::vector<GroupShare> groups;
    // The ids are just the positions; the expected ends follow from the counts alone.
    for (unsigned count : GetParam().counts)
        groups.push_back({std::uint32_t(groups.size()), count});
    EXPECT_EQ(HandGrid::stripeEnds(groups, GetParam().total, GetParam().rows), GetParam().ends);
}

// Each end is the previous rounded end plus rows · count / total, rounded again. For five, five,
// two, rounding from the top would put the second end at 32 · 10 / 12 = 26.67, so 27, where the
// chain gives 26. The chain would then end at 26 + 5.33 = 31.33, so 31, and the last end has to be
// set to 32 or a row would stay unpainted. A total of zero cannot be divided by, so the groups
// share the rows equally.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripeEnds,
    testing::Values(StripeCase{"three and one", {3, 1}, 4, {24, 32}},
                    StripeCase{"one and three", {1, 3}, 4, {8, 32}},
                    // 32 / 3 = 10.67 rounds to 11; 11 + 10.67 = 21.67 to 22: each end counts from the previous one
                    StripeCase{"thirds", {1, 1, 1}, 3, {11, 22, 32}},
                    // 32 · 5 / 12 = 13.33, then 13 + 13.33 = 26.33; the last reaches the bottom anyway
                    StripeCase{"five five two", {5, 5, 2}, 12, {13, 26, 32}},
                    StripeCase{"a group with nothing live", {2, 0, 2}, 4, {16, 16, 32}},
                    // every group's combinations blocked: equal stripes in the given order
                    StripeCase{"total zero halves", {0, 0}, 0, {16, 32}},
                    StripeCase{"total zero thirds", {0, 0, 0}, 0, {11, 22, 32}},
                    // 47 / 3 = 15.67 rounds to 16, then 16 + 15.67 = 31.67 to 32; 47 · 3 / 4 = 35.25 to 35
                    StripeCase{"thirds of a taller square", {1, 1, 1}, 3, {16, 32, 47}, 47},
                    StripeCase{"three and one of a taller square", {3, 1}, 4, {35, 47}, 47}),
    [](const auto& info) { return testName(info.param.description); });

} // namespace
