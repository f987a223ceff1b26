#pragma once
// The boards holding at least one card of a set, made as they are walked instead of listed: a board loop
// over them costs no filtering before it starts, so a new set of dead cards is as quick as a known one.

#include "boards/hands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tallyforge {

class BoardsHoldingAny
{
public:
    explicit BoardsHoldingAny(BoardType cards);

    std::int64_t size() const { return m_size; }

    // Calls visit(board) for the boards of indices [begin, end) in index order until it returns false.
    // Every board holding a card of the set has one index; boards of different indices differ.
    template <typename Visit> void forEach(std::int64_t begin, std::int64_t end, Visit&& visit) const;

private:
    // The boards whose lowest held card is `card`: it and four of the cards left once it and the held cards
    // below it (`gaps`, ascending) are taken out. The four are a mask over the positions of the cards left,
    // walked in ascending order of the mask.
    struct Segment
    {
        BoardType card = 0;
        std::int64_t first = 0;
        std::int64_t size = 0;
        int gapCount = 0;
        std::array<std::uint8_t, kDeckSize> gaps{};
    };

    static BoardType fourOfRank(std::int64_t rank);

    static BoardType nextOfSameCount(BoardType mask)
    {
        const BoardType filled = mask | (mask - 1);
        return (filled + 1) | (((~filled & (filled + 1)) - 1) >> (__builtin_ctzll(mask) + 1));
    }

    static BoardType toCards(BoardType positions, const Segment& segment)
    {
        for (int g = 0; g < segment.gapCount; ++g) {
            const BoardType below = (BoardType{1} << segment.gaps[g]) - 1;
            positions = (positions & below) | ((positions & ~below) << 1);
        }
        return positions | segment.card;
    }

    std::vector<Segment> m_segments;
    std::int64_t m_size = 0;
};

template <typename Visit> void BoardsHoldingAny::forEach(std::int64_t begin, std::int64_t end, Visit&& visit) const
{
    std::size_t s = 0;
    while (s < m_segments.size() && m_segments[s].first + m_segments[s].size <= begin)
        ++s;
    for (std::int64_t index = begin; index < end && s < m_segments.size(); ++s) {
        const Segment& segment = m_segments[s];
        const std::int64_t last = std::min(end, segment.first + segment.size);
        for (BoardType positions = fourOfRank(index - segment.first); index < last; ++index) {
            if (!visit(toCards(positions, segment)))
                return;
            positions = nextOfSameCount(positions);
        }
    }
}

} // namespace tallyforge
