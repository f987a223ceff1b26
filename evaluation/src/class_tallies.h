#pragma once
// Preflop counts of each hand class against a set of opponent classes with two or more dead cards, kept between
// requests per dead cards and opponent classes. No table holds them, so boards must be played for them; but a
// view asks again and again with the same dead cards, and the next request reads the classes it needs and plays
// only those no earlier request counted. A count is a sum over the opponent classes, so one kept for other
// opponents serves too: only the opponent classes it lacks are played and added, those it has beyond are played
// and taken away.
//
// Layout: one entry (about 5.5 KB) per dead-card set and opponent classes, holding a tally for each of the 169
// classes and which are known; the most recent entries are kept, up to a budget.
//
// With two or three dead cards, the boards holding two or more of them are the same few for every class, and
// the opponents' hands cost the most of playing them. So once a second request counts against the same
// opponents, those boards are played once for every hand, and each hand's count is kept (about 42 KB an entry):
// a class added after that reads the sum of its hands.

#include "hand_class.h"
#include "hands.h"
#include "showdown.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace tallyforge {

struct ClassTallyKey
{
    BoardType dead = 0;
    std::vector<std::uint8_t> opponents; // class indices, ascending, repeated as often as listed

    bool operator==(const ClassTallyKey& other) const { return dead == other.dead && opponents == other.opponents; }
};

// Counts seen from each class (wins1 its wins): its hands and the opponents' that hold no dead card, over the
// boards that hold none.
struct ClassTallies
{
    std::array<ShowdownTally, kHandClassCount> tally{};
    std::bitset<kHandClassCount> known;
};

struct KeptClassTallies
{
    ClassTallyKey key;
    ClassTallies tallies;
};

// Every entry kept for the dead cards `dead`, the most recent first.
std::vector<KeptClassTallies> findClassTallies(BoardType dead);

// Adds the known tallies of `found` to those kept under `key`; the entry becomes the most recent.
void keepClassTallies(const ClassTallyKey& key, const ClassTallies& found);

// By hand number, the signed counts over the boards holding two or more of the dead cards (those holding two
// added, those holding three taken away) of each hand without a dead card against the opponents. Exact only summed
// over a class's hands without a dead card.
using HandTallies = std::vector<ShowdownTally>;

// The hand tallies kept under `key`, or null.
std::shared_ptr<const HandTallies> findHandTallies(const ClassTallyKey& key);

void keepHandTallies(const ClassTallyKey& key, std::shared_ptr<const HandTallies> tallies);

} // namespace tallyforge
