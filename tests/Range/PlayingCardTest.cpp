/*
 * Checks the conversion between card characters and table indices, the card class built on those
 * indices, and the free functions that compare values, suits and card texts. Value indices run
 * from the ace at 0 down to the deuce at 12 with X at 13, so a smaller index is a higher card.
 * Suit indices hold the four real suits at 1 to 4, with the marks A, S and O around them. Errors
 * are reported as exceptions whose exact text is part of what is tested.
 */
#include "Range/CardOrder.h"
#include "Range/PlayingCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Compares the whole message, not just the type. A call that returns normally is recorded as a
// failure, and the test carries on with its next check.
void expectRuntimeError(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// The position in each string is the expected index, so the loops check both directions and the
// order at once.
TEST(CardConversion, ValueCharactersRoundTripInOrder)
{
    const std::string values = "AKQJT98765432X";
    for (int index = 0; index < 14; ++index) {
        EXPECT_EQ(cardValueFromChar(values[index]), index);
        EXPECT_EQ(cardValueToChar(index), values[index]);
    }
    const std::string suits = "AdhscSO";
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(cardSuitFromChar(suits[index]), index);
        EXPECT_EQ(cardSuitToChar(index), suits[index]);
    }
}

TEST(CardConversion, RejectsCharactersAndIndicesOutsideTheTables)
{
    expectRuntimeError([] { cardValueFromChar('a'); }, "Invalid value description.");
    expectRuntimeError([] { cardValueFromChar('1'); }, "Invalid value description.");
    expectRuntimeError([] { cardValueToChar(14); }, "Invalid card value.");
    expectRuntimeError([] { cardValueToChar(-1); }, "Invalid card value.");
    expectRuntimeError([] { cardSuitFromChar('D'); }, "Invalid suit description.");
    expectRuntimeError([] { cardSuitToChar(7); }, "Invalid suit value.");
    EXPECT_EQ(cardSuitFromChar('S'), 5); // the suited mark, not spades
    EXPECT_EQ(cardSuitFromChar('s'), 3);
}

TEST(PlayingCard, TextFollowsIndicesAndBack)
{
    EXPECT_EQ(PlayingCard(13, 0).GetText(), "XA");
    EXPECT_EQ(PlayingCard(0, 6).GetText(), "AO");
    EXPECT_EQ(PlayingCard(4, 4).GetText(), "Tc");
    const PlayingCard deuce("2s");
    EXPECT_EQ(deuce.GetValueIndex(), 12);
    EXPECT_EQ(deuce.GetSuitIndex(), 3);
}

// A rejected text must not leave a half-updated card, so the old text and both indices are checked
// after four failures of different kinds.
TEST(PlayingCard, InvalidTextLeavesTheCardUnchanged)
{
    PlayingCard card("Ad");
    expectRuntimeError([&] { card.SetFromText("Zd"); }, "Invalid value description.");
    expectRuntimeError([&] { card.SetFromText("AD"); }, "Invalid suit description.");
    expectRuntimeError([&] { card.SetFromText("A"); }, "Invalid card.");
    expectRuntimeError([&] { card.SetFromText(""); }, "Invalid card.");
    EXPECT_EQ(card.GetText(), "Ad");
    EXPECT_EQ(card.GetValueIndex(), 0);
    EXPECT_EQ(card.GetSuitIndex(), 1);
    // A card is exactly two characters; the ten is written T, so the three-character form is
    // refused.
    expectRuntimeError([] { PlayingCard("10d"); }, "Invalid card.");
}

// The smaller index sorts first, so aces come before kings and the suit matters only between equal
// values. Ac has indices 0 and 4 and still precedes Kd with 1 and 1.
TEST(PlayingCard, OrdersByValueThenSuit)
{
    EXPECT_TRUE(PlayingCard("Ac") < PlayingCard("Kd"));
    EXPECT_TRUE(PlayingCard("Ad") < PlayingCard("Ah"));
    EXPECT_FALSE(PlayingCard("Ad") < PlayingCard("Ad"));
    std::vector<PlayingCard> cards{PlayingCard("2c"), PlayingCard(0, 6), PlayingCard("Ac"), PlayingCard("Ad"),
                                   PlayingCard(0, 0)};
    std::sort(cards.begin(), cards.end());
    std::string order;
    for (const PlayingCard& card : cards)
        order += card.GetText();
    // The four aces follow their suit indices 0, 1, 4 and 6, and the deuce comes last despite its
    // suit index of 4.
    EXPECT_EQ(order, "AAAdAcAO2c");
}

TEST(PlayingCard, RandomIsAlwaysARealCard)
{
    // A fixed seed keeps the draws repeatable with a given C library.
    std::srand(7);
    std::vector<bool> seenValue(13, false);
    for (int draw = 0; draw < 2000; ++draw) {
        const PlayingCard card = PlayingCard::Random();
        ASSERT_GE(card.GetValueIndex(), 0);
        ASSERT_LE(card.GetValueIndex(), 12);
        // The placeholder value 13 and the suit marks 0, 5 and 6 must not be drawn.
        ASSERT_GE(card.GetSuitIndex(), 1);
        ASSERT_LE(card.GetSuitIndex(), 4);
        seenValue[card.GetValueIndex()] = true;
    }
    // With 2000 draws over 13 values a missing value points to a wrong range, such as one that
    // never reaches the deuce.
    EXPECT_TRUE(std::all_of(seenValue.begin(), seenValue.end(), [](bool seen) { return seen; }));
}

TEST(CardOrder, ValuesAndSuits)
{
    EXPECT_TRUE(isHigherValueThan('A', 'K'));
    // X ranks below each real value, including the deuce.
    EXPECT_TRUE(isHigherValueThan('2', 'X'));
    EXPECT_FALSE(isHigherValueThan('9', '9'));
    EXPECT_TRUE(isLowerValueThan('2', 'T'));
    expectRuntimeError([] { isHigherValueThan('a', 'K'); }, "Invalid value description.");

    // This ranking puts clubs highest, whereas sorting cards places diamonds first, so the two
    // orders are not interchangeable. The loops try all 25 pairs; for equal suits both comparisons
    // must be false.
    const std::string highToLow = "cshdx";
    for (std::size_t a = 0; a < highToLow.size(); ++a)
        for (std::size_t b = 0; b < highToLow.size(); ++b) {
            EXPECT_EQ(isHigherSuitThan(highToLow[a], highToLow[b]), a < b) << highToLow[a] << highToLow[b];
            EXPECT_EQ(isLowerSuitThan(highToLow[a], highToLow[b]), a > b) << highToLow[a] << highToLow[b];
        }
}

TEST(CardOrder, SharedCards)
{
    EXPECT_TRUE(haveCommonCard("AhKd", "Kd7c"));
    EXPECT_TRUE(sharesCard("7c", "AhKd7c"));
    // The characters hK do occur inside AhKd, but at offset 1, so a plain substring search would
    // wrongly report a match.
    EXPECT_FALSE(haveCommonCard("AhKd", "hK")); // only whole cards at even positions count
    EXPECT_FALSE(haveCommonCard("AhKd", "AdKh"));
    EXPECT_FALSE(haveCommonCard("", "AhKd"));
    EXPECT_FALSE(haveCommonCard("AhKd", ""));
}

} // namespace
