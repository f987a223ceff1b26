// Generates evaluation/tables/board_card_table.cpp: every hand over the boards holding each card up to a renaming of
// suits, against all hands and against those holding each other card (board_card_table.h). Run once after a change
// of the evaluator:
//   board_card_table_generator evaluation/tables/board_card_table.cpp
//
// One board at a time, every hand is evaluated once, the hands are sorted by value, and an upward sweep keeps the
// number of hands below the current value, in all and by card. A hand's opponents below it are those less the ones
// holding either of its cards; against the hands holding another card, less the two that hold it and one of the
// hand's, compared one by one (by lanes, for all the other cards at once).

#include "against_every_hand/board_card_table.h"
#include "evaluator/evaluator.h"
#include "boards_in_parallel.h"
#include "table_file.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

using namespace tallyforge;

namespace {

constexpr int kLanes = 28; // the 25 other cards, padded
constexpr std::uint32_t kNotDealt = ~0u;

struct Counts
{
    std::vector<std::uint32_t> wins = std::vector<std::uint32_t>(kHandCount * kLanes);
    std::vector<std::uint32_t> notLost = std::vector<std::uint32_t>(kHandCount * kLanes);
    std::vector<std::uint32_t> allWins = std::vector<std::uint32_t>(kHandCount);
    std::vector<std::uint32_t> allNotLost = std::vector<std::uint32_t>(kHandCount);
};

class Sweep
{
public:
    explicit Sweep(int rank)
    {
        laneOf_.fill(-1);
        for (int lane = 0; lane < kBoardCardOpponents - 1; ++lane) {
            others_[lane] = boardCardOther(rank, lane + 1);
            laneOf_[static_cast<std::size_t>(others_[lane])] = lane;
        }
    }

    void play(BoardType board, Counts& counts)
    {
        keys_.clear();
        const CardSum boardSum = cardSumOf(board);
        for (int h = 0; h < kHandCount; ++h) {
            const HandCards& cards = handCards(h);
            values_[h] = kNotDealt;
            if ((cards.mask & board) == 0) {
                values_[h] = handRankOf(boardSum + kCardSums[cards.first] + kCardSums[cards.second]);
                keys_.push_back(values_[h] << 11 | static_cast<std::uint32_t>(h));
            }
        }
        // By card: the values of the hands of that card and each other card.
        for (int card = 0; card < kDeckSize; ++card)
            for (int lane = 0; lane < kLanes; ++lane)
                pairValue_[card][lane] = lane < kBoardCardOpponents - 1 && others_[lane] != card
                                             ? values_[handNumber(card, others_[lane])]
                                             : kNotDealt;
        std::sort(keys_.begin(), keys_.end());
        std::uint32_t below = 0;
        std::fill(std::begin(belowByCard_), std::end(belowByCard_), 0);
        std::fill(std::begin(belowByLane_), std::end(belowByLane_), 0);
        for (std::size_t start = 0; start < keys_.size();) {
            std::size_t end = start;
            const std::uint32_t value = keys_[start] >> 11;
            while (end < keys_.size() && (keys_[end] >> 11) == value)
                ++end;
            for (std::size_t k = start; k < end; ++k)
                add(keys_[k] & 2047, below, value, counts.allWins, counts.wins, false);
            for (std::size_t k = start; k < end; ++k) {
                const HandCards& cards = handCards(keys_[k] & 2047);
                ++below;
                ++belowByCard_[cards.first];
                ++belowByCard_[cards.second];
                for (const int card : {cards.first, cards.second})
                    if (laneOf_[card] >= 0)
                        ++belowByLane_[laneOf_[card]];
            }
            for (std::size_t k = start; k < end; ++k)
                add(keys_[k] & 2047, below, value, counts.allNotLost, counts.notLost, true);
            start = end;
        }
    }

private:
    // The hand's opponents counted so far: strictly below its value, or at most at it (`atValue`, the hand itself
    // among them and taken out twice).
    void add(int hand, std::uint32_t below, std::uint32_t value, std::vector<std::uint32_t>& all,
             std::vector<std::uint32_t>& byLane, bool atValue)
    {
        const HandCards& cards = handCards(hand);
        all[hand] += below - belowByCard_[cards.first] - belowByCard_[cards.second] + (atValue ? 1 : 0);
        std::uint32_t* lanes = &byLane[static_cast<std::size_t>(hand) * kLanes];
        const std::uint32_t* first = pairValue_[cards.first].data();
        const std::uint32_t* second = pairValue_[cards.second].data();
        // A value at most the hand's, as one below the next value (kNotDealt never is).
        const std::uint32_t bound = atValue ? value + 1 : value;
        for (int lane = 0; lane < kLanes; ++lane)
            lanes[lane] += belowByLane_[lane] - (first[lane] < bound) - (second[lane] < bound);
    }

    std::vector<std::uint32_t> keys_;
    std::array<std::uint32_t, kHandCount> values_{};
    std::array<std::array<std::uint32_t, kLanes>, kDeckSize> pairValue_{};
    std::uint32_t belowByCard_[kDeckSize] = {};
    alignas(16) std::uint32_t belowByLane_[kLanes] = {};
    std::array<int, kBoardCardOpponents - 1> others_{};
    std::array<int, kDeckSize> laneOf_{};
};

Counts countRank(int rank)
{
    const BoardType held = BoardType{1} << rank;
    std::vector<BoardType> boards;
    for (int a = 0; a < kDeckSize; ++a)
        for (int b = a + 1; b < kDeckSize; ++b)
            for (int c = b + 1; c < kDeckSize; ++c)
                for (int d = c + 1; d < kDeckSize; ++d) {
                    const BoardType rest =
                        BoardType{1} << a | BoardType{1} << b | BoardType{1} << c | BoardType{1} << d;
                    if ((rest & held) == 0)
                        boards.push_back(held | rest);
                }
    const std::vector<Counts> perThread = playBoardsInParallel<Counts>(boards, Sweep(rank));
    Counts sum;
    for (const Counts& counts : perThread) {
        for (std::size_t i = 0; i < sum.wins.size(); ++i) {
            sum.wins[i] += counts.wins[i];
            sum.notLost[i] += counts.notLost[i];
        }
        for (int h = 0; h < kHandCount; ++h) {
            sum.allWins[h] += counts.allWins[h];
            sum.allNotLost[h] += counts.allNotLost[h];
        }
    }
    return sum;
}

// Every showdown won by one hand is lost by the other: the wins of all hands are their losses.
bool consistent(int rank, const Counts& counts)
{
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    for (int h = 0; h < kHandCount; ++h) {
        if (handCards(h).mask & (BoardType{1} << rank))
            continue;
        wins += counts.allWins[h];
        losses += kBoardCardShowdownsAgainstAll - counts.allNotLost[h];
    }
    return wins == losses;
}

void writeRank(int rank, const Counts& counts, std::ostream& out)
{
    const BoardType card = BoardType{1} << rank;
    for (int h = 0; h < kHandCount; ++h) {
        const BoardType hand = handCards(h).mask;
        const bool dealt = (hand & card) == 0;
        out << (dealt ? counts.allWins[h] : 0) << "," << (dealt ? counts.allNotLost[h] - counts.allWins[h] : 0);
        for (int lane = 0; lane < kBoardCardOpponents - 1; ++lane) {
            const bool meets = dealt && (hand & (BoardType{1} << boardCardOther(rank, lane + 1))) == 0;
            const std::size_t at = static_cast<std::size_t>(h) * kLanes + static_cast<std::size_t>(lane);
            out << "," << (meets ? counts.wins[at] : 0) << "," << (meets ? counts.notLost[at] - counts.wins[at] : 0);
        }
        out << ",\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: board_card_table_generator board_card_table.cpp\n";
        return 2;
    }
    const bool written =
        writeTableFile(argv[1], "board_card_table_generator",
                       "// Exact preflop showdowns of every hand over the boards holding each card up to a renaming of "
                       "suits, against\n"
                       "// all hands and against those holding each other card: by rank, hand and opponents, wins of "
                       "the hand, ties.\n",
                       "against_every_hand/board_card_table.h", "boardCardTable[kBoardCardTableSize]", [](std::ostream& out) {
                           for (int rank = 0; rank < 13; ++rank) {
                               const Counts counts = countRank(rank);
                               if (!consistent(rank, counts)) {
                                   std::cerr << "inconsistent counts for rank " << rank << "\n";
                                   return false;
                               }
                               writeRank(rank, counts, out);
                               std::cerr << "rank " << rank << " done\n";
                           }
                           return true;
                       });
    return written ? 0 : 1;
}
