#pragma once

#include <tallyforge/Tallyforge.h>

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// Which flags may refine a hand-strength key built step by step, and which a flag rules out.
struct HandStrengthRelations
{
    using Relation = std::pair<std::uint64_t, std::uint64_t>; // (one-bit flag, bits)

    static const std::vector<Relation>& refinements();
    static const std::vector<Relation>& exclusions();
};

// The flags that may be added next to a key: the top-level flags, opened by the key's bits, less what they
// rule out and less the key's own bits.
std::uint64_t getPossibleHandStrengthFlags(const HandStrengthKey& key);

int countFlagBits(std::uint64_t mask);

// The set bits of a mask, highest first, each as a one-bit mask.
class HandStrengthKeyBitIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::uint64_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::uint64_t*;
    using reference = const std::uint64_t&;

    static HandStrengthKeyBitIterator begin(std::uint64_t mask);
    static HandStrengthKeyBitIterator end(std::uint64_t mask);

    reference operator*() const { return current_; }
    HandStrengthKeyBitIterator& operator++();
    HandStrengthKeyBitIterator operator++(int);
    bool operator==(const HandStrengthKeyBitIterator& other) const
    {
        return mask_ == other.mask_ && position_ == other.position_;
    }
    bool operator!=(const HandStrengthKeyBitIterator& other) const { return !(*this == other); }

private:
    HandStrengthKeyBitIterator(std::uint64_t mask, std::uint64_t position);
    void seek();

    std::uint64_t mask_;
    std::uint64_t current_ = 0;
    std::uint64_t position_;
};

// Lets a range-for walk the set bits of a mask.
struct SetFlagBits
{
    std::uint64_t mask;
    HandStrengthKeyBitIterator begin() const { return HandStrengthKeyBitIterator::begin(mask); }
    HandStrengthKeyBitIterator end() const { return HandStrengthKeyBitIterator::end(mask); }
};
