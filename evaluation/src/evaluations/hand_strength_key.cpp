/*
 * Implements a pair of flag masks, the bits a hand must have and the bits it must not have, whose
 * comparisons and bitwise operators work on the masks alone and leave the name out.
 */
#include "tallyforge/Tallyforge.h"

HandStrengthKey::HandStrengthKey(const std::uint64_t& required, const std::uint64_t& excluded)
    : required(required), excluded(excluded)
{
}

HandStrengthKey::HandStrengthKey(const std::uint64_t& required, const std::uint64_t& excluded, const std::string& name)
    : required(required), excluded(excluded), name(name)
{
}

HandStrengthKey::HandStrengthKey(const HandStrengthKey& other) = default;

HandStrengthKey& HandStrengthKey::operator=(const HandStrengthKey& other)
{
    required = other.required;
    excluded = other.excluded;
    // Copying the masks onto themselves changes nothing, so only the string copy is guarded
    // against self-assignment.
    if (this != &other)
        name = other.name;
    return *this;
}

HandStrengthKey::~HandStrengthKey() = default;

bool HandStrengthKey::operator==(const HandStrengthKey& other) const
{
    return required == other.required && excluded == other.excluded;
}

bool HandStrengthKey::operator!=(const HandStrengthKey& other) const
{
    return !(*this == other);
}

// Orders by required, then by excluded, in step with operator==: keys that differ in name alone
// are equivalent, so a std::set would keep just one of them.
bool HandStrengthKey::operator<(const HandStrengthKey& other) const
{
    if (required != other.required)
        return required < other.required;
    return excluded < other.excluded;
}

HandStrengthKey HandStrengthKey::operator~() const
{
    return HandStrengthKey(~required, ~excluded);
}

// The left key keeps its name here, while the free operator& builds a key without one.
HandStrengthKey& HandStrengthKey::operator&=(const HandStrengthKey& other)
{
    required &= other.required;
    excluded &= other.excluded;
    return *this;
}

HandStrengthKey& HandStrengthKey::operator|=(const HandStrengthKey& other)
{
    required |= other.required;
    excluded |= other.excluded;
    return *this;
}

HandStrengthKey operator&(const HandStrengthKey& a, const HandStrengthKey& b)
{
    return HandStrengthKey(a.required & b.required, a.excluded & b.excluded);
}

HandStrengthKey operator|(const HandStrengthKey& a, const HandStrengthKey& b)
{
    return HandStrengthKey(a.required | b.required, a.excluded | b.excluded);
}

HandStrengthDetail::HandStrengthDetail(const HandStrengthKey& key) : key(key) {}
