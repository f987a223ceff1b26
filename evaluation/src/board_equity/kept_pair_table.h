#pragma once
// The counts kept for one board and dead-card set, by pair of token numbers: an open-addressing table in one block,
// so that looking a pair up walks no list and dropping the set frees one block, however many pairs it keeps.
//
// Layout: a power-of-two number of slots, each a key (side-1 token number * kTokenNumbers + side-2 token number, or
// kEmpty) and its counts, 40 bytes; at most half of them used, a key in the first free slot from its hash on.

#include "boards/mapped_buffers.h"
#include "evaluator/showdown.h"

#include <cstdint>
#include <vector>

namespace tallyforge {

class KeptPairTable
{
public:
    using Key = std::uint32_t;

    const ShowdownTally* find(Key key) const
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = placeOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i].key == key)
                return &m_slots[i].tally;
            if (m_slots[i].key == kEmpty)
                return nullptr;
        }
    }

    // Adds the pair unless it is there already (whose counts are the same: counts are exact).
    bool insert(Key key, const ShowdownTally& tally)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            grow();
        std::size_t i = placeOf(key);
        for (; m_slots[i].key != kEmpty; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].key == key)
                return false;
        m_slots[i] = {key, tally};
        ++m_size;
        return true;
    }

    // Room for `pairs` pairs in all, made at once rather than by doubling as they come.
    void reserve(std::size_t pairs)
    {
        std::size_t slots = m_slots.empty() ? 64 : m_slots.size();
        while (pairs * 2 > slots)
            slots *= 2;
        if (slots != m_slots.size())
            rehash(slots);
    }

    std::size_t size() const { return m_size; }

    void clear()
    {
        m_slots = {};
        m_size = 0;
    }

private:
    static constexpr Key kEmpty = ~Key{0};

    struct Slot
    {
        Key key = kEmpty;
        ShowdownTally tally;
    };

    std::size_t placeOf(Key key) const
    {
        return static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }

    void grow() { rehash(m_slots.empty() ? 64 : m_slots.size() * 2); }

    void rehash(std::size_t slots)
    {
        std::vector<Slot> old = std::move(m_slots);
        assignMapped(m_slots, slots, Slot{});
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.key != kEmpty)
                insert(slot.key, slot.tally);
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

} // namespace tallyforge
