#include "boards/boards_holding_any.h"

#include "boards/boards.h"
#include "text/cards_internal.h"

namespace tallyforge {

namespace {

constexpr int kAddedCards = kBoardCardCount - 1;

struct Binomials
{
    // value[n][k] = n choose k
    std::array<std::array<std::int64_t, kAddedCards + 1>, kDeckSize + 1> value{};
};

constexpr Binomials buildBinomials()
{
    Binomials b{};
    for (int n = 0; n <= kDeckSize; ++n) {
        b.value[n][0] = 1;
        for (int k = 1; k <= kAddedCards; ++k)
            b.value[n][k] = n == 0 ? 0 : b.value[n - 1][k - 1] + b.value[n - 1][k];
    }
    return b;
}

constexpr Binomials kBinomials = buildBinomials();

} // namespace

BoardsHoldingAny::BoardsHoldingAny(BoardType cards)
{
    Segment segment;
    for (BoardType rest = cards & kAllCards; rest != 0; rest &= rest - 1) {
        segment.card = rest & (~rest + 1);
        segment.gaps[segment.gapCount++] = static_cast<std::uint8_t>(cardIndexOfMask(segment.card));
        segment.first = m_size;
        segment.size = kBinomials.value[kCardCount - segment.gapCount][kAddedCards];
        m_segments.push_back(segment);
        m_size += segment.size;
    }
}

// The masks of four positions in ascending order are ranked by the sum of (p_k choose k) over their
// positions p_1 < p_2 < p_3 < p_4; the largest fitting position is taken from the top down.
BoardType BoardsHoldingAny::fourOfRank(std::int64_t rank)
{
    BoardType positions = 0;
    int position = kDeckSize;
    for (int k = kAddedCards; k >= 1; --k) {
        do
            --position;
        while (kBinomials.value[position][k] > rank);
        rank -= kBinomials.value[position][k];
        positions |= BoardType{1} << position;
    }
    return positions;
}

} // namespace tallyforge
