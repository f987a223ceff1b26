/*
 * Plays two sides' weighted hands against each other board by board and counts, per row and
 * column, the pairs side 1 wins and those it does not lose. The constructor sorts the entries into
 * rows, columns and lookup lists; each call of play then takes out the hands the board blocks,
 * values the rest once per rank pair, and handles the hands that may flush one at a time. Pairs
 * are first counted as products of weights, and those sharing a card are subtracted afterwards.
 * Board results gather in 32-bit cells, which flush empties into 64-bit counts before they can
 * overflow. Lost pairs are not counted: tallyOf derives them from a total the caller supplies.
 */
#include "dead_cards/token_pair_sweep.h"

#include "evaluator/value_sort.h"

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>

namespace tallyforge {

namespace {

constexpr std::uint32_t kGroups = 169;          // rank pairs, low rank * 13 + high rank
// As the largest int32 it fails both the <= and the < test against a row's value, so such a column
// adds nothing.
constexpr std::int32_t kNeverBelow = INT32_MAX; // the value of a column without a hand left

// The first card place of `rank` in an item of `group` (its four suits follow), or -1.
int rankPlace(std::uint32_t group, int rank)
{
    // A rank pair of two equal ranks answers 0 for its rank, so its hands use places 0 to 3 alone.
    const int low = static_cast<int>(group / 13);
    const int high = static_cast<int>(group % 13);
    return rank == low ? 0 : rank == high ? 4 : -1;
}

// For ranks 3 and 9 the group is 3 * 13 + 9 = 48; card 35 has rank 9 and suit 2, so its place is 4
// + 2 = 6.
int cardPlace(std::uint32_t group, int card)
{
    const int place = rankPlace(group, card % 13);
    return place < 0 ? -1 : place + card / 13;
}

// Lists by key (a card, an item, a hand) flattened: `start` holds each key's first place, then the end.
template <typename Value>
void flatten(const std::vector<std::vector<Value>>& lists, std::vector<Value>& values,
             std::vector<std::uint32_t>& start)
{
    // The list of key k ends up at values[start[k]] up to but not including values[start[k + 1]];
    // an empty list gives two equal starts. The extra end pushed last lets the last key be read
    // the same way.
    for (const std::vector<Value>& list : lists) {
        start.push_back(static_cast<std::uint32_t>(values.size()));
        values.insert(values.end(), list.begin(), list.end());
    }
    start.push_back(static_cast<std::uint32_t>(values.size()));
}

} // namespace

// Moves the counts rather than copying them: `other` is left at zero, so taking from it again adds
// nothing twice. Both must have the same number of cells.
void TokenPairCounts::take(TokenPairCounts& other)
{
    for (std::size_t i = 0; i < wins.size(); ++i) {
        wins[i] += other.wins[i];
        notLost[i] += other.notLost[i];
    }
    std::fill(other.wins.begin(), other.wins.end(), 0);
    std::fill(other.notLost.begin(), other.notLost.end(), 0);
}

// With a total of 100, 40 wins and 55 not lost, the ties are 15 and side 2 wins 45. The total must
// cover the same boards and weights as the counts, as a smaller one would wrap the unsigned
// subtraction.
ShowdownTally TokenPairCounts::tallyOf(std::size_t cell, std::uint64_t total) const
{
    ShowdownTally tally;
    tally.total = total;
    tally.wins1 = wins[cell];
    tally.ties = notLost[cell] - wins[cell];
    tally.wins2 = total - notLost[cell];
    return tally;
}

// Fills one side from its entries, `count` being its rows or columns. An item no entry names keeps
// the group kGroups, which marks it as empty and lies past the end of the tables by group.
void TokenPairSweep::buildSide(const std::vector<SweepEntry>& entries, std::uint32_t count, Side& side)
{
    // A row or column is one item: its hands share their ranks.
    side.items.assign(count, Item{kGroups});
    for (const SweepEntry& e : entries) {
        Item& item = side.items[e.group];
        // One value per rank pair stands for a whole row or column in play, and the card places
        // depend on the group, so mixed ranks would give wrong counts; they are refused here.
        if (item.group != kGroups && item.group != static_cast<std::uint32_t>(rankPairOfHand(e.hand)))
            throw std::logic_error("A row or column of a token-pair sweep holds hands of two rank pairs.");
        item = {static_cast<std::uint32_t>(rankPairOfHand(e.hand))};
        const std::uint32_t cards = std::uint32_t{e.group} * kItemCards;
        side.entries.push_back({e.hand, e.group, e.weight,
                                cards + static_cast<std::uint32_t>(cardPlace(item.group, handCards(e.hand).first)),
                                cards + static_cast<std::uint32_t>(cardPlace(item.group, handCards(e.hand).second))});
    }
    // The base weights hold every hand of the side and stay as they are; the working copies made
    // below lose the hands a board takes out and are restored from the base on the next board.
    side.baseWeight.assign(count, 0);
    side.baseCardWeight.assign(std::size_t{count} * kItemCards, 0);
    for (const Entry& e : side.entries) {
        side.baseWeight[e.item] += e.weight;
        // Each hand's weight is added under both of its cards, so the card weights of an item sum
        // to twice its weight.
        side.baseCardWeight[e.firstCard] += e.weight;
        side.baseCardWeight[e.secondCard] += e.weight;
    }
    side.weight = side.baseWeight;
    side.cardWeight = side.baseCardWeight;
}

// The order of the steps matters: the sides come first, then the lists by hand and card, and the
// meetings last, since they read the stamps and the full weights before any board is played.
TokenPairSweep::TokenPairSweep(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                               int columns)
    : columns_(static_cast<std::uint32_t>(columns)),
      wins_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)),
      notLost_(wins_.size()), counts_{std::vector<std::uint64_t>(wins_.size()),
                                      std::vector<std::uint64_t>(wins_.size())}
{
    buildSide(side1, static_cast<std::uint32_t>(rows), sides_[0]);
    buildSide(side2, static_cast<std::uint32_t>(columns), sides_[1]);

    // Each distinct hand gets one position shared by both sides, however many rows and columns
    // hold it, so a hand that plays alone is valued once per board.
    std::vector<int> handPosition(kHandCount, -1);
    for (const Side& side : sides_) {
        for (const Entry& e : side.entries) {
            if (handPosition[e.hand] < 0) {
                handPosition[e.hand] = static_cast<int>(hands_.size());
                hands_.push_back(e.hand);
                handSums_.push_back(cardSumOf(handCards(e.hand).mask));
            }
        }
    }
    std::vector<bool> live(kGroups);
    for (int s = 0; s < 2; ++s) {
        const Side& side = sides_[s];
        std::vector<std::vector<std::uint32_t>> ofCard(kDeckSize);
        std::vector<std::vector<std::uint32_t>> ofHand(hands_.size());
        for (std::uint32_t e = 0; e < side.entries.size(); ++e) {
            const Entry& entry = side.entries[e];
            // An entry is listed under both of its cards, so a board holding both comes across it
            // twice; play uses the stamp to take it out once.
            ofCard[handCards(entry.hand).first].push_back(e);
            ofCard[handCards(entry.hand).second].push_back(e);
            ofHand[static_cast<std::size_t>(handPosition[entry.hand])].push_back(e);
            live[side.items[entry.item].group] = true;
        }
        flatten(ofCard, entriesOfCard_[s], cardStart_[s]);
        flatten(ofHand, entriesOfHand_[s], handStart_[s]);
        stamp_[s].assign(side.entries.size(), ~0u); // no board has taken it out
        sides_[s].changed.assign(side.items.size(), 0);
    }
    for (std::uint32_t g = 0; g < kGroups; ++g) {
        // Keys are kept for all the groups because they are looked up by group number. Adding one
        // to the board's key gives the key of all seven cards in a single addition.
        groupKeys_.push_back(rankKeyOf(static_cast<int>(g / 13)) + rankKeyOf(static_cast<int>(g % 13)));
        if (live[g])
            liveGroups_.push_back(g);
    }
    groupValue_.assign(kGroups, 0);
    value2_.resize(static_cast<std::size_t>(columns));
    weight2_.resize(static_cast<std::size_t>(columns));

    // Every side-1 item meets every side-2 item; the hands on both sides are listed by the pair of items.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<Own>> ownOf;
    // A hand on both sides shares two cards with itself, so the subtraction by cards in
    // meetingWeight removes that pair twice. These lists let it be added back once.
    for (std::size_t p = 0; p < hands_.size(); ++p)
        for (std::uint32_t a = handStart_[0][p]; a < handStart_[0][p + 1]; ++a)
            for (std::uint32_t b = handStart_[1][p]; b < handStart_[1][p + 1]; ++b)
                ownOf[{sides_[0].entries[entriesOfHand_[0][a]].item, sides_[1].entries[entriesOfHand_[1][b]].item}]
                    .push_back({entriesOfHand_[0][a], entriesOfHand_[1][b]});
    for (std::uint32_t i = 0; i < sides_[0].items.size(); ++i) {
        // Pushed for empty rows too, so that row i's meetings always lie between meetingStart_[i]
        // and meetingStart_[i + 1].
        meetingStart_.push_back(static_cast<std::uint32_t>(meetings_.size()));
        const std::uint32_t group1 = sides_[0].items[i].group;
        for (std::uint32_t j = 0; j < sides_[1].items.size(); ++j) {
            const std::uint32_t group2 = sides_[1].items[j].group;
            if (group1 == kGroups || group2 == kGroups)
                continue; // an empty row or column
            // Common places left at -1 end the loop over common ranks in meetingWeight.
            Meeting meeting{j, {-1, -1}, {-1, -1}, 0, 0, 0};
            int common = 0;
            for (int rank : {static_cast<int>(group1 / 13), static_cast<int>(group1 % 13)}) {
                // A row of two equal ranks offers the same rank twice; the second is skipped, or
                // its shared cards would be subtracted twice.
                if (rankPlace(group2, rank) < 0 || (common == 1 && group1 / 13 == group1 % 13))
                    continue;
                meeting.common1[common] = static_cast<std::int8_t>(rankPlace(group1, rank));
                meeting.common2[common] = static_cast<std::int8_t>(rankPlace(group2, rank));
                ++common;
            }
            meeting.ownBegin = static_cast<std::uint32_t>(own_.size());
            const auto own = ownOf.find({i, j});
            if (own != ownOf.end())
                own_.insert(own_.end(), own->second.begin(), own->second.end());
            meeting.ownEnd = static_cast<std::uint32_t>(own_.size());
            // Items of no common rank share no card: their weights' product alone counts them.
            if (common > 0) {
                // The weights are still full here, so this is the number of pairs sharing a card
                // when a board touches neither item. For the six hands of one pair rank on both
                // sides, each of weight 1, it is 36 - 6 = 30.
                meeting.sharedPairs = sides_[0].weight[i] * sides_[1].weight[j] - meetingWeight(i, meeting);
                meetings_.push_back(meeting);
            }
        }
    }
    meetingStart_.push_back(static_cast<std::uint32_t>(meetings_.size()));

    for (int suit = 0; suit < 4; ++suit) {
        // A suit's cards are 13 consecutive bits, suit 0 lowest, in step with card / 13 being the
        // suit.
        const BoardType cards = BoardType{(1u << 13) - 1} << (13 * suit);
        for (std::uint32_t p = 0; p < hands_.size(); ++p) {
            // Hands with two cards of the suit go into both lists: holdingSuit_ serves boards that
            // need one more card for a flush, suitedIn_ those that need two.
            const int held = __builtin_popcountll(handCards(hands_[p]).mask & cards);
            if (held >= 1)
                holdingSuit_[suit].push_back(p);
            if (held == 2)
                suitedIn_[suit].push_back(p);
        }
    }
    // A board adds to a count at most a row's weight times a column's times 24.
    std::vector<std::uint64_t> rowWeights(static_cast<std::size_t>(rows));
    std::vector<std::uint64_t> columnWeights(static_cast<std::size_t>(columns));
    for (const SweepEntry& e : side1)
        rowWeights[e.group] += e.weight;
    for (const SweepEntry& e : side2)
        columnWeights[e.group] += e.weight;
    // For a heaviest row of 6 and column of 16, a board adds at most 24 * 96 = 2304 to a cell, so
    // 1864135 boards fit in 32 bits. The bound relies on play being given weights of at most 24.
    // The inner maximum of 1 avoids dividing by zero when a side has no weight.
    const std::uint64_t most =
        std::max<std::uint64_t>(1, 24 * *std::max_element(rowWeights.begin(), rowWeights.end()) *
                                       *std::max_element(columnWeights.begin(), columnWeights.end()));
    flushEvery_ = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, ((std::uint64_t{1} << 32) - 1) / most));
}

// Also restarts the count of boards, so an early call is harmless and gives the next boards the
// full interval.
void TokenPairSweep::flush()
{
    for (std::size_t i = 0; i < wins_.size(); ++i) {
        counts_.wins[i] += wins_[i];
        counts_.notLost[i] += notLost_[i];
    }
    std::fill(wins_.begin(), wins_.end(), 0);
    std::fill(notLost_.begin(), notLost_.end(), 0);
    boardsToFlush_ = 0;
}

void TokenPairSweep::moveCountsInto(TokenPairCounts& into)
{
    // The boards since the last flush are still in the 32-bit cells and would be missing from
    // `into` without this. Afterwards the sweep stands at zero and can play further boards without
    // being rebuilt.
    flush();
    into.take(counts_);
}

void TokenPairSweep::dropCounts()
{
    // Flushing first clears the 32-bit cells and the board count; the 64-bit counts that received
    // them are then zeroed.
    flush();
    std::fill(counts_.wins.begin(), counts_.wins.end(), 0);
    std::fill(counts_.notLost.begin(), counts_.notLost.end(), 0);
}

// Removes one entry from its item's working weights for the current board. The caller must stamp
// the entry and call this at most once per board, since a second subtraction would wrap the
// unsigned weights.
void TokenPairSweep::takeOut(int sideIndex, std::uint32_t entry)
{
    Side& side = sides_[sideIndex];
    const Entry& e = side.entries[entry];
    // The item is listed once per board, however many hands it loses, and play restores just the
    // listed items.
    if (side.changed[e.item] != board_) {
        side.changed[e.item] = board_;
        side.changedItems.push_back(e.item);
    }
    side.weight[e.item] -= e.weight;
    side.cardWeight[e.firstCard] -= e.weight;
    side.cardWeight[e.secondCard] -= e.weight;
}

// Counts the live pairs of two items that share no card: the product of the weights, less the
// pairs sharing each card, plus the identical hands that were subtracted twice. For one hand of
// weight 1 on both sides this is 1 - 1 - 1 + 1 = 0. The sum may pass below zero on the way, which
// unsigned arithmetic wraps and then undoes.
std::uint32_t TokenPairSweep::meetingWeight(std::uint32_t item1, const Meeting& meeting) const
{
    const Side& side1 = sides_[0];
    const Side& side2 = sides_[1];
    std::uint32_t pairs = side1.weight[item1] * side2.weight[meeting.item2];
    for (int c = 0; c < 2 && meeting.common1[c] >= 0; ++c) {
        const std::uint32_t* weights1 = &side1.cardWeight[item1 * kItemCards + meeting.common1[c]];
        const std::uint32_t* weights2 = &side2.cardWeight[meeting.item2 * kItemCards + meeting.common2[c]];
        for (int suit = 0; suit < 4; ++suit)
            pairs -= weights1[suit] * weights2[suit];
    }
    // Side 1's stamp is enough: play takes a hand out of both sides on the same board, so the two
    // copies are live or gone together.
    for (std::uint32_t o = meeting.ownBegin; o < meeting.ownEnd; ++o)
        if (stamp_[0][own_[o].entry1] != board_)
            pairs += side1.entries[own_[o].entry1].weight * side2.entries[own_[o].entry2].weight;
    return pairs;
}

// A hand alone against the live hands of an item of the other side (none of which is the hand itself).
std::uint32_t TokenPairSweep::handAgainstItem(int handSide, std::uint32_t entry, std::uint32_t item) const
{
    const Entry& e = sides_[handSide].entries[entry];
    const Side& other = sides_[1 - handSide];
    const std::uint32_t group = other.items[item].group;
    // Starts from the item's live weight and subtracts the hands holding either card. No live hand
    // holds both, as the hand itself has been taken out of both sides, so nothing is subtracted
    // twice and nothing needs adding back.
    std::uint32_t pairs = other.weight[item];
    for (int card : {handCards(e.hand).first, handCards(e.hand).second}) {
        const int place = cardPlace(group, card);
        if (place >= 0)
            pairs -= other.cardWeight[item * kItemCards + static_cast<std::uint32_t>(place)];
    }
    return pairs * e.weight;
}

void TokenPairSweep::count(std::uint32_t row, std::uint32_t column, std::uint32_t value1, std::uint32_t value2,
                           std::uint32_t pairs)
{
    // A loss leaves the cell untouched and a tie adds to notLost_ alone; a win adds to both, which
    // is what tallyOf relies on.
    if (value1 < value2)
        return;
    const std::size_t cell = std::size_t{row} * columns_ + column;
    notLost_[cell] += pairs * boardWeight_;
    if (value1 > value2)
        wins_[cell] += pairs * boardWeight_;
}

// Adds one board, `weight` times over. The hands are split into live ones, which make no flush and
// are valued by rank pair, and those in alone_; live against live, live against alone, alone
// against live and alone against alone are then counted in turn, so each pair is met once.
void TokenPairSweep::play(BoardType board, std::uint32_t weight)
{
    // A new number makes all stamps and change marks of earlier boards stale at once, without
    // clearing them.
    ++board_;
    boardWeight_ = weight;
    // The items the last board took hands of get all their hands back.
    for (Side& side : sides_) {
        for (std::uint32_t item : side.changedItems) {
            side.weight[item] = side.baseWeight[item];
            std::copy_n(&side.baseCardWeight[item * kItemCards], kItemCards, &side.cardWeight[item * kItemCards]);
        }
        side.changedItems.clear();
    }
    // The hands holding a board card are out; those that may make a flush play alone.
    for (BoardType rest = board; rest != 0; rest &= rest - 1) {
        const int card = __builtin_ctzll(rest);
        for (int s = 0; s < 2; ++s) {
            for (std::uint32_t k = cardStart_[s][card]; k < cardStart_[s][card + 1]; ++k) {
                const std::uint32_t e = entriesOfCard_[s][k];
                // A hand holding two of the board's cards is reached through both; the stamp keeps
                // its weight from being subtracted twice.
                if (stamp_[s][e] != board_) {
                    stamp_[s][e] = board_;
                    takeOut(s, e);
                }
            }
        }
    }
    const CardSum boardSum = cardSumOf(board);
    alone_.clear();
    const FlushThreat threat = flushThreatOf(board);
    if (threat.suit != 0) {
        // The lowest set bit of the suit's mask, divided by 13, gives the suit's number.
        const int suit = __builtin_ctzll(threat.suit) / 13;
        auto playAlone = [&](std::uint32_t p) {
            // Hands sharing a card with the board were taken out above and cannot be held, so they
            // must be neither subtracted again nor valued.
            if (handCards(hands_[p]).mask & board)
                return;
            for (int s = 0; s < 2; ++s) {
                for (std::uint32_t k = handStart_[s][p]; k < handStart_[s][p + 1]; ++k) {
                    // Taking the hand out of both sides keeps it out of the products by rank pair,
                    // whose value ignores suits, and stamps it so that meetingWeight does not add
                    // it back.
                    stamp_[s][entriesOfHand_[s][k]] = board_;
                    takeOut(s, entriesOfHand_[s][k]);
                }
            }
            // Valued from the full card sums, suits included, unlike the rank pairs below, which
            // use the key alone.
            alone_.push_back({p, handRankOf(boardSum + handSums_[p])});
        };
        // When the board needs no card from the hand every hand plays alone; needing one, those
        // holding the suit; otherwise just those with both cards in it.
        if (threat.cardsNeeded <= 0) {
            for (std::uint32_t p = 0; p < hands_.size(); ++p)
                playAlone(p);
        } else {
            for (std::uint32_t p : threat.cardsNeeded == 1 ? holdingSuit_[suit] : suitedIn_[suit])
                playAlone(p);
        }
    }
    // The value of a rank pair's hands that make no flush; a rank pair the board leaves no hand of is not valued.
    for (std::uint32_t g : liveGroups_)
        groupValue_[g] = 0;
    const Side& side1 = sides_[0];
    const Side& side2 = sides_[1];
    // Values are stored one higher, so 0 means not valued yet, and rows and columns of the same
    // rank pair share one evaluation. The weight is tested first because an empty item's group
    // lies past the end of groupValue_.
    for (const Side* side : {&side1, &side2})
        for (std::size_t i = 0; i < side->items.size(); ++i)
            if (side->weight[i] != 0 && groupValue_[side->items[i].group] == 0)
                groupValue_[side->items[i].group] = handRankOfKey(boardSum.key + groupKeys_[side->items[i].group]) + 1;

    // Each column's value and weight on the board; a column without a hand left is never below a row.
    for (std::uint32_t c = 0; c < columns_; ++c) {
        // The same test keeps an empty column's group from being looked up. The board's weight is
        // multiplied in here once, rather than for each row in the loop below.
        const bool live = side2.weight[c] != 0;
        value2_[c] = live ? static_cast<std::int32_t>(groupValue_[side2.items[c].group] - 1) : kNeverBelow;
        weight2_[c] = side2.weight[c] * boardWeight_;
    }
    const std::uint32_t columns = columns_;
    const std::int32_t* __restrict values2 = value2_.data();
    const std::uint32_t* __restrict weights2 = weight2_.data();
    for (std::uint32_t r = 0; r < side1.items.size(); ++r) {
        // A row whose hands are all blocked or playing alone has no live value; its alone hands
        // are counted in the last loop.
        if (side1.weight[r] == 0)
            continue;
        const auto value1 = static_cast<std::int32_t>(groupValue_[side1.items[r].group] - 1);
        const std::uint32_t weight1 = side1.weight[r];
        std::uint32_t* __restrict wins = &wins_[std::size_t{r} * columns];
        std::uint32_t* __restrict notLost = &notLost_[std::size_t{r} * columns];
        // Counts every pair of live hands as if none shared a card, with no branches and with
        // pointers declared not to overlap, so the loop can run on vectors.
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t pairs = weight1 * weights2[c];
            notLost[c] += values2[c] <= value1 ? pairs : 0;
            wins[c] += values2[c] < value1 ? pairs : 0;
        }
        // Columns sharing a rank with the row: the pairs sharing a card are taken out again.
        for (std::uint32_t m = meetingStart_[r]; m < meetingStart_[r + 1]; ++m) {
            const Meeting& meeting = meetings_[m];
            const std::uint32_t c = meeting.item2;
            // The row loses to this column, so the loop above added nothing and there is nothing
            // to take back.
            if (values2[c] > value1)
                continue;
            // A row and column the board took no hand of share as many pairs as ever.
            const std::uint32_t shared = side1.changed[r] == board_ || side2.changed[c] == board_
                                             ? (weight1 * side2.weight[c] - meetingWeight(r, meeting)) * boardWeight_
                                             : meeting.sharedPairs * boardWeight_;
            notLost[c] -= shared;
            if (values2[c] < value1)
                wins[c] -= shared;
        }
        // The row's live hands against side 2's alone hands. Side 1's alone hands are not in the
        // row's weight any more, so they are not counted here.
        for (const Alone& alone : alone_) {
            if (static_cast<std::uint32_t>(value1) < alone.value)
                continue;
            for (std::uint32_t b = handStart_[1][alone.hand]; b < handStart_[1][alone.hand + 1]; ++b) {
                const std::uint32_t e2 = entriesOfHand_[1][b];
                count(r, side2.entries[e2].item, static_cast<std::uint32_t>(value1), alone.value,
                      handAgainstItem(1, e2, r));
            }
        }
    }
    // Side 1's alone hands, first against the live hands of each column, then against side 2's
    // alone hands.
    for (const Alone& alone1 : alone_) {
        for (std::uint32_t a = handStart_[0][alone1.hand]; a < handStart_[0][alone1.hand + 1]; ++a) {
            const std::uint32_t e1 = entriesOfHand_[0][a];
            const std::uint32_t row = side1.entries[e1].item;
            for (std::uint32_t c = 0; c < columns; ++c)
                if (values2[c] != kNeverBelow && static_cast<std::int32_t>(alone1.value) >= values2[c])
                    count(row, c, alone1.value, static_cast<std::uint32_t>(values2[c]), handAgainstItem(0, e1, c));
            for (const Alone& alone2 : alone_) {
                // Both hands are known exactly here, so a shared card is tested directly; this
                // also rules out a hand meeting itself.
                if (alone1.value < alone2.value ||
                    (handCards(hands_[alone1.hand]).mask & handCards(hands_[alone2.hand]).mask) != 0)
                    continue;
                for (std::uint32_t b = handStart_[1][alone2.hand]; b < handStart_[1][alone2.hand + 1]; ++b) {
                    const Entry& e2 = side2.entries[entriesOfHand_[1][b]];
                    count(row, e2.item, alone1.value, alone2.value, side1.entries[e1].weight * e2.weight);
                }
            }
        }
    }
    // Flushes as soon as one more board could overflow a 32-bit cell. Boards played since then
    // stay in those cells until a flush, moveCountsInto or dropCounts.
    if (++boardsToFlush_ == flushEvery_)
        flush();
}

} // namespace tallyforge
