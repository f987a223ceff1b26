#pragma once
// All showdowns of two weighted hand lists on one five-card board, with one evaluation per hand.
//
// Each hand is evaluated once per board, the hands are sorted by value, and one upward sweep counts for
// every hand of side 1 the side-2 weight below and at its value. Hands sharing a card with the side-1 hand
// are taken out again through per-card counts: the side-2 hands holding card c1 or c2 are those counted at
// c1 plus those counted at c2 minus the hand c1c2 itself. So a board costs one evaluation per hand and a
// linear sweep, instead of two evaluations per pair of hands.

#include "hands.h"
#include "showdown_rank.h"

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
};

// Two multisets of hands: weight = how often the hand is listed on that side (0 = not at all).
struct WeightedHands
{
    std::array<std::uint32_t, kHandCount> weight1{};
    std::array<std::uint32_t, kHandCount> weight2{};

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

// Scratch and hand data of one thread; play() is the per-board hot path.
class ShowdownSweep
{
public:
    explicit ShowdownSweep(const WeightedHands& weights)
    {
        for (std::uint16_t h : weights.support()) {
            const HandCards& cards = handCards(h);
            hands_.push_back({cards.mask, h, cards.first, cards.second, weights.weight1[h], weights.weight2[h]});
        }
        keys_.resize(hands_.size());
        sorted_.resize(hands_.size());
        wins_.resize(hands_.size());
    }

    // Plays every pair (side-1 hand, side-2 hand) that shares no card with the other or with `board`.
    // Returns the showdowns weighted by both hands' weights; onHand(hand, wins, ties, losses) receives the
    // counts of each side-1 hand taken once (against the weighted side 2).
    template <typename OnHand> ShowdownTally play(BoardType board, OnHand&& onHand)
    {
        std::uint32_t side2Total = 0;
        std::memset(side2ByCard_, 0, sizeof side2ByCard_);
        std::uint32_t n = 0;
        for (std::uint32_t i = 0; i < hands_.size(); ++i) {
            const Hand& hand = hands_[i];
            if (hand.mask & board)
                continue;
            keys_[n++] = showdownRank(evaluateSevenCards(board | hand.mask)) << kPositionBits | i;
            side2Total += hand.weight2;
            side2ByCard_[hand.first] += hand.weight2;
            side2ByCard_[hand.second] += hand.weight2;
        }
        sortKeys(n);

        ShowdownTally tally;
        std::uint32_t below = 0;
        std::memset(belowByCard_, 0, sizeof belowByCard_);
        for (std::uint32_t start = 0; start < n;) {
            const std::uint32_t rank = sorted_[start] >> kPositionBits;
            std::uint32_t end = start;
            for (; end < n && (sorted_[end] >> kPositionBits) == rank; ++end) {
                const Hand& hand = hands_[sorted_[end] & kPositionMask];
                wins_[end] = below - belowByCard_[hand.first] - belowByCard_[hand.second];
            }
            for (std::uint32_t k = start; k < end; ++k) {
                const Hand& hand = hands_[sorted_[k] & kPositionMask];
                below += hand.weight2;
                belowByCard_[hand.first] += hand.weight2;
                belowByCard_[hand.second] += hand.weight2;
            }
            for (std::uint32_t k = start; k < end; ++k) {
                const Hand& hand = hands_[sorted_[k] & kPositionMask];
                if (hand.weight1 == 0)
                    continue;
                // The hand itself is counted at both of its cards: add it back once.
                const std::uint32_t notAbove =
                    below - belowByCard_[hand.first] - belowByCard_[hand.second] + hand.weight2;
                const std::uint32_t opponents =
                    side2Total - side2ByCard_[hand.first] - side2ByCard_[hand.second] + hand.weight2;
                const std::uint32_t wins = wins_[k];
                const std::uint32_t ties = notAbove - wins;
                const std::uint32_t losses = opponents - notAbove;
                tally.total += std::uint64_t{hand.weight1} * opponents;
                tally.wins1 += std::uint64_t{hand.weight1} * wins;
                tally.wins2 += std::uint64_t{hand.weight1} * losses;
                tally.ties += std::uint64_t{hand.weight1} * ties;
                onHand(hand.number, wins, ties, losses);
            }
            start = end;
        }
        return tally;
    }

    ShowdownTally play(BoardType board)
    {
        return play(board, [](int, std::uint32_t, std::uint32_t, std::uint32_t) {});
    }

private:
    struct Hand
    {
        BoardType mask;
        std::uint16_t number;
        std::uint8_t first;
        std::uint8_t second;
        std::uint32_t weight1;
        std::uint32_t weight2;
    };

    static constexpr int kPositionBits = 11;
    static constexpr std::uint32_t kPositionMask = (1u << kPositionBits) - 1;
    static constexpr std::uint32_t kShortList = 48;
    static constexpr int kDigitBits = 7;
    static constexpr std::uint32_t kDigitMask = (1u << kDigitBits) - 1;
    static_assert(2 * kDigitBits == kShowdownRankBits, "two counting passes cover the rank");
    static_assert(kHandCount <= (1 << kPositionBits), "positions fit below the rank");

    // Two stable counting passes of 7 bits over the rank part of keys_ into sorted_; short lists (where
    // the passes' fixed cost would dominate) by insertion.
    void sortKeys(std::uint32_t n)
    {
        if (n <= kShortList) {
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t key = keys_[i];
                std::uint32_t j = i;
                for (; j > 0 && sorted_[j - 1] > key; --j)
                    sorted_[j] = sorted_[j - 1];
                sorted_[j] = key;
            }
            return;
        }
        std::uint32_t low[1u << kDigitBits] = {};
        std::uint32_t high[1u << kDigitBits] = {};
        for (std::uint32_t i = 0; i < n; ++i) {
            ++low[(keys_[i] >> kPositionBits) & kDigitMask];
            ++high[keys_[i] >> (kPositionBits + kDigitBits)];
        }
        std::uint32_t lowSum = 0;
        std::uint32_t highSum = 0;
        for (std::uint32_t d = 0; d <= kDigitMask; ++d) {
            const std::uint32_t l = low[d];
            const std::uint32_t h = high[d];
            low[d] = lowSum;
            high[d] = highSum;
            lowSum += l;
            highSum += h;
        }
        for (std::uint32_t i = 0; i < n; ++i)
            sorted_[low[(keys_[i] >> kPositionBits) & kDigitMask]++] = keys_[i];
        for (std::uint32_t i = 0; i < n; ++i)
            keys_[high[sorted_[i] >> (kPositionBits + kDigitBits)]++] = sorted_[i];
        keys_.swap(sorted_);
    }

    std::vector<Hand> hands_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> sorted_;
    std::vector<std::uint32_t> wins_;
    std::uint32_t side2ByCard_[kDeckSize];
    std::uint32_t belowByCard_[kDeckSize];
};

} // namespace tallyforge
