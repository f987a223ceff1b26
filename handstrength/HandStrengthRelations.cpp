/*
 * Works out which flags may be added to a hand-strength key, from two tables: one says which finer
 * flags a flag opens, the other which flags it rules out. getPossibleHandStrengthFlags starts from
 * the top-level flags and applies first the one table, then the other, for each required bit of
 * the key. SetFlagBits and its iterator supply those bits from the highest down.
 */
#include "handstrength/HandStrengthRelations.h"

#include "handstrength/HandStrengthBits.h"

using handstrength::flagBits;

namespace {

// Flags that need no other flag to open them. An empty key is offered exactly these.
constexpr std::uint64_t kTopLevelFlags =
    flagBits({0, 1, 2, 3, 4, 5, 6, 7, 8, 26, 27, 28, 29, 30, 46, 47});

// Looks only at the bits of the key, not at flags just opened, so refinements do not chain: {7}
// opens 9, but the kickers 18 to 20 come only once 9 itself is in the key.
std::uint64_t applyRelations(const std::vector<HandStrengthRelations::Relation>& relations, std::uint64_t required,
                             std::uint64_t flags, bool open)
{
    for (std::uint64_t bit : SetFlagBits{required})
        for (const auto& [flag, bits] : relations)
            if (flag == bit)
                flags = open ? (flags | bits) : (flags & ~bits);
    return flags;
}

} // namespace

const std::vector<HandStrengthRelations::Relation>& HandStrengthRelations::refinements()
{
    static const std::vector<Relation> list = {
        {flagBits({46}), flagBits({49})},
        {flagBits({47}), flagBits({49})},
        {flagBits({7}), flagBits({9, 10, 11, 14, 15, 51, 52, 53})},
        {flagBits({9}), flagBits({18, 19, 20})},
        {flagBits({10}), flagBits({18, 19, 20})},
        {flagBits({11}), flagBits({18, 19, 20})},
        {flagBits({6}), flagBits({14, 16, 17, 22})},
        {flagBits({22}), flagBits({15, 23, 24})},
        {flagBits({17}), flagBits({9, 10, 11})},
        {flagBits({16}), flagBits({9, 10, 11})},
        {flagBits({5}), flagBits({16, 17})},
        {flagBits({17}), flagBits({18, 19, 20})},
        {flagBits({3}), flagBits({9, 10, 11, 12, 13, 14})},
        {flagBits({26}), flagBits({21, 31, 32, 33, 34, 35, 54})},
        {flagBits({29}), flagBits({21, 31, 32, 33, 34, 35, 54})},
        {flagBits({30}), flagBits({36, 37, 38, 39, 55, 56})},
        {flagBits({27}), flagBits({55, 56})},
        {flagBits({28}), flagBits({55, 56})},
    };
    return list;
}

const std::vector<HandStrengthRelations::Relation>& HandStrengthRelations::exclusions()
{
    // The hand categories 0 to 8 rule each other out, and so do 14, 16, 17 and 22. A straight (4)
    // also drops the straight draws, a flush (3) the flush draws, and a straight flush (0) both of
    // them and the overcards.
    static const std::vector<Relation> list = {
        {flagBits({8}), flagBits({0, 1, 2, 3, 4, 5, 6, 7})},
        {flagBits({7}), flagBits({0, 1, 2, 3, 4, 5, 6, 8})},
        {flagBits({6}), flagBits({0, 1, 2, 3, 4, 5, 7, 8})},
        {flagBits({5}), flagBits({0, 1, 2, 3, 4, 6, 7, 8})},
        {flagBits({4}), flagBits({0, 1, 2, 3, 5, 6, 7, 8, 27, 28, 30})},
        {flagBits({3}), flagBits({0, 1, 2, 4, 5, 6, 7, 8, 26, 29})},
        {flagBits({2}), flagBits({0, 1, 3, 4, 5, 6, 7, 8})},
        {flagBits({1}), flagBits({0, 2, 3, 4, 5, 6, 7, 8})},
        {flagBits({0}), flagBits({1, 2, 3, 4, 5, 6, 7, 8, 26, 27, 28, 29, 30, 46, 47})},
        {flagBits({22}), flagBits({14, 16, 17})},
        {flagBits({16}), flagBits({14, 17, 22})},
        {flagBits({17}), flagBits({14, 16, 22})},
        {flagBits({14}), flagBits({16, 17, 22})},
        {flagBits({9}), flagBits({10, 11, 12, 13, 14, 15, 51, 52, 53})},
        {flagBits({10}), flagBits({9, 11, 12, 13, 14, 15, 51, 52, 53})},
        {flagBits({11}), flagBits({9, 10, 12, 13, 14, 15, 51, 52, 53})},
        {flagBits({12}), flagBits({9, 10, 11, 13, 14, 15, 51, 52, 53})},
    };
    return list;
}

// Built before the application object exists, beside the catalogue.
[[maybe_unused]] static const auto& kRefinementsAtStart = HandStrengthRelations::refinements();
[[maybe_unused]] static const auto& kExclusionsAtStart = HandStrengthRelations::exclusions();

std::uint64_t getPossibleHandStrengthFlags(const HandStrengthKey& key)
{
    std::uint64_t flags = applyRelations(HandStrengthRelations::refinements(), key.required, kTopLevelFlags, true);
    // Must come after the opening step, or flags ruled out would return. In {6, 22}, bit 6 opens
    // 14, 16 and 17, and bit 22 then removes them. For {7} alone, 9, 10, 11, 14, 15, 26 to 30, 46,
    // 47 and 51 to 53 remain.
    flags = applyRelations(HandStrengthRelations::exclusions(), key.required, flags, false);
    return flags & ~key.required & ~key.excluded;
}

// HandStrengthCatalogueOrder sorts by this count first. The builtin belongs to GCC and Clang; a
// mask of 0 gives 0.
int countFlagBits(std::uint64_t mask) { return __builtin_popcountll(mask); }

HandStrengthKeyBitIterator::HandStrengthKeyBitIterator(std::uint64_t mask, std::uint64_t position)
    : mask_(mask), position_(position)
{
    // Moves onto the first set bit at once, so begin() of an empty mask ends at position 0 and
    // equals end().
    seek();
}

HandStrengthKeyBitIterator HandStrengthKeyBitIterator::begin(std::uint64_t mask)
{
    return HandStrengthKeyBitIterator(mask, std::uint64_t{1} << 63);
}

HandStrengthKeyBitIterator HandStrengthKeyBitIterator::end(std::uint64_t mask) { return HandStrengthKeyBitIterator(mask, 0); }

// Stops on the next set bit at or below position_, or at 0 when none is left, which is the end
// state. current_ keeps the bit because operator* returns a reference.
void HandStrengthKeyBitIterator::seek()
{
    while (position_ != 0 && (mask_ & position_) == 0)
        position_ >>= 1;
    current_ = mask_ & position_;
}

HandStrengthKeyBitIterator& HandStrengthKeyBitIterator::operator++()
{
    // Steps off the current bit first, otherwise seek would find it again. The mask 0b1010 yields
    // 8, then 2, then the end; a step at the end stays there.
    position_ >>= 1;
    seek();
    return *this;
}

HandStrengthKeyBitIterator HandStrengthKeyBitIterator::operator++(int)
{
    HandStrengthKeyBitIterator before = *this;
    ++*this;
    return before;
}
