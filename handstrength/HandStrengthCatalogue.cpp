/*
 * Turns hand-strength keys into display text. The rows pair a required and an excluded mask with a
 * label, and buildCatalogue loads them into one map that lives as long as the process.
 * getHandStrengthLabel tries the key's own name first, then the exact row, then "Other", and last
 * a text joined from single-bit rows. A row is found only when both masks match bit for bit, so a
 * key built elsewhere gets its own label only if a row here has the same two masks.
 */
#include "handstrength/HandStrengthCatalogue.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthRelations.h"

#include <vector>

using handstrength::flagBits;

namespace {

// The same draw bits may stand with D and with 0. These are two different keys and their labels
// can differ: {26, 31, 54} reads "To Nutflush" with D and "Nutflushdraw" with 0.
constexpr std::uint64_t D = handstrength::kMadeWithHoleCards;

// One catalogue line before it becomes a map entry. The label points to a string literal, which
// buildCatalogue copies into a std::string.
struct Row
{
    std::uint64_t required;
    std::uint64_t excluded;
    const char* label;
};

// Entry i belongs to bit 31 + i, so the order is fixed by the bits: 31 is "To Nutflush" and 35 is
// "To 5th Nutflush".
const char* const kFlushDrawGrades[] = {"To Nutflush", "To 2nd Nutflush", "To 3rd Nutflush", "To 4th Nutflush",
                                        "To 5th Nutflush"};
const char* const kNutFlushDraws[] = {"Nutflushdraw", "2nd Nutflushdraw", "3rd Nutflushdraw", "4th Nutflushdraw",
                                      "5th Nutflushdraw"};
// Entry i belongs to bit 36 + i. The single-bit rows for 36 to 39 near the end of catalogueRows
// word the same four shapes differently, so keep both in step.
const char* const kBackdoorShapes[] = {"2 OESD, 2 Gutshotdraw", "1 OESD, 2 Gutshotdraw", "4 Gutshotdraw",
                                       "2 Gutshotdraw"};
// Entry i belongs to bit 9 + i; callers pass a count of 3 to stop at bit 11 or 5 to reach bit 13.
const char* const kTopOnes[] = {"Top One", "2nd Top One", "3rd Top One", "4th Top One", "5th Top One"};

// For each grade bit 31..35 (flush draws) or 36..39 (backdoor straight shapes): base plus that bit.
void addGraded(std::vector<Row>& rows, std::uint64_t base, std::uint64_t excluded, int firstBit,
               const char* const* labels, int count)
{
    // The caller must keep count within the length of labels. With base {26, 54} and firstBit 31,
    // i = 2 adds the row {26, 33, 54}.
    for (int i = 0; i < count; ++i)
        rows.push_back({base | flagBits({firstBit + i}), excluded, labels[i]});
}

// The map sorts the rows itself, so their order here matters only between rows with equal masks,
// such as the two for {46} with D: the earlier one is kept.
std::vector<Row> catalogueRows()
{
    std::vector<Row> r;
    // Bit 50 is kCustomSumMarker, so this row gives customSumMarkerKey() its label.
    r.push_back({flagBits({50}), 0, "Custom Sum"});
    const char* categories[] = {"Highcard", "Pair",      "Twopair",        "Three of a Kind", "Straight",
                                "Flush",    "Full House", "Four of a Kind", "Straightflush"};
    // The bits run against the list: bit 8 takes categories[0], "Highcard", and bit 0 takes
    // categories[8], "Straightflush". A lower bit is the stronger hand.
    for (int bit = 8; bit >= 0; --bit)
        r.push_back({flagBits({bit}), 0, categories[8 - bit]});

    r.push_back({flagBits({29}), 0, "Backdoor-Flushdraw"});
    r.push_back({flagBits({30}), 0, "Backdoor-Straightdraw"});
    r.push_back({flagBits({26, 27}), 0, "Straightflushdraw with OESD"});
    r.push_back({flagBits({26, 28}), 0, "Straightflushdraw with Gutshot"});
    r.push_back({flagBits({26}), 0, "Flushdraw"});
    r.push_back({flagBits({27}), 0, "OESD"});
    r.push_back({flagBits({28}), 0, "Gutshotdraw"});
    r.push_back({flagBits({46}), 0, "Overcards"});

    r.push_back({flagBits({26, 27}), D, "Straightflushdraw with OESD"});
    r.push_back({flagBits({26, 28}), D, "Straightflushdraw with Gutshot"});
    r.push_back({flagBits({26}), D, "Flushdraw"});
    r.push_back({flagBits({27}), D, "OESD"});
    // Labels are not unique. This text also stands under the gutshot and flush draws, so a label
    // cannot be turned back into a key.
    r.push_back({flagBits({27, 56}), D, "Using Two Holecards"});
    r.push_back({flagBits({27, 55}), D, "Using One Holecard"});
    r.push_back({flagBits({28}), D, "Gutshotdraw"});
    r.push_back({flagBits({28, 56}), D, "Using Two Holecards"});
    r.push_back({flagBits({28, 55}), D, "Using One Holecard"});
    r.push_back({flagBits({46}), D, "Overcards"});
    r.push_back({flagBits({29}), D, "Backdoor-Flushdraw"});
    r.push_back({flagBits({30}), D, "Backdoor-Straightdraw"});

    r.push_back({flagBits({26, 54}), D, "Using Two Holecards"});
    r.push_back({flagBits({21, 26}), D, "Using One Holecard"});
    addGraded(r, flagBits({26, 54}), D, 31, kFlushDrawGrades, 5);
    addGraded(r, flagBits({21, 26}), D, 31, kFlushDrawGrades, 5);
    r.push_back({flagBits({29, 54}), D, "Using Two Holecards"});
    r.push_back({flagBits({21, 29}), D, "Using One Holecard"});
    addGraded(r, flagBits({29, 54}), D, 31, kFlushDrawGrades, 5);
    addGraded(r, flagBits({21, 29}), D, 31, kFlushDrawGrades, 5);

    r.push_back({flagBits({46}), D, "Overcards"});
    r.push_back({flagBits({46, 49}), D, "With Ace"});
    r.push_back({flagBits({46, 49}), 0, "With Ace"});
    r.push_back({flagBits({46}), flagBits({49}), "Without Ace"});
    // A row has one excluded mask, so the missing ace (bit 49) is merged into D rather than given
    // separately.
    r.push_back({flagBits({46}), D | flagBits({49}), "Without Ace"});

    r.push_back({flagBits({30, 56}), D, "Using Two Holecards"});
    r.push_back({flagBits({30, 55}), D, "Using One Holecard"});
    addGraded(r, flagBits({30, 56}), D, 36, kBackdoorShapes, 4);
    addGraded(r, flagBits({30, 55}), D, 36, kBackdoorShapes, 4);

    r.push_back({flagBits({7, 14}), 0, "Boardpair Only"});
    r.push_back({flagBits({7, 15}), 0, "Overpair"});
    r.push_back({flagBits({7, 9}), 0, "Top Pair"});
    r.push_back({flagBits({7, 51}), 0, "PP between Top/2nd Pair"});
    r.push_back({flagBits({51}), 0, "PP between Top/2nd Pair"});
    r.push_back({flagBits({7, 10}), 0, "2nd Pair"});
    r.push_back({flagBits({7, 52}), 0, "PP between 2nd/3rd Pair"});
    r.push_back({flagBits({52}), 0, "PP between 2nd/3rd Pair"});
    r.push_back({flagBits({7, 11}), 0, "3rd Pair"});
    r.push_back({flagBits({7, 53}), 0, "PP below 3rd Pair"});
    r.push_back({flagBits({53}), 0, "PP below 3rd Pair"});
    // What remains of a pair once each of the listed kinds is ruled out. The mask equals the one
    // in option 2 of SelectorField::Pair; if only one of them changes, that choice is labelled
    // "Other".
    r.push_back({flagBits({7}), flagBits({9, 10, 11, 14, 15, 51, 52, 53}), "Other non-PP"});
    for (int grade : {9, 10, 11}) {
        r.push_back({flagBits({7, grade, 18}), 0, "With Top Kicker"});
        r.push_back({flagBits({7, grade, 19}), 0, "With Second Kicker"});
        r.push_back({flagBits({7, grade, 20}), 0, "With Third Kicker"});
        // The rest of the three kicker rows above: bits 18 to 20 are excluded instead of one being
        // required.
        r.push_back({flagBits({7, grade}), flagBits({18, 19, 20}), "With Other Kicker"});
    }

    r.push_back({flagBits({6, 14}), 0, "Board Twopair Only"});
    r.push_back({flagBits({6, 15, 22}), 0, "With Overpair to Board Pair"});
    r.push_back({flagBits({6, 22, 23}), 0, "With Middle Pair"});
    r.push_back({flagBits({6, 22, 24}), 0, "With Underpair"});
    for (int holeCards : {16, 17}) {
        addGraded(r, flagBits({6, holeCards}), 0, 9, kTopOnes, 3);
        r.push_back({flagBits({6, holeCards}), flagBits({9, 10, 11}), "Other"});
    }
    r.push_back({flagBits({6, 22}), 0, "With Pocket Pair"});
    r.push_back({flagBits({6, 16}), 0, "Without Pocket Pair, Using Two Hole Cards"});
    r.push_back({flagBits({6, 17}), 0, "Without Pocket Pair, Using One Hole Card"});
    // The first three keys repeat rows from the loop above and are dropped on insertion; bits 12
    // and 13 are the new ones.
    addGraded(r, flagBits({6, 16}), 0, 9, kTopOnes, 5);

    r.push_back({flagBits({5, 16}), 0, "Set"});
    r.push_back({flagBits({5, 17}), 0, "Trips"});
    r.push_back({flagBits({5, 17, 18}), 0, "With Top Kicker"});
    r.push_back({flagBits({5, 17, 19}), 0, "With Second Kicker"});
    r.push_back({flagBits({5, 17, 20}), 0, "With Third Kicker"});
    r.push_back({flagBits({5, 17}), flagBits({18, 19, 20}), "With Other Kicker"});

    const char* flushes[] = {"Nutflush", "2nd Nutflush", "3nd Nutflush", "4th Nutflush", "5th Nutflush", "Boardflush"};
    // Six labels cover bits 9 to 14, so "Boardflush" falls on bit 14, the bit other rows use for a
    // made hand on the board.
    addGraded(r, flagBits({3}), 0, 9, flushes, 6);
    r.push_back({flagBits({2, 14}), 0, "Board Only"});
    r.push_back({flagBits({2, 17}), 0, "Using One Hole Card"});
    r.push_back({flagBits({2, 16}), 0, "Using Two Hole Cards"});

    r.push_back({flagBits({26, 54}), 0, "Using Two Hole Cards"});
    addGraded(r, flagBits({26, 54}), 0, 31, kNutFlushDraws, 5);
    r.push_back({flagBits({21, 26}), 0, "Using One Hole Card"});
    addGraded(r, flagBits({21, 26}), 0, 31, kNutFlushDraws, 5);
    r.push_back({flagBits({29, 54}), 0, "Using Two Hole Cards"});
    addGraded(r, flagBits({29, 54}), 0, 31, kNutFlushDraws, 5);
    r.push_back({flagBits({21, 29}), 0, "Using One Hole Card"});
    addGraded(r, flagBits({21, 29}), 0, 31, kNutFlushDraws, 5);
    r.push_back({flagBits({26, 31, 46}), 0, "Nutflushdraw + Overcards"});
    r.push_back({flagBits({47}), 0, "One Overcard"});
    // With a base of 0 these are rows for one grade bit alone, which getHandStrengthLabel looks up
    // when it labels a key bit by bit.
    addGraded(r, 0, 0, 31, kNutFlushDraws, 5);
    addGraded(r, 0, 0, 9, kTopOnes, 5);
    r.push_back({flagBits({18}), 0, "Top Kicker"});
    r.push_back({flagBits({19}), 0, "2nd Kicker"});
    r.push_back({flagBits({20}), 0, "3rd Kicker"});

    const std::pair<int, const char*> singles[] = {
        {14, "With Made Hand on Board"},
        {16, "Using Two Holecards for Made Hand"},
        {17, "Using One Holecard for Made Hand"},
        {54, "Using Two Holecards for Flushdraws"},
        {21, "Using One Holecard for Flushdraws"},
        {56, "Using Two Holecards for Straightdraws"},
        {55, "Using One Holecard for Straightdraws"},
        {22, "Twopair using Pocket Pair"},
        {15, "Pocket Pair being Overpair"},
        {23, "Pocket Pair being Middle Pair"},
        {24, "Pocket Pair being Underpair"},
        {38, "4 x Backdoor Gutshot Draw"},
        {39, "2 x Backdoor Gutshot Draw"},
        {37, "2 x Backdoor Gutshot Draw + OESD"},
        {36, "2 x each BD Gutshot Draw/OESD"},
        {49, "With Ace Overcard"},
    };
    // These rows also serve the bit-by-bit labels, so their texts must make sense without the hand
    // category beside them.
    for (const auto& [bit, label] : singles)
        r.push_back({flagBits({bit}), 0, label});
    return r;
}

HandStrengthDetailCatalogue buildCatalogue()
{
    HandStrengthDetailCatalogue catalogue;
    // emplace leaves an existing entry untouched, so the first of several rows with equal masks
    // wins.
    for (const Row& row : catalogueRows())
        catalogue.emplace(HandStrengthKey(row.required, row.excluded), row.label);
    return catalogue;
}

} // namespace

// A strict order on the two masks, as std::map requires. The key's name takes no part, so a named
// key still finds the row with its masks. For example {7, 9} sorts before {8}, because two bits
// beat one.
bool HandStrengthCatalogueOrder::operator()(const HandStrengthKey& a, const HandStrengthKey& b) const
{
    const int bitsA = countFlagBits(a.required);
    const int bitsB = countFlagBits(b.required);
    if (bitsA != bitsB)
        return bitsA > bitsB;
    if (a.required != b.required)
        return a.required > b.required;
    return a.excluded > b.excluded;
}

const HandStrengthDetailCatalogue& handStrengthCatalogue()
{
    // Built on the first call, so another file's static initialiser may call this before
    // kCatalogueAtStart is set.
    static const HandStrengthDetailCatalogue catalogue = buildCatalogue();
    return catalogue;
}

// Filled before the application object exists, as the rest of the program expects.
[[maybe_unused]] static const HandStrengthDetailCatalogue& kCatalogueAtStart = handStrengthCatalogue();

std::string getCatalogueLabel(const HandStrengthKey& key)
{
    const auto& catalogue = handStrengthCatalogue();
    const auto found = catalogue.find(key);
    return found == catalogue.end() ? std::string() : found->second;
}

std::string getHandStrengthLabel(const HandStrengthKey& key)
{
    // A name carried by the key overrides the catalogue, even where a row exists for its masks.
    if (!key.name.empty())
        return key.name;
    std::string label = getCatalogueLabel(key);
    if (!label.empty())
        return label;
    // A text joined from the required bits would hide the exclusion, so such a key gets the
    // general word instead.
    if (key.excluded != 0)
        return "Other";
    // Goes from the lowest bit up: {7, 26} has no row and becomes "Pair + Flushdraw". A key
    // without required bits leaves the label empty.
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t flag = std::uint64_t{1} << bit;
        if ((key.required & flag) == 0)
            continue;
        std::string single = getCatalogueLabel(HandStrengthKey(flag, 0));
        if (!label.empty())
            label += " + ";
        // A bit without a row of its own, such as 25, still takes its place in the text.
        label += single.empty() ? "Unknown" : single;
    }
    return label;
}
