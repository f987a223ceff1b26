// The seat step of the normaliser: seat lines and the seat list for the dialects without seat lines.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryNormalizer.h"
#include "handhistory/HandHistoryParser.h"
#include "handhistory/WideText.h"

#include <gtest/gtest.h>

namespace {

using HandHistoryNormalizer::createSeatLines;
using HandHistoryNormalizer::seatOfPosition;

struct SeatLinesCase
{
    std::string name;
    std::string input;
    std::string expected;
    std::string seats; // as describe() writes them
};

class CreateSeatLines : public ::testing::TestWithParam<SeatLinesCase>
{
};

// createSeatLines() rewrites the text in place and may also fill record.seats, so both are
// checked. The record starts empty, so an empty seats string means that the step added no seat.
TEST_P(CreateSeatLines, WritesSeatLinesAndSeatList)
{
    const SeatLinesCase& c = GetParam();
    HandHistory record;
    std::wstring text = WideText::fromUtf8(c.input);
    createSeatLines(text, record);
    EXPECT_EQ(WideText::toUtf8(text), c.expected);
    EXPECT_EQ(describe(record.seats), c.seats);
}

// Only position labels fill the seat list here; the other forms change the text at most. The text
// keeps its line order while the list is sorted: Hero (MP+1) becomes seat 7 and is listed before
// CO in seat 9. An unknown label gets seat 0 and is still listed, but an empty one is not. A label
// on the first line is left alone, and conversion stops at the hole cards. Unlabelled players are
// numbered from 1 in order of appearance.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateSeatLines,
    ::testing::ValuesIn(std::vector<SeatLinesCase>{
        {"SeatLinesPresent", "Hand\nSeat 1: A (1)\nBB: 10 \n", "Hand\nSeat 1: A (1)\nBB: 10 \n", ""},
        {"SittingInSeat", "Game\nAl sitting in seat 3 with $100 now\nBo sitting in seat 5 with $50",
         "Game\nSeat 3: Al ($100)\nSeat 5: Bo ($50)", ""},
        {"HeroWithPosition", "Hand\nCO: 1 \nHero (MP+1): 250 \n", "Hand\nSeat 9: CO (1) \nSeat 7: Hero (250) \n",
         "Hero#7/2, CO#9/2"},
        {"UnknownLabel", "Hand\nBB: 10 \nXY: 250 \n", "Hand\nSeat 2: BB (10) \nSeat 0: XY (250) \n", "XY#0/2, BB#2/1"},
        {"AmountAndMore", "Hand\nUTG: $1.50 and more\n", "Hand\nSeat 3: UTG ($1.50) and more\n", "UTG#3/2"},
        {"SortedBySeat", "Hand\nBTN: €9\nSB: €1\n", "Hand\nSeat 10: BTN (€9)\nSeat 1: SB (€1)\n", "SB#1/0, BTN#10/2"},
        {"BracketOpensAtAmount", "Hand\nSB:  $1 \nBB:$2\n", "Hand\nSeat 1: SB ($1) \nSeat 2: BB ($2)\n",
         "SB#1/0, BB#2/1"},
        {"FirstLineNotConverted", "SB: 5 \nBB: 10 \n", "SB: 5 \nSeat 2: BB (10) \n", "BB#2/1"},
        {"StopsAtHoleCards", "Hand\nSB: 5 \n*** HOLE CARDS ***\nCO: 7 \n",
         "Hand\nSeat 1: SB (5) \n*** HOLE CARDS ***\nCO: 7 \n", "SB#1/0"},
        {"AmountMustEndInWhiteSpace", "Hand\nSB: 5x\nBB: 5", "Hand\nSB: 5x\nBB: 5", ""},
        {"EmptyLabelNotSeated", "Hand\nSB: 1 \n: 5 \n", "Hand\nSeat 1: SB (1) \nSeat 0:  (5) \n", "SB#1/0"},
        {"UnlabelledList",
         "Game#1 NL\n\nAl ($10)\nBo ($20)\nAl posts small blind $1\nBo posts big blind $2\nDealt to Bo [Ah Kd]\n",
         "Game#1 NL\n\nSeat 1: Al ($10)\nSeat 2: Bo ($20)\nAl posts small blind $1\nBo posts big blind $2\n"
         "*** HOLE CARDS ***\nDealt to Bo [Ah Kd]\n",
         ""},
        {"UnlabelledListStopsAtEmptyLine", "Game#1\nAl ($10)\n\nBo ($20)\n", "Game#1\nSeat 1: Al ($10)\n\nBo ($20)\n",
         ""},
        {"UnlabelledListWithoutLineFeedAtEnd", "Game#1\nAl ($10)\nBo", "Game#1\nSeat 1: Al ($10)\nBo", ""},
        {"GameLineLast", "Game#1", "Game#1", ""},
    }),
    [](const auto& info) { return info.param.name; });

// Text in none of the known seat forms must throw, and a near miss counts as unknown: the last
// input says "for" where the converted line above says "with".
TEST(CreateSeatLinesErrors, NoSeatInformationIsAParseError)
{
    HandHistory record;
    for (const char* input : {"", "nothing to see here", "Al sitting in seat 3 for $100\n"}) {
        std::wstring text = WideText::fromUtf8(input);
        EXPECT_THROW(createSeatLines(text, record), HandHistoryParser::ParseError) << input;
    }
}

struct PositionCase
{
    std::string label;
    int seat;
};

class SeatOfPosition : public ::testing::TestWithParam<PositionCase>
{
};

// Matching is exact. Lower case, a missing bracket or a name other than Hero before the bracket
// gives 0, as does an empty label. A plain number counts from 1 and a plus from the bare label, so
// UTG1 equals UTG in seat 3, while UTG+1 equals UTG2 in seat 4.
TEST_P(SeatOfPosition, MapsLabelToSeat)
{
    EXPECT_EQ(seatOfPosition(WideText::fromUtf8(GetParam().label)), GetParam().seat) << GetParam().label;
}

// There is no name generator here, so the tests are only numbered and the label printed on failure
// identifies the row.
INSTANTIATE_TEST_SUITE_P(
    Table, SeatOfPosition,
    ::testing::ValuesIn(std::vector<PositionCase>{
        {"SB", 1},       {"BB", 2},       {"UTG", 3},  {"UTG1", 3}, {"UTG+1", 4},         {"UTG2", 4},
        {"UTG+2", 5},    {"MP", 6},       {"MP1", 6},  {"MP+1", 7}, {"MP2", 7},           {"MP+2", 8},
        {"MP3", 8},      {"CO", 9},       {"BU", 10},  {"BTN", 10}, {"Hero (BTN)", 10},   {"Hero (UTG+2)", 5},
        {"Hero (CO", 0}, {"Hero)(CO", 0}, {"Hero", 0}, {"sb", 0},   {"Villain (BTN)", 0}, {"", 0},
    }));

} // namespace
