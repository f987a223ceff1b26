#include "text/cards_internal.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tallyforge;

namespace {

BoardType bit(int i) { return BoardType{1} << i; }

void expectInvalidCard(const std::function<void()>& call)
{
    try {
        call();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid card.");
    }
}

} // namespace

TEST(Cards, TextToMaskFollowsTheBitLayout)
{
    EXPECT_EQ(getIndexByCards("2d"), bit(0));
    EXPECT_EQ(getIndexByCards("Td"), bit(8));
    EXPECT_EQ(getIndexByCards("Ad"), bit(12));
    EXPECT_EQ(getIndexByCards("2h"), bit(13));
    EXPECT_EQ(getIndexByCards("As"), bit(38));
    EXPECT_EQ(getIndexByCards("Ac"), bit(51));
    for (int i = 0; i < kCardCount; ++i) {
        EXPECT_EQ(getIndexByCards(kCardTexts[i]), bit(i));
        EXPECT_EQ(getCardByIndex(bit(i)), kCardTexts[i]);
    }
}

TEST(Cards, BadTextIsRejected)
{
    for (const char* text : {"ad", "AD", "10d", "A", "", "Ahh", " A"})
        expectInvalidCard([&] { getIndexByCards(text); });
    for (BoardType mask : {BoardType{0}, bit(3) | bit(4), bit(52), bit(63)})
        expectInvalidCard([&] { getCardByIndex(mask); });
    expectInvalidCard([] { getBoardFromNonSeperatedString("AhK"); });
    expectInvalidCard([] { createBoard({"Qs", "xx"}); });
}

TEST(Cards, BoardsAndHands)
{
    EXPECT_EQ(getBoardFromNonSeperatedString(""), 0u);
    EXPECT_EQ(getBoardFromNonSeperatedString("AhKh"), bit(25) | bit(24));
    EXPECT_EQ(getBoardFromNonSeperatedString("AhAh"), bit(25));
    EXPECT_EQ(createBoard({}), 0u);
    EXPECT_EQ(createBoard({"Qs"}), bit(36));

    EXPECT_EQ(getHandByIndex(getIndexByCards("Kd") | getIndexByCards("Ah")), "KdAh");
    EXPECT_EQ(getHandByIndex(getIndexByCards("As") | getIndexByCards("Ah")), "AhAs");
    EXPECT_EQ(getHandByIndex(0), "");
    expectInvalidCard([] { getHandByIndex(bit(5)); });
    expectInvalidCard([] { getHandByIndex(bit(1) | bit(2) | bit(3)); });

    EXPECT_EQ(handToText(getBoardFromNonSeperatedString("2dAh3c")), "2dAh3c");
    EXPECT_EQ(handToText(0), "");
    EXPECT_EQ(splitCardText("AhK"), (std::vector<std::string>{"Ah", "K"}));
}
