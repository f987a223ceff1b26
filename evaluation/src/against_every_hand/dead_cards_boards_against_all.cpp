/*
 * Handles the boards that hold at least three dead cards, subset by subset, with the sign set by
 * the subset's size. For each subset a cost estimate picks one of two ways: a rank count, which
 * goes straight into the rows' tallies, or playing each board once for every hand, which fills
 * per-hand counters. Those counters are turned into tallies only after the last subset, so both
 * ways end in the same sums.
 */
#include "against_every_hand/dead_cards_boards_against_all.h"

#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "text/hand_class.h"
#include "dead_cards/token_pairs_by_ranks.h"
#include "against_every_hand/every_hand_sweep.h"

#include <memory>

namespace tallyforge {

namespace {

// Every board holding all of `held`, the rest from the other cards.
template <typename Play> void forEachBoardHolding(BoardType held, Play&& play)
{
    // The lambda takes itself as an argument because it cannot name itself. Cards are added in
    // rising order, so each board comes up once.
    auto fill = [&](auto& self, BoardType board, int first, int left) -> void {
        if (left == 0) {
            play(board);
            return;
        }
        // The bound leaves room for the cards still to come: with two left, this one stops at
        // index 50 so that 51 can follow. Where held cards use up that room, the deeper loop
        // simply finds nothing.
        for (int card = first; card <= kDeckSize - left; ++card)
            if ((held >> card & 1) == 0)
                self(self, board | BoardType{1} << card, card + 1, left - 1);
    };
    fill(fill, held, 0, 5 - __builtin_popcountll(held));
}

// Microseconds, as measured on one core (all classes, or one, against every hand): a board played, and rank by rank
// before the first pair, per hand and per pair of hands, by the number of held cards.
constexpr double kBoardMicroseconds = 12;
// Indexed by the number of held cards, 0 to 5. The first three entries are never read, since
// smaller subsets are skipped.
constexpr double kByRanksMicroseconds[] = {0, 0, 0, 10, 1, 1};
constexpr double kByRanksPerHand[] = {0, 0, 0, 0.5, 0.1, 0.1};
constexpr double kByRanksPerPair[] = {0, 0, 0, 0.03, 0.01, 0.01};

// Rows against every hand without a dead card over the boards holding `held`, rank by rank: cheaper than playing the
// boards for a few rows. Adds the row's counts to `tallies` with `sign`.
void addByRanks(const std::vector<std::vector<std::uint16_t>>& live, BoardType dead, BoardType held, int sign,
                std::vector<ShowdownTally>& tallies, volatile bool& stop)
{
    std::vector<SweepEntry> side1;
    for (std::size_t r = 0; r < live.size(); ++r)
        for (std::uint16_t h : live[r])
            side1.push_back({h, static_cast<std::uint16_t>(r), 1});
    // Side 2 is grouped by class to keep the columns few. The same hands are listed here per
    // class, because each cell also needs its number of pairs that share no card.
    std::vector<std::vector<std::uint16_t>> classes(kHandClassCount);
    std::vector<SweepEntry> side2;
    for (int h = 0; h < kHandCount; ++h) {
        if ((handCards(h).mask & dead) == 0) {
            const int c = handClassOfHand(h);
            classes[static_cast<std::size_t>(c)].push_back(static_cast<std::uint16_t>(h));
            side2.push_back({static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(c), 1});
        }
    }
    const TokenPairCounts counts =
        countTokenPairsByRanks(side1, side2, static_cast<int>(live.size()), kHandClassCount, held, 0, stop);
    const int heldCount = cardCount(held);
    // No hand on either side holds a dead card, so every pair has the same number of boards: C(45,
    // 2) = 990 with three held cards, 44 with four and 1 with five.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 4 - heldCount, 5 - heldCount);
    for (std::size_t r = 0; r < live.size(); ++r) {
        for (std::size_t c = 0; c < classes.size(); ++c) {
            const ShowdownTally tally =
                counts.tallyOf(r * classes.size() + c, pairsSharingNoCard(live[r], classes[c]) * boardsPerPair);
            if (sign > 0)
                tallies[r] += tally;
            else
                tallies[r] -= tally;
        }
    }
}

} // namespace

void addDeadCardBoardsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead,
                                 std::vector<ShowdownTally>& tallies, volatile bool& stop)
{
    const std::vector<int> cards = cardIndicesOf(dead);
    std::vector<std::vector<std::uint16_t>> live;
    double hands1 = 0;
    for (const RangeToken& row : rows) {
        live.push_back(handsOfToken(row, dead));
        hands1 += static_cast<double>(live.back().size());
    }
    const double hands2 = static_cast<double>(binomial(kDeckSize - cardCount(dead), 2));
    EveryHandSweep sweep(dead);
    auto added = std::make_unique<HandCounts>();
    auto takenAway = std::make_unique<HandCounts>();
    for (unsigned subset = 1; subset < (1u << cards.size()); ++subset) {
        // Single dead cards and pairs are counted by addDeadCardsAgainstAll and
        // addDeadPairsAgainstAll; taking them here too would count them twice. Four dead cards
        // leave five subsets: four of three cards and one of four.
        if (__builtin_popcount(subset) < 3)
            continue;
        BoardType held = 0;
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (subset & (1u << k))
                held |= BoardType{1} << cards[k];
        const int heldCount = cardCount(held);
        const double played = kBoardMicroseconds * static_cast<double>(binomial(kDeckSize - heldCount, 5 - heldCount));
        // With three dead cards there are 1,176 opponents, and the boards cost 12 * 1,176 =
        // 14,112. Four hands by ranks cost 10 + 590 + 141 = 741, so ranks win; 1,176 hands would
        // cost about 42,675, so the boards are played.
        if (countsByRanks(held) && kByRanksMicroseconds[heldCount] + kByRanksPerHand[heldCount] * (hands1 + hands2) +
                                           kByRanksPerPair[heldCount] * hands1 * hands2 <
                                       played) {
            addByRanks(live, dead, held, heldCount % 2 == 0 ? 1 : -1, tallies, stop);
            continue;
        }
        // Even and odd subsets fill separate counters, so the sign is applied just once, in the
        // subtraction at the end.
        HandCounts& counts = __builtin_popcount(subset) % 2 == 0 ? *added : *takenAway;
        forEachBoardHolding(held, [&](BoardType board) {
            checkStop(stop);
            sweep.play(board, counts);
        });
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::uint16_t h : live[r]) {
            ShowdownTally part;
            part.total = added->total[h] - takenAway->total[h];
            part.wins1 = added->wins[h] - takenAway->wins[h];
            // notLost includes the wins, so ties are what remains without them. A total of 100
            // with 55 wins and 60 not lost gives 5 ties and 40 wins for side 2. With three dead
            // cards only `takenAway` is filled, so the part is purely a subtraction and has
            // meaning only once added to the row's tally.
            part.ties = (added->notLost[h] - takenAway->notLost[h]) - part.wins1;
            part.wins2 = part.total - part.wins1 - part.ties;
            tallies[r] += part;
        }
    }
}

} // namespace tallyforge
