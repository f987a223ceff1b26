/*
 * Checks the pure functions behind a hit bar, which need no widget: one turns a share into a pixel
 * width, the others turn shares and a count into label texts. The text functions return an
 * optional, where no value means that the label stays as it is and an empty text means that it is
 * cleared.
 */
#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace BoardHitsBarValues;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();

// The room is widgetWidth - barX - 10: 300 - 200 - 10 = 90, and 90 x 0.999 = 89.91 gives 89.
// Negative room, the -1 of a share not given and NaN all have to end at 0; converting NaN to an
// int is undefined in C++, so it cannot simply be cast.
TEST(BarWidths, RoomLeftTimesTheShare)
{
    struct Case
    {
        int widgetWidth, barX;
        float share;
        int expected;
    };
    const Case cases[] = {
        {300, 200, 0.5f, 45},                                               // 90 pixels of room
        {300, 200, 1.0f, 90}, {300, 200, 0.0f, 0},  {300, 200, 0.999f, 89}, // truncated
        {210, 200, 1.0f, 0},                                                // narrower than the bar's x plus 10
        {150, 200, 1.0f, 0},  {300, 200, -1.0f, 0}, {300, 200, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.widgetWidth) + " wide, share " + std::to_string(c.share));
        EXPECT_EQ(barWidth(c.widgetWidth, c.barX, c.share), c.expected);
    }
}

// Only -1 marks a missing share. Thus -0.5 counts as given and is treated as zero, and the text
// keeps just the count with its leading space, " (7)".
TEST(SingleLabel, ShareAndCount)
{
    struct Case
    {
        const char* description;
        std::uint32_t count;
        float s1, s2, s3;
        const char* expected; // null: the label keeps its text
    };
    const Case cases[] = {
        {"share and count", 150, 0.125f, -1, -1, "12.50 % (150)"},
        {"no count", kNoCount, 0.125f, -1, -1, "12.50 %"},
        {"nothing hit: cleared", 0, 0, -1, -1, ""},
        {"no share given: unchanged", 150, -1, -1, -1, nullptr},
        {"not a number counts as given, shown as nothing", kNoCount, nan, -1, -1, ""},
        {"zero shown when another share is", kNoCount, 0, 0.3f, -1, "0.00 %"},
        {"zero not shown when the others are zero", kNoCount, 0, 0, 0, ""},
        {"a negative share is zero", 7, -0.5f, -1, -1, " (7)"},
        {"all of it", 9999, 1, -1, -1, "100.00 % (9999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto text = singleLabelText(c.count, c.s1, c.s2, c.s3);
        // Tells "unchanged" from "cleared" before the text is read.
        ASSERT_EQ(text.has_value(), c.expected != nullptr);
        if (text) {
            EXPECT_EQ(text->toStdString(), c.expected);
        }
    }
}

TEST(ThreeLabels, WinSplitLoss)
{
    auto texts = threeLabelTexts(0.5f, 0.25f, 0.25f);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0].toStdString(), "50.00 %");
    EXPECT_EQ((*texts)[1].toStdString(), "25.00 %");
    EXPECT_EQ((*texts)[2].toStdString(), "25.00 %");

    // A zero is spelled out as "0.00 %" as long as another share is positive.
    texts = threeLabelTexts(0, 0, 1);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0].toStdString(), "0.00 %");
    EXPECT_EQ((*texts)[2].toStdString(), "100.00 %");

    // No showdown: the split share 1 - NaN - NaN is not a number either.
    texts = threeLabelTexts(nan, nan, nan);
    ASSERT_TRUE(texts);
    EXPECT_TRUE((*texts)[0].isEmpty() && (*texts)[1].isEmpty() && (*texts)[2].isEmpty());

    EXPECT_FALSE(threeLabelTexts(-1, 0.5f, 0.5f)) << "first share not given";
}

} // namespace
