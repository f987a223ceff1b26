/*
 * Works out, one dead card at a time, how the rows' live hands fare against every live opponent
 * over the boards holding that card, and takes the result from the caller's tallies. Most of it is
 * table reads: all opponents, less those holding another dead card. An opponent made of two other
 * dead cards is then removed twice, so a helper adds such hands back from a second table, by
 * playing single pairs or by a rank count, depending on how many pairs are left.
 */
#include "against_every_hand/dead_card_against_all.h"

#include "against_every_hand/board_card_table.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "dead_cards/hand_pair_boards.h"
#include "preflop/table_tallies.h"
#include "dead_cards/token_pairs_by_ranks.h"

namespace tallyforge {

namespace {

// Below this many pairs of hands that meet, pair by pair is quicker than rank by rank (about 90 and 1,000
// microseconds before the first pair).
constexpr std::uint64_t kPairsPlayedOneByOne = 12;

// Adds to tallies[r] each row's showdowns against `opponents` (hands of two dead cards) over the boards holding
// `card`, from its hands without a dead card: a class's from the dead-suit table less its hands holding another dead
// card, a combination's played.
void addAgainstDeadHands(const std::vector<RangeToken>& rows, BoardType dead, int card,
                         const std::vector<std::uint16_t>& opponents, std::vector<ShowdownTally>& tallies,
                         volatile bool& stop)
{
    const BoardType held = BoardType{1} << card;
    mapInDeadCardTables(card, rows.size() * opponents.size());
    std::vector<SweepEntry> side1;
    std::vector<std::vector<std::uint16_t>> played(rows.size());
    std::vector<int> signs(rows.size(), 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RangeToken& row = rows[r];
        if (row.kind == RangeToken::Kind::Class) {
            for (std::uint16_t opponent : opponents)
                tallies[r] += deadCardClassAgainstHand(row.handClass, opponent, card);
            // The table counts the class with its dead-card hands included, so what is played for
            // a class row is a correction and gets subtracted. Hands holding `card` itself are
            // left out of it, because that card is already on the board.
            signs[r] = -1;
            for (const SignedHand& h : signedHandsOf(row, dead))
                if ((handCards(h.hand).mask & held) == 0)
                    played[r].push_back(h.hand);
        } else {
            played[r] = handsOfToken(row, dead);
        }
        for (std::uint16_t h : played[r])
            side1.push_back({h, static_cast<std::uint16_t>(r), 1});
    }
    std::vector<SweepEntry> side2;
    std::uint64_t pairs = 0;
    for (std::size_t c = 0; c < opponents.size(); ++c) {
        side2.push_back({opponents[c], static_cast<std::uint16_t>(c), 1});
        for (const std::vector<std::uint16_t>& hands : played)
            pairs += pairsSharingNoCard(hands, {opponents[c]});
    }
    // Leaving here loses nothing: class rows received their table counts in the loop above, and
    // only pairs that share a card remain.
    if (pairs == 0)
        return;
    auto add = [&](std::size_t r, const ShowdownTally& tally) {
        if (signs[r] > 0)
            tallies[r] += tally;
        else
            tallies[r] -= tally;
    };
    if (pairs <= kPairsPlayedOneByOne) {
        const HeldCards heldCards(held);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::uint16_t h : played[r]) {
                for (std::uint16_t opponent : opponents) {
                    // A class's played hands hold dead cards, and so do the opponents, so the two
                    // can overlap. Such a pair cannot be dealt and must add nothing.
                    if ((handCards(h).mask & handCards(opponent).mask) == 0) {
                        checkStop(stop);
                        add(r, handPairOverBoardsHolding(h, opponent, heldCards));
                    }
                }
            }
        }
        return;
    }
    const auto columns = static_cast<int>(opponents.size());
    const TokenPairCounts counts =
        countTokenPairsByRanks(side1, side2, static_cast<int>(rows.size()), columns, held, 0, stop);
    // Two hands and the held card use five cards, so each pair meets on C(47, 4) = 178,365 boards.
    // Two pairs in one cell make 356,730 showdowns.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 5, 4);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < opponents.size(); ++c)
            add(r, counts.tallyOf(r * opponents.size() + c,
                                  pairsSharingNoCard(played[r], {opponents[c]}) * boardsPerPair));
}

} // namespace

void addDeadCardsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies,
                            volatile bool& stop)
{
    // These hands do not depend on which dead card is on the board, so they are listed once and
    // reused for each.
    std::vector<std::vector<std::uint16_t>> live;
    for (const RangeToken& row : rows)
        live.push_back(handsOfToken(row, dead));
    const std::vector<int> deadCards = cardIndicesOf(dead);
    for (int card : deadCards) {
        checkStop(stop);
        std::vector<int> others;
        for (int other : deadCards)
            if (other != card)
                others.push_back(other);
        // Against every hand, less those holding each other dead card.
        const BoardCardKey every = boardCardKey(card, -1);
        std::vector<BoardCardKey> holding;
        for (int other : others)
            holding.push_back(boardCardKey(card, other));
        // Gathered apart from `tallies` because the whole part is subtracted at the end, which
        // turns every sign inside it around.
        std::vector<ShowdownTally> parts(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::uint16_t h : live[r]) {
                parts[r] += boardCardTally(h, every);
                // An opponent holding one other dead card ends at 1 - 1 = 0. One made of two
                // others is hit by both keys and ends at 1 - 2 = -1, which the step below brings
                // back to 0.
                for (const BoardCardKey& key : holding)
                    parts[r] -= boardCardTally(h, key);
            }
        }
        // Plus the hands that are two of the others.
        std::vector<std::uint16_t> deadHands;
        // Three dead cards leave two others and one such hand; four leave three others and three
        // hands. With one or two dead cards the list stays empty.
        for (std::size_t i = 0; i < others.size(); ++i)
            for (std::size_t j = i + 1; j < others.size(); ++j)
                deadHands.push_back(static_cast<std::uint16_t>(handNumber(others[i], others[j])));
        if (!deadHands.empty())
            addAgainstDeadHands(rows, dead, card, deadHands, parts, stop);
        for (std::size_t r = 0; r < rows.size(); ++r)
            tallies[r] -= parts[r];
    }
}

} // namespace tallyforge
