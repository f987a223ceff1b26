// Saved layouts against what is there now: Qt's splitter state read as Qt writes it, pane sizes against the panes'
// least sizes and the screen, a window's corner against the screens.
#include "foundation/model/SavedLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct StateCase
{
    const char* name;
    const char* hex; // the bytes, as QSplitter::saveState writes them (marker, version, QList<int>, flags)
    std::optional<QList<int>> sizes;
};

class SplitterStateTest : public testing::TestWithParam<StateCase>
{
};

TEST_P(SplitterStateTest, ReadsThePaneSizes)
{
    EXPECT_EQ(SavedLayout::splitterSizes(QByteArray::fromHex(GetParam().hex)), GetParam().sizes);
}

// Written from the format by hand; the first is what Qt 5.15 saved for three panes of 11, 11 and 10 pixels.
INSTANTIATE_TEST_SUITE_P(
    States, SplitterStateTest,
    testing::Values(StateCase{"three_panes", "000000ff00000001000000030000000b0000000b0000000a01ffffffff010000000100",
                              QList<int>{11, 11, 10}},
                    StateCase{"two_panes_of_an_older_form",
                              "000000ff0000000100000002000001a90000026c01000000060100000001", QList<int>{425, 620}},
                    StateCase{"flags_cut_off", "000000ff00000001000000010000012c", QList<int>{300}},
                    StateCase{"empty", "", std::nullopt},
                    StateCase{"another_marker", "000000fe00000001000000010000012c", std::nullopt},
                    StateCase{"a_newer_version", "000000ff00000002000000010000012c", std::nullopt},
                    StateCase{"more_sizes_than_bytes", "000000ff00000001000000030000012c", std::nullopt},
                    StateCase{"a_count_of_millions", "000000ff000000017fffffff0000012c", std::nullopt},
                    StateCase{"a_size_cut_in_half", "000000ff00000001000000010000", std::nullopt}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

struct FitCase
{
    const char* name;
    QList<int> saved;
    QList<int> least;
    int room;
    bool fits;
};

class SplitterFitTest : public testing::TestWithParam<FitCase>
{
};

TEST_P(SplitterFitTest, TakesOnlyWhatShowsEveryPane)
{
    EXPECT_EQ(SavedLayout::splitterSizesFit(GetParam().saved, GetParam().least, GetParam().room), GetParam().fits);
}

// The range editor's three panes as they need at 150 % on 1366x768 (911 logical pixels wide).
INSTANTIATE_TEST_SUITE_P(
    Panes, SplitterFitTest,
    testing::Values(FitCase{"saved_here", {260, 380, 250}, {240, 360, 230}, 905, true},
                    FitCase{"each_at_its_least", {240, 360, 230}, {240, 360, 230}, 830, true},
                    FitCase{"two_panes_for_three", {420, 620}, {240, 360, 230}, 905, false},
                    FitCase{"three_panes_for_two", {300, 400, 200}, {240, 360}, 905, false},
                    FitCase{"a_pane_collapsed", {400, 500, 0}, {240, 360, 230}, 905, false},
                    FitCase{"saved_at_a_smaller_scale", {205, 310, 196}, {240, 360, 230}, 905, false},
                    FitCase{"saved_on_a_wider_screen", {420, 700, 600}, {240, 360, 230}, 905, false},
                    FitCase{"a_hidden_pane_needs_nothing", {300, 0, 300}, {240, 0, 230}, 905, true},
                    FitCase{"a_negative_size", {-5, 600, 300}, {0, 360, 230}, 905, false},
                    FitCase{"nothing_saved", {}, {}, 905, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(SavedWindowCorner, ComesBackOnlyOnAScreen)
{
    const QList<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
    EXPECT_TRUE(SavedLayout::positionOnScreens(QPoint(100, 50), screens));
    EXPECT_TRUE(SavedLayout::positionOnScreens(QPoint(2000, 900), screens));  // on the second screen
    EXPECT_FALSE(SavedLayout::positionOnScreens(QPoint(500, 900), screens));  // below the smaller one
    EXPECT_FALSE(SavedLayout::positionOnScreens(QPoint(3400, 100), screens)); // a screen no longer there
    EXPECT_FALSE(SavedLayout::positionOnScreens(QPoint(-8, -31), screens));   // its title bar above the screen
    EXPECT_FALSE(SavedLayout::positionOnScreens(QPoint(100, 50), {}));
}

} // namespace
