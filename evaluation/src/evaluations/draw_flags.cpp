/*
 * Turns the board and two hole cards into flag bits for the draws that cards still to come could
 * complete. getDrawFlags looks for a four-card flush draw first and returns straight from it;
 * otherwise it looks up a direct straight draw and, on the flop, adds the runner-runner shapes.
 * The helpers index prebuilt tables by rank mask, then add a bit telling whether one or both hole
 * cards are needed. Three or four suited cards lying wholly on the board give no flush-draw bits.
 */
#include "evaluations/draw_tables.h"
#include "evaluations/hand_detail.h"

namespace tallyforge {

namespace {

namespace B = HandStrengthBit;

// Whether the board plus one hole rank already holds the draw (one hole card needed) or not (both needed).
HandStrengthFlags straightDrawSide(std::uint32_t boardRanks, std::uint32_t holeRanks, const DrawTable& table)
{
    // Each hole rank is tried alone with the board; for a pocket pair both tries are the same. On
    // 9 8 7 a hand of T 2 needs one card, since T987 is already in the open-ended table, while J T
    // on 9 8 2 needs both.
    const bool oneCard = table[highOf(holeRanks) | boardRanks] != 0 || table[lowOf(holeRanks) | boardRanks] != 0;
    return flagOf(oneCard ? B::OneHoleCardForStraightDraw : B::TwoHoleCardsForStraightDraw);
}

// boardCount: the suit's board cards for a flush draw, one more for a backdoor flush draw.
HandStrengthFlags flushDrawSide(std::uint32_t boardCount)
{
    return flagOf(boardCount == 3 ? B::OneHoleCardForFlushDraw : B::TwoHoleCardsForFlushDraw);
}

HandStrengthFlags nutFlushDrawGrade(std::uint32_t suitAll, std::uint32_t suitBoard)
{
    const HandStrengthFlags grade = flushGrade(suitAll, suitBoard);
    // Neither result ranks a hole card, so there is no grade to move. The other grades keep their
    // order under the shift: first grade becomes NutFlushDraw, second the bit after it.
    if (grade == 0 || grade == flagOf(B::MadeHandOnBoard))
        return 0;
    return grade << (B::NutFlushDraw - B::FirstGrade);
}

HandStrengthFlags backdoorShape(std::uint32_t ranks, std::uint32_t boardRanks, std::uint32_t holeRanks)
{
    // The order must match the four consecutive bits that start at
    // BackdoorTwoOpenEndedTwoGutshots, because the index is added to that bit.
    static constexpr const DrawTable* kTables[] = {&backdoorTable1, &backdoorTable2, &backdoorTable3, &backdoorTable4};
    for (unsigned shape = 0; shape < 4; ++shape) {
        const DrawTable& table = *kTables[shape];
        // A shape the board shows without the hand is not credited to the hand.
        if (table[ranks] != 0 && table[boardRanks] == 0)
            return flagOf(B::BackdoorTwoOpenEndedTwoGutshots + shape) | straightDrawSide(boardRanks, holeRanks, table);
    }
    return 0;
}

// A flush draw: four cards of a suit, the straight-flush draw first.
HandStrengthFlags flushDraw(std::uint32_t suitAll, std::uint32_t suitBoard, std::uint32_t allRanks,
                            std::uint32_t boardRanks, std::uint32_t holeRanks)
{
    const HandStrengthFlags side = flushDrawSide(countOf(suitBoard));
    const HandStrengthFlags flushDrawBit = flagOf(B::FlushDraw);
    // The draw is found in the suit's ranks, but the side is judged against the board ranks of
    // every suit.
    if (openEndedTable[suitAll] != 0)
        return flushDrawBit | flagOf(B::OpenEndedDraw) | straightDrawSide(boardRanks, holeRanks, openEndedTable) | side;
    if (gutshotTable[suitAll] != 0)
        return flushDrawBit | flagOf(B::GutshotDraw) | straightDrawSide(boardRanks, holeRanks, gutshotTable) | side;
    const HandStrengthFlags grade = nutFlushDrawGrade(suitAll, suitBoard);
    // A straight already made hides the ordinary straight draws below, though not the
    // straight-flush draws above.
    const bool noStraight = straightTop[allRanks] == 0;
    if (noStraight && openEndedTable[allRanks] != 0)
        return flushDrawBit | flagOf(B::OpenEndedDraw) | straightDrawSide(boardRanks, holeRanks, openEndedTable) |
               grade | side;
    if (noStraight && gutshotTable[allRanks] != 0)
        return flushDrawBit | flagOf(B::GutshotDraw) | straightDrawSide(boardRanks, holeRanks, gutshotTable) | grade |
               side;
    return flushDrawBit | backdoorShape(suitAll, suitBoard, holeRanks) | grade | side;
}

} // namespace

HandStrengthFlags getDrawFlags(BoardType allCards, BoardType hand)
{
    const int total = __builtin_popcountll(allCards);
    if (total == 7)
        return 0;
    // The exclusive or removes the hole cards only if allCards contains them.
    const BoardType board = allCards ^ hand;
    const std::uint32_t allRanks = rankMaskOf(allCards);
    const std::uint32_t boardRanks = rankMaskOf(board);
    const std::uint32_t holeRanks = rankMaskOf(hand);
    const std::uint32_t rankTotal = countOf(allRanks);

    if (rankTotal >= 4) {
        for (int suit = 0; suit < 4; ++suit) {
            const std::uint32_t suitAll = suitRanks(allCards, suit);
            const std::uint32_t suitBoard = suitRanks(board, suit);
            // At most six cards are known here, so no second suit can also hold four and the first
            // match is final.
            if (countOf(suitAll) == 4 && countOf(suitBoard) != 4)
                return flushDraw(suitAll, suitBoard, allRanks, boardRanks, holeRanks);
        }
    }

    HandStrengthFlags straightDraw = 0;
    if (rankTotal >= 4 && straightTop[allRanks] == 0) {
        if (openEndedTable[allRanks] != 0)
            straightDraw = flagOf(B::OpenEndedDraw) | straightDrawSide(boardRanks, holeRanks, openEndedTable);
        else if (gutshotTable[allRanks] != 0)
            straightDraw = flagOf(B::GutshotDraw) | straightDrawSide(boardRanks, holeRanks, gutshotTable);
    }
    if (total == 6)
        return straightDraw;
    // Two ranks, as in a full house, can form neither a three-card suit nor a backdoor straight.
    if (rankTotal < 3)
        return 0;

    // Runner-runner draws exist only on the flop.
    if (straightDraw == 0) {
        // A direct straight draw replaces the backdoor one, but the backdoor flush below is still
        // added to it.
        const HandStrengthFlags shape = backdoorShape(allRanks, boardRanks, holeRanks);
        if (shape != 0)
            straightDraw = shape | flagOf(B::BackdoorStraightDraw);
    }
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint32_t suitAll = suitRanks(allCards, suit);
        const std::uint32_t suitBoard = suitRanks(board, suit);
        // The extra one counts the first runner: two suited board cards become three, so one hole
        // card is enough.
        if (countOf(suitAll) == 3 && countOf(suitBoard) != 3)
            return straightDraw | flagOf(B::BackdoorFlushDraw) | nutFlushDrawGrade(suitAll, suitBoard) |
                   flushDrawSide(countOf(suitBoard) + 1);
    }
    return straightDraw;
}

} // namespace tallyforge
