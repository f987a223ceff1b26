#pragma once
// All showdowns of two weighted hand lists on one five-card board, with one evaluation per hand.
//
// Each hand is evaluated once per board, the hands are sorted by value, and one upward sweep counts for
// every hand of side 1 the side-2 weight below and at its value. Hands sharing a card with the side-1 hand
// are taken out again through per-card counts: the side-2 hands holding card c1 or c2 are those counted at
// c1 plus those counted at c2 minus the hand c1c2 itself. So a board costs one evaluation per hand and a
// linear sweep, instead of two evaluations per pair of hands.

#include "evaluator/evaluator.h"
#include "boards/hands.h"
#include "evaluator/value_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tallyforge {

// Showdowns of side 1 against side 2: all, won by side 1, won by side 2, tied.
struct ShowdownTally
{
    std::uint64_t total = 0;
    std::uint64_t wins1 = 0;
    std::uint64_t wins2 = 0;
    std::uint64_t ties = 0;

    ShowdownTally& operator+=(const ShowdownTally& other)
    {
        total += other.total;
        wins1 += other.wins1;
        wins2 += other.wins2;
        ties += other.ties;
        return *this;
    }

    // Unsigned counts: a difference on the way wraps, and a sum of differences comes out exact.
    ShowdownTally& operator-=(const ShowdownTally& other)
    {
        total -= other.total;
        wins1 -= other.wins1;
        wins2 -= other.wins2;
        ties -= other.ties;
        return *this;
    }
};

// Two multisets of hands: weight = how often the hand is listed on that side (0 = not at all). A negative
// weight takes hands away, for counts formed as differences; the tallies then wrap modulo 2^64 and come
// out exact once the differences are summed.
struct WeightedHands
{
    std::array<std::int32_t, kHandCount> weight1{};
    std::array<std::int32_t, kHandCount> weight2{};

    // The hands with a weight on either side, ascending.
    std::vector<std::uint16_t> support() const
    {
        std::vector<std::uint16_t> hands;
        for (int h = 0; h < kHandCount; ++h)
            if (weight1[h] != 0 || weight2[h] != 0)
                hands.push_back(static_cast<std::uint16_t>(h));
        return hands;
    }
};

// Scratch and hand data of one thread (on cache lines of its own); play() is the per-board hot path.
//
// Hands are kept grouped by their two ranks. A hand that cannot make a flush on the board has a value
// that depends on its ranks only, so such hands are evaluated once per rank pair (at most 91 evaluations
// and a sort of at most 91 values instead of one per hand); only hands holding enough cards of the board's
// three- or four-card suit are evaluated one by one. This halves the work of a board.
class alignas(64) ShowdownSweep
{
public:
    explicit ShowdownSweep(const WeightedHands& weights)
    {
        std::vector<std::uint16_t> byRanks = weights.support();
        auto rankPair = [](std::uint16_t h) {
            const int a = handCards(h).first % 13;
            const int b = handCards(h).second % 13;
            return std::min(a, b) * 13 + std::max(a, b);
        };
        std::stable_sort(byRanks.begin(), byRanks.end(),
                         [&](std::uint16_t a, std::uint16_t b) { return rankPair(a) < rankPair(b); });
        for (std::uint16_t h : byRanks) {
            const HandCards& cards = handCards(h);
            if (hands_.empty() || rankPair(hands_.back().number) != rankPair(h))
                groupStarts_.push_back(static_cast<std::uint16_t>(hands_.size()));
            hands_.push_back({kCardSums[cards.first] + kCardSums[cards.second], h, cards.first, cards.second,
                              static_cast<std::uint32_t>(weights.weight1[h]),
                              static_cast<std::uint32_t>(weights.weight2[h])});
        }
        groupStarts_.push_back(static_cast<std::uint16_t>(hands_.size()));
        const std::size_t groups = groupStarts_.size() - 1;
        std::vector<std::uint32_t> groupRanks(groups);
        for (std::size_t g = 0; g < groups; ++g) {
            side2Starts_.push_back(static_cast<std::uint32_t>(side2_.size()));
            for (std::uint32_t i = groupStarts_[g]; i < groupStarts_[g + 1]; ++i) {
                groupOf_.push_back(static_cast<std::uint16_t>(g));
                groupRanks[g] = 1u << (hands_[i].first % 13) | 1u << (hands_[i].second % 13);
                if (hands_[i].weight1 != 0)
                    side1_.push_back(i);
                if (hands_[i].weight2 != 0)
                    side2_.push_back(i);
            }
            if (side2_.size() > side2Starts_.back())
                side2Groups_.push_back(static_cast<std::uint16_t>(g));
        }
        side2Starts_.push_back(static_cast<std::uint32_t>(side2_.size()));
        pairwise_ = side1_.size() * side2_.size() <= kPairwiseLimit;
        if (pairwise_) {
            disjointGroups_.resize(groups * groups);
            for (std::size_t a = 0; a < groups; ++a)
                for (std::size_t b = 0; b < groups; ++b)
                    disjointGroups_[a * groups + b] = (groupRanks[a] & groupRanks[b]) == 0;
            groupRank_.resize(groups);
            groupWeight2_.resize(groups);
        }
        ranks_.resize(hands_.size());
        aloneSide2_.resize(hands_.size());
        const std::size_t items = hands_.size() + groupStarts_.size();
        keys_.resize(items);
        sorted_.resize(items);
        wins_.resize(hands_.size());
        winsBoth_.resize(hands_.size());
        states_.resize(hands_.size());
    }

    // Plays every pair (side-1 hand, side-2 hand) that shares no card with the other or with `board`.
    // Returns the showdowns weighted by both hands' weights; onHand(hand, wins, ties, losses) receives the
    // counts of each side-1 hand taken once (against the weighted side 2).
    template <typename OnHand> ShowdownTally play(BoardType board, OnHand&& onHand)
    {
        if (pairwise_)
            return playPairwise(board, onHand);
        return sweep<false>(board, onHand);
    }

    ShowdownTally play(BoardType board)
    {
        return play(board, [](int, std::int32_t, std::int32_t, std::int32_t) {});
    }

    // Every hand either side lists that shares no card with `board`, taken once against side 1 and once against
    // side 2, seen from the hand: onHand(hand, wins, ties), each two counts in one, against side 1 in the low 32 bits
    // and side 2 in the high (both sides counted at the cost of one). What an edit of either side later takes from
    // them; the losses follow from the count of the pairs, which the caller knows, and so does the tally, so neither
    // is counted here. The weights must be at least 0, and each side's below 2^32 in all.
    template <typename OnHand> void playEveryHand(BoardType board, OnHand&& onHand) { sweep<true>(board, onHand); }

private:
    template <bool kEveryHand, typename OnHand> ShowdownTally sweep(BoardType board, OnHand& onHand)
    {
        const FlushThreat flush = flushThreatOf(board);

        const CardSum boardSum = cardSumOf(board);
        std::uint32_t side2Total = 0;
        if constexpr (!kEveryHand)
            std::memset(side2ByCard_, 0, sizeof side2ByCard_);
        std::uint32_t n = 0;
        const auto groupCount = static_cast<std::uint32_t>(groupStarts_.size() - 1);
        for (std::uint32_t i = 0; i < hands_.size(); ++i) {
            const Hand& hand = hands_[i];
            if (hand.sum.cards & board) {
                states_[i] = kOff;
                continue;
            }
            if constexpr (!kEveryHand) {
                side2Total += hand.weight2;
                side2ByCard_[hand.first] += hand.weight2;
                side2ByCard_[hand.second] += hand.weight2;
            }
            if (flush.reaches(hand.sum.cards)) {
                states_[i] = kAlone;
                keys_[n++] = itemKey(boardSum + hand.sum, groupCount + i);
            } else {
                states_[i] = kInGroup;
            }
        }
        for (std::uint32_t g = 0; g < groupCount; ++g) {
            for (std::uint32_t i = groupStarts_[g]; i < groupStarts_[g + 1]; ++i) {
                if (states_[i] == kInGroup) {
                    keys_[n++] = itemKey(boardSum + hands_[i].sum, g);
                    break;
                }
            }
        }
        sortItemKeys(keys_, sorted_, n);

        // Calls visit(position) for each hand of an item: a group's hands valued by their ranks, or one hand.
        auto forHandsOf = [&](std::uint32_t key, auto&& visit) {
            const std::uint32_t item = key & kItemMask;
            if (item >= groupCount) {
                visit(item - groupCount);
                return;
            }
            for (std::uint32_t i = groupStarts_[item]; i < groupStarts_[item + 1]; ++i)
                if (states_[i] == kInGroup)
                    visit(i);
        };

        ShowdownTally tally;
        std::uint32_t below = 0;
        std::memset(belowByCard_, 0, sizeof belowByCard_);
        // Every hand: both sides' weights in one number, side 1 in the low 32 bits (a lane never goes below 0, so
        // none borrows from the other).
        const auto bothWeights = [](const Hand& hand) { return hand.weight1 | std::uint64_t{hand.weight2} << 32; };
        std::uint64_t belowBoth = 0;
        if constexpr (kEveryHand)
            std::memset(belowBothByCard_, 0, sizeof belowBothByCard_);
        for (std::uint32_t start = 0; start < n;) {
            const std::uint32_t rank = sorted_[start] >> kItemBits;
            std::uint32_t end = start;
            for (; end < n && (sorted_[end] >> kItemBits) == rank; ++end) {
                forHandsOf(sorted_[end], [&](std::uint32_t i) {
                    const Hand& hand = hands_[i];
                    if constexpr (kEveryHand)
                        winsBoth_[i] = belowBoth - belowBothByCard_[hand.first] - belowBothByCard_[hand.second];
                    else
                        wins_[i] = below - belowByCard_[hand.first] - belowByCard_[hand.second];
                });
            }
            for (std::uint32_t k = start; k < end; ++k) {
                forHandsOf(sorted_[k], [&](std::uint32_t i) {
                    const Hand& hand = hands_[i];
                    if constexpr (kEveryHand) {
                        const std::uint64_t weights = bothWeights(hand);
                        belowBoth += weights;
                        belowBothByCard_[hand.first] += weights;
                        belowBothByCard_[hand.second] += weights;
                    } else {
                        below += hand.weight2;
                        belowByCard_[hand.first] += hand.weight2;
                        belowByCard_[hand.second] += hand.weight2;
                    }
                });
            }
            for (std::uint32_t k = start; k < end; ++k) {
                forHandsOf(sorted_[k], [&](std::uint32_t i) {
                    const Hand& hand = hands_[i];
                    // The hand itself is counted at both of its cards: add it back once.
                    if constexpr (kEveryHand) {
                        const std::uint64_t notAbove = belowBoth - belowBothByCard_[hand.first] -
                                                       belowBothByCard_[hand.second] + bothWeights(hand);
                        onHand(hand.number, winsBoth_[i], notAbove - winsBoth_[i]);
                    } else {
                        if (hand.weight1 == 0)
                            return;
                        const std::uint32_t notAbove =
                            below - belowByCard_[hand.first] - belowByCard_[hand.second] + hand.weight2;
                        const std::uint32_t opponents =
                            side2Total - side2ByCard_[hand.first] - side2ByCard_[hand.second] + hand.weight2;
                        // Counted modulo 2^32; as signed numbers they are the (possibly negative) weight sums.
                        const auto wins = static_cast<std::int32_t>(wins_[i]);
                        const auto ties = static_cast<std::int32_t>(notAbove - wins_[i]);
                        const auto losses = static_cast<std::int32_t>(opponents - notAbove);
                        const auto weight = static_cast<std::int64_t>(static_cast<std::int32_t>(hand.weight1));
                        tally.total += static_cast<std::uint64_t>(weight * static_cast<std::int32_t>(opponents));
                        tally.wins1 += static_cast<std::uint64_t>(weight * wins);
                        tally.wins2 += static_cast<std::uint64_t>(weight * losses);
                        tally.ties += static_cast<std::uint64_t>(weight * ties);
                        onHand(hand.number, wins, ties, losses);
                    }
                });
            }
            start = end;
        }
        return tally;
    }

    // Few pairs of hands (a class against a class): pairs compared directly instead of sorted. The hands of a
    // rank-pair group that can make no flush share one rank, and two groups without a common rank hold no common
    // card, so such a side-2 group counts as a whole against a side-1 hand: a class pair like AA against KK costs
    // a few operations per hand on most boards.
    template <typename OnHand> ShowdownTally playPairwise(BoardType board, OnHand& onHand)
    {
        const CardSum boardSum = cardSumOf(board);
        const FlushThreat flush = flushThreatOf(board);
        const std::size_t groups = groupStarts_.size() - 1;
        std::uint32_t aloneCount = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            groupRank_[g] = kOffBoard; // the rank of the group's hands that make no flush
            groupWeight2_[g] = 0;
            for (std::uint32_t i = groupStarts_[g]; i < groupStarts_[g + 1]; ++i) {
                const Hand& hand = hands_[i];
                if ((hand.sum.cards & board) != 0) {
                    ranks_[i] = kOffBoard;
                } else if (flush.reaches(hand.sum.cards)) {
                    ranks_[i] = handRankOf(boardSum + hand.sum);
                    if (hand.weight2 != 0)
                        aloneSide2_[aloneCount++] = i;
                } else {
                    if (groupRank_[g] == kOffBoard)
                        groupRank_[g] = handRankOf(boardSum + hand.sum);
                    ranks_[i] = groupRank_[g];
                    groupWeight2_[g] += hand.weight2;
                }
            }
        }
        ShowdownTally tally;
        for (const std::uint32_t i : side1_) {
            const std::uint32_t rank = ranks_[i];
            if (rank == kOffBoard)
                continue;
            const Hand& hand = hands_[i];
            std::uint32_t wins = 0;
            std::uint32_t ties = 0;
            std::uint32_t opponents = 0;
            auto meet = [&](std::uint32_t otherRank, std::uint32_t weight) {
                opponents += weight;
                wins += rank > otherRank ? weight : 0;
                ties += rank == otherRank ? weight : 0;
            };
            const std::uint8_t* disjoint = &disjointGroups_[groupOf_[i] * groups];
            for (const std::uint16_t g : side2Groups_) {
                if (disjoint[g] != 0) {
                    if (groupWeight2_[g] != 0)
                        meet(groupRank_[g], groupWeight2_[g]);
                    continue;
                }
                for (std::uint32_t j = side2Starts_[g]; j < side2Starts_[g + 1]; ++j) {
                    const std::uint32_t other = side2_[j];
                    if (ranks_[other] != kOffBoard && (hands_[other].sum.cards & hand.sum.cards) == 0)
                        meet(ranks_[other], hands_[other].weight2);
                }
            }
            // The hands of disjoint groups that may hold a flush were left out of their group's count.
            for (std::uint32_t k = 0; k < aloneCount; ++k)
                if (disjoint[groupOf_[aloneSide2_[k]]] != 0)
                    meet(ranks_[aloneSide2_[k]], hands_[aloneSide2_[k]].weight2);
            // Counted modulo 2^32; as signed numbers they are the (possibly negative) weight sums.
            const auto losses = static_cast<std::int32_t>(opponents - wins - ties);
            const auto weight = static_cast<std::int64_t>(static_cast<std::int32_t>(hand.weight1));
            tally.total += static_cast<std::uint64_t>(weight * static_cast<std::int32_t>(opponents));
            tally.wins1 += static_cast<std::uint64_t>(weight * static_cast<std::int32_t>(wins));
            tally.wins2 += static_cast<std::uint64_t>(weight * losses);
            tally.ties += static_cast<std::uint64_t>(weight * static_cast<std::int32_t>(ties));
            onHand(hand.number, static_cast<std::int32_t>(wins), static_cast<std::int32_t>(ties), losses);
        }
        return tally;
    }

    struct Hand
    {
        CardSum sum; // the two cards, added to the board's sum once per board
        std::uint16_t number;
        std::uint8_t first;
        std::uint8_t second;
        std::uint32_t weight1; // the signed weights, wrapping
        std::uint32_t weight2;
    };

    enum State : std::uint8_t { kOff, kInGroup, kAlone };

    static constexpr std::size_t kPairwiseLimit = 64;
    static constexpr std::uint32_t kOffBoard = ~0u;
    std::vector<Hand> hands_;                // grouped by rank pair
    std::vector<std::uint16_t> groupStarts_; // first position of each rank-pair group, then the end
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> sorted_;
    std::vector<std::uint32_t> wins_;
    std::vector<std::uint64_t> winsBoth_; // against both sides at once, when every hand is counted
    std::vector<State> states_;
    std::vector<std::uint32_t> side1_;         // positions of the hands with a weight on side 1
    std::vector<std::uint32_t> side2_;         // and on side 2, by group
    std::vector<std::uint32_t> side2Starts_;   // first of each group in side2_, then the end
    std::vector<std::uint16_t> side2Groups_;   // the groups with side-2 hands
    std::vector<std::uint16_t> groupOf_;       // by position
    std::vector<std::uint8_t> disjointGroups_; // [a * groups + b]: no rank in common
    std::vector<std::uint32_t> groupRank_;
    std::vector<std::uint32_t> groupWeight2_; // side-2 weight of the group's hands valued by the group rank
    std::vector<std::uint32_t> ranks_;
    std::vector<std::uint32_t> aloneSide2_; // side-2 hands valued alone on this board: they may hold a flush
    bool pairwise_ = false;
    std::uint32_t side2ByCard_[kDeckSize];
    std::uint32_t belowByCard_[kDeckSize];
    std::uint64_t belowBothByCard_[kDeckSize];
};

} // namespace tallyforge
