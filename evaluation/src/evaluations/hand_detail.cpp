/*
 * Classifies the made hand that two hole cards form with the board, and grades how strong it is
 * and how much of it comes from the hand. evaluateHandInDetail reduces the cards to rank masks,
 * tries flushes and straights first, then branches on how many cards repeat a rank: none, one,
 * two, or more. The pair helpers compare one-bit rank masks as plain numbers, which works because
 * a higher rank is a higher bit. flushGrade also serves the flush draws, so a change to its
 * positions changes both.
 */
#include "evaluations/hand_detail.h"

#include <cassert>

namespace tallyforge {

namespace B = HandStrengthBit;

int highcardHeight(std::uint32_t rank)
{
    // Zero must be caught before the count of trailing zeros, which is undefined for it. With
    // asserts disabled a bad rank yields 0, which no real rank gives.
    if (rank == 0 || (rank & (rank - 1)) != 0 || rank > kAceRank) {
        assert("Bad parameter for highcardHeight." && false);
        return 0;
    }
    return 13 - __builtin_ctz(rank);
}

HandStrengthFlags flushGrade(std::uint32_t suitAll, std::uint32_t suitBoard)
{
    // When the caller passes top-five masks, a hole card may push a board card out, leaving both
    // in the difference; the hole card is the higher, so highOf still picks it.
    const std::uint32_t bestHoleCard = highOf(suitAll ^ suitBoard);
    if (bestHoleCard == 0)
        return flagOf(B::MadeHandOnBoard);
    // With K 9 4 of the suit on the board and the queen in hand, height 3 less the one board rank
    // above gives position 2: just the ace would be better.
    const int height = highcardHeight(bestHoleCard);
    // Position among the suit's cards that are not on the board, 1 = the best possible.
    const int position = height - static_cast<int>(countOf(ranksAbove(suitBoard, bestHoleCard)));
    // The difference is the number of board ranks above the hole card; five of them make a flush
    // without it.
    if (height - position >= 5)
        return flagOf(B::MadeHandOnBoard);
    return position <= 5 ? flagOf(B::FirstGrade + position - 1) : 0;
}

HandStrengthFlags kickerGrade(std::uint32_t kicker, std::uint32_t boardRanks)
{
    int base = 0;
    // A kicker below the ten, or an empty one, keeps base 0 and so can't reach a grade. On K 8 3 a
    // queen has height 3, less one for the king, and gets the second kicker bit.
    if (kicker >= (1u << 8)) // ten or better
        base = 13 - __builtin_ctz(kicker);
    const int grade = base - static_cast<int>(countOf(ranksAbove(boardRanks, kicker)));
    return grade >= 1 && grade <= 3 ? flagOf(B::TopKicker + grade - 1) : 0;
}

namespace {

HandStrengthFlags overcardFlags(std::uint32_t holeRanks, std::uint32_t boardRanks)
{
    const std::uint32_t boardTop = highOf(boardRanks);
    // A pocket pair arrives as an empty mask and so ends here, even when it is above the board.
    if (countOf(holeRanks) != 2 || highOf(holeRanks) <= boardTop)
        return flagOf(B::NoOvercard);
    HandStrengthFlags flags = secondOf(holeRanks) > boardTop ? flagOf(B::Overcards) : flagOf(B::OneOvercard);
    // The high hole card is known to beat the board here, so an ace that merely matches a board
    // ace gets no bit.
    if (highOf(holeRanks) == kAceRank)
        flags |= flagOf(B::AceOvercard);
    return flags;
}

HandStrengthFlags flushOrStraight(BoardType all, BoardType board, std::uint32_t allRanks)
{
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint32_t suitAll = suitRanks(all, suit);
        // With at most seven cards just one suit can hold five, so the first such suit decides.
        if (countOf(suitAll) < 5)
            continue;
        if (straightTop[suitAll] != 0)
            return flagOf(B::StraightFlush);
        return flagOf(B::Flush) | flushGrade(topFive[suitAll], topFive[suitRanks(board, suit)]);
    }
    return straightTop[allRanks] != 0 ? flagOf(B::Straight) : 0;
}

HandStrengthFlags onePair(std::uint32_t pair, std::uint32_t boardPairs, std::uint32_t boardRanks, std::uint32_t kicker)
{
    const std::uint32_t t1 = highOf(boardRanks);
    const std::uint32_t t2 = secondOf(boardRanks);
    const std::uint32_t t3 = thirdOf(boardRanks);
    const HandStrengthFlags pairBit = flagOf(B::Pair);
    // The tests run from the top rank down and each relies on the ones before it. On K 9 4 a pair
    // of tens fails the king tests and the nine test, then lands between first and second.
    if (pair == boardPairs)
        return pairBit | flagOf(B::MadeHandOnBoard);
    if (pair > t1)
        return pairBit | flagOf(B::Overpair);
    if (pair == t1)
        return pairBit | flagOf(B::FirstGrade) | kickerGrade(kicker, boardRanks);
    if (pair == t2)
        return pairBit | flagOf(B::SecondGrade) | kickerGrade(kicker, boardRanks);
    if (pair > t2)
        return pairBit | flagOf(B::PocketPairBetweenFirstAndSecond);
    if (pair == t3)
        return pairBit | flagOf(B::ThirdGrade) | kickerGrade(kicker, boardRanks);
    if (pair > t3)
        return pairBit | flagOf(B::PocketPairBetweenSecondAndThird);
    if ((pair & boardRanks) == 0)
        return pairBit | flagOf(B::PocketPairBelowThird);
    return pairBit | kickerGrade(kicker, boardRanks); // pairs the fourth or fifth board rank
}

HandStrengthFlags twoDuplicates(std::uint32_t allPairs, std::uint32_t boardPairs, std::uint32_t allRanks,
                                std::uint32_t boardRanks, std::uint32_t holeOnlyRanks, unsigned boardDuplicates,
                                unsigned nBoardCards)
{
    const HandStrengthFlags twoPair = flagOf(B::TwoPair);
    const bool onFlop = nBoardCards == 3;
    // The pair mask holds even counts, so three of a kind leaves it empty.
    if (allPairs == 0) { // three of a kind
        // An unpaired board means that a pocket pair met its third card there.
        if (boardDuplicates == 0)
            return flagOf(B::ThreeOfAKind) | flagOf(B::TwoHoleCardsForMadeHand);
        return flagOf(B::ThreeOfAKind) | flagOf(B::OneHoleCardForMadeHand) |
               kickerGrade(highOf(holeOnlyRanks), boardRanks);
    }
    if (allPairs == boardPairs)
        return twoPair | flagOf(B::MadeHandOnBoard);
    if (boardPairs == 0) { // each hole card pairs a board card
        const HandStrengthFlags both = twoPair | flagOf(B::TwoHoleCardsForMadeHand);
        const std::uint32_t topPair = highOf(allPairs);
        const std::uint32_t secondPair = secondOf(allPairs);
        // On a three-rank flop this leaves just the bottom two pair, as 9 4 on K 9 4. Later
        // streets get no grade here.
        if (topPair != highOf(allRanks))
            return onFlop ? both | flagOf(B::ThirdGrade) : both;
        if (secondPair == secondOf(allRanks))
            return both | flagOf(B::FirstGrade);
        if (secondPair == thirdOf(allRanks))
            return both | flagOf(B::SecondGrade);
        // Dropping the top rank first makes this the fourth-highest rank.
        if (secondPair == thirdOf(allRanks ^ highOf(allRanks)))
            return both | flagOf(B::ThirdGrade);
        return both;
    }
    // Board pairs are all among the pairs of the full hand, so what remains is the pair the hole
    // cards helped to make.
    const std::uint32_t own = allPairs ^ boardPairs;
    if ((own & boardRanks) != 0) { // a hole card pairs an unpaired card of a paired board
        const HandStrengthFlags one = twoPair | flagOf(B::OneHoleCardForMadeHand);
        // A paired flop has a single unpaired card, so pairing it is the best grade.
        if (onFlop)
            return one | flagOf(B::FirstGrade);
        const std::uint32_t unpaired = boardRanks & ~boardPairs;
        if (own == highOf(unpaired))
            return one | flagOf(B::FirstGrade);
        if (own == secondOf(unpaired))
            return one | flagOf(B::SecondGrade);
        return one | flagOf(B::ThirdGrade);
    }
    const HandStrengthFlags pocket = twoPair | flagOf(B::TwoPairWithPocketPair);
    // The pocket pair is measured against the board's pair first, then against its lowest rank;
    // what is left is the middle.
    if (own > boardPairs)
        return pocket | flagOf(B::Overpair);
    if (own < lowOf(boardRanks))
        return pocket | flagOf(B::PocketPairUnder);
    return pocket | flagOf(B::PocketPairMiddle);
}

HandStrengthFlags threePairs(std::uint32_t allPairs, std::uint32_t boardPairs, std::uint32_t allRanks,
                             std::uint32_t boardRanks)
{
    const std::uint32_t pB1 = highOf(boardPairs);
    const std::uint32_t pB2 = secondOf(boardPairs);
    const std::uint32_t p1 = highOf(allPairs);
    const std::uint32_t p2 = secondOf(allPairs);
    const HandStrengthFlags twoPair = flagOf(B::TwoPair);
    const HandStrengthFlags oneHoleCard = twoPair | flagOf(B::OneHoleCardForMadeHand);
    // Three pairs need seven cards, with one card left over. With a single board pair, both hole
    // cards must have paired different board cards.
    if (pB2 == 0) {
        if (p1 > pB1 && p2 > pB1) { // the hand pairs two board cards above the board pair
            const HandStrengthFlags both = twoPair | flagOf(B::TwoHoleCardsForMadeHand);
            // The best rank outside the two playing pairs sets the grade: K Q on K Q 9 5 5 leaves
            // the nine, below both, for first grade. Between the pairs it gives second, above both
            // third.
            const std::uint32_t rest = highOf(allRanks & ~(p1 | p2));
            if (rest < p2)
                return both | flagOf(B::FirstGrade);
            if (rest < p1)
                return both | flagOf(B::SecondGrade);
            return both | flagOf(B::ThirdGrade);
        }
        // The board pair is the middle one here (p1 > pB1 = p2): graded like a single paired board card.
        if (p1 > pB1)
            return oneHoleCard | flagOf(p1 == highOf(boardRanks) ? B::FirstGrade : B::SecondGrade);
        // Here the board pair is the highest pair and the better hole pair plays beside it. A
        // board rank above the board pair is the unpaired one, which lowers the grade.
        if (pB1 != highOf(boardRanks))
            return oneHoleCard | flagOf(B::SecondGrade);
        return oneHoleCard | flagOf(p2 == secondOf(boardRanks) ? B::FirstGrade : B::SecondGrade);
    }
    // From here the board has two pairs and the hand supplies the third, either as a pocket pair
    // or by pairing the odd board card.
    if (p1 > pB1) {
        if ((p1 & boardRanks) == 0)
            return twoPair | flagOf(B::Overpair) | flagOf(B::TwoPairWithPocketPair);
        return oneHoleCard | flagOf(B::FirstGrade);
    }
    // The hand's pair is the lowest of the three, so the two that play are the board's own.
    if (p2 <= pB2)
        return twoPair | flagOf(B::MadeHandOnBoard);
    if ((p2 & boardRanks) != 0)
        return oneHoleCard;
    return twoPair | flagOf(B::TwoPairWithPocketPair) | flagOf(B::PocketPairMiddle);
}

} // namespace

} // namespace tallyforge

using namespace tallyforge;

HandStrengthFlags evaluateHandInDetail(BoardType board, BoardType hand, unsigned nBoardCards)
{
    const BoardType all = board | hand;
    const std::uint32_t boardRanks = rankMaskOf(board);
    const std::uint32_t allRanks = rankMaskOf(all);
    // Each card beyond the first of its rank is one duplicate, so nBoardCards must equal the
    // number of cards in board or the branches below go wrong.
    const unsigned boardDuplicates = nBoardCards - countOf(boardRanks);
    const unsigned allDuplicates = nBoardCards + 2 - countOf(allRanks);
    const std::uint32_t holeRanks = oddRanksOf(hand); // empty for a pocket pair
    const HandStrengthFlags overcards = overcardFlags(holeRanks, boardRanks);

    // Among seven cards, four of a kind or a full house leaves at most four ranks, so returning a
    // flush or straight here can't hide a better hand.
    if (countOf(allRanks) >= 5) {
        const HandStrengthFlags made = flushOrStraight(all, board, allRanks);
        if (made != 0)
            return made | overcards;
    }
    if (allDuplicates == 0)
        return flagOf(HandStrengthBit::HighCard) | overcards;

    const std::uint32_t allPairs = pairMaskOf(all);
    const std::uint32_t boardPairs = pairMaskOf(board);
    // The ranks only the hand brings. When a single hole card pairs the board, this is the other
    // one: the kicker.
    const std::uint32_t holeOnlyRanks = allRanks ^ boardRanks;
    if (allDuplicates == 1)
        return onePair(allPairs, boardPairs, boardRanks, holeOnlyRanks) | overcards;
    if (allDuplicates == 2)
        return twoDuplicates(allPairs, boardPairs, allRanks, boardRanks, holeOnlyRanks, boardDuplicates, nBoardCards) |
               overcards;

    const std::uint32_t d = suitRanks(all, 0), h = suitRanks(all, 1), s = suitRanks(all, 2), c = suitRanks(all, 3);
    // This must come before the three-suit test, which four of a kind would pass too.
    if ((d & h & s & c) != 0) {
        const bool allOnBoard =
            (suitRanks(board, 0) & suitRanks(board, 1) & suitRanks(board, 2) & suitRanks(board, 3)) != 0;
        return flagOf(HandStrengthBit::FourOfAKind) | (allOnBoard ? flagOf(HandStrengthBit::MadeHandOnBoard) : 0) |
               overcards;
    }
    // Marks ranks held in at least three suits: clubs with two of the others, or the other three
    // together. Three of a kind uses two duplicates, so a third one means a full house.
    const std::uint32_t threeTimes = ((((h | d) & s) | (h & d)) & c) | (s & h & d);
    if (threeTimes != 0)
        return flagOf(HandStrengthBit::FullHouse);
    // With no rank held three times, exactly three duplicates remain possible, and they are three
    // separate pairs.
    return threePairs(allPairs, boardPairs, allRanks, boardRanks) | overcards;
}
