/*
 * Turns the counts of an enumeration run over suit renamings into counts for each single hand, and
 * adds these up for a token. A hand is listed when its weight is not zero; its own count is the
 * mean over its images, and both are stored by hand number. Sums for a token then read only the
 * stored vectors, so no board is played again.
 */
#include "hand_tallies.h"

namespace tallyforge {

namespace {

std::vector<HandTally> ownCounts(const std::vector<HandTally>& counted, const std::vector<bool>& listed,
                                 const std::vector<SuitPermutation>& symmetries)
{
    std::vector<HandTally> own(kHandCount);
    const auto renamings = static_cast<std::uint64_t>(symmetries.size());
    for (int h = 0; h < kHandCount; ++h) {
        // An unlisted hand keeps a zero tally, so the vector still covers every hand number and
        // can be indexed directly.
        if (!listed[static_cast<std::size_t>(h)])
            continue;
        HandTally sum;
        for (const SuitPermutation& renaming : symmetries) {
            // The renamings keep each side's weights: a listed hand's image is listed.
            const HandTally& image = counted[static_cast<std::size_t>(
                handNumberOfMask(permuteSuits(handCards(h).mask, renaming)))];
            sum.wins += image.wins;
            sum.ties += image.ties;
            sum.losses += image.losses;
        }
        // The divisor is the number of renamings, so there must be at least one. With two
        // renamings whose images hold 30 and 10 wins, the hand gets 20; a hand that maps to itself
        // is added twice and halved again.
        own[static_cast<std::size_t>(h)] = {sum.wins / renamings, sum.ties / renamings, sum.losses / renamings};
    }
    return own;
}

} // namespace

HandTallies handTalliesOf(const ShowdownEnumeration& enumeration, const ShowdownEnumerationResult& result,
                          BoardType excluded)
{
    HandTallies hands;
    hands.excluded = excluded;
    hands.listed1.resize(kHandCount);
    hands.listed2.resize(kHandCount);
    for (std::size_t h = 0; h < kHandCount; ++h) {
        hands.listed1[h] = enumeration.weights.weight1[h] != 0;
        hands.listed2[h] = enumeration.weights.weight2[h] != 0;
    }
    hands.side1 = ownCounts(result.perHand, hands.listed1, enumeration.symmetries);
    hands.side2 = ownCounts(result.perHand2, hands.listed2, enumeration.symmetries);
    return hands;
}

std::optional<ShowdownTally> tokenAgainstOtherSide(const HandTallies& hands, int side, const RangeToken& token)
{
    const std::vector<HandTally>& counts = side == 1 ? hands.side1 : hands.side2;
    const std::vector<bool>& listed = side == 1 ? hands.listed1 : hands.listed2;
    HandTally sum;
    for (std::uint16_t h : handsOfToken(token, hands.excluded)) {
        // One unlisted hand refuses the whole token, as its zero tally would pass for a real
        // count. A token without hands gives a zero tally, not nullopt.
        if (!listed[h])
            return std::nullopt;
        sum.wins += counts[h].wins;
        sum.ties += counts[h].ties;
        sum.losses += counts[h].losses;
    }
    ShowdownTally tally;
    tally.total = sum.total();
    tally.ties = sum.ties;
    // Side-2 hands are counted from their own view, so they swap here: 7 wins and 3 losses become
    // wins1 = 3 and wins2 = 7.
    tally.wins1 = side == 1 ? sum.wins : sum.losses;
    tally.wins2 = side == 1 ? sum.losses : sum.wins;
    return tally;
}

} // namespace tallyforge
