#pragma once
// Counts a thread keeps by key for the pairs of hands after it (hand_pair_boards.cpp): open addressing in a flat
// table, emptied when half full. Most look-ups find theirs kept, which a node map paid with a division and a pointer
// to follow each; and its nodes came on fresh pages a fault at a time as an edit kept more (an edit adding a class
// with five dead cards: 65 faults, a millisecond on a virtual machine), where the table's pages are mapped in
// together. A fresh page costs several microseconds even so: the slots are small, and a count, a difference of
// boards of one pair of hands (fewer than 2^31), is kept in 32 bits. The table starts small and takes its full size
// when that fills, so a request keeping a few dozen counts (a hand against a hand) does not pay for its pages
// (dead Td9h, 0.48 -> 0.67 milliseconds with the full table at once).

#include "boards/mapped_buffers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallyforge {

// `Traits::hash(key)` gives 64 well mixed bits, of which the table reads the highest; `Traits::kEmpty` is a key
// never kept. At most 2^(kSlotBits - 1) counts are kept.
template <typename Key, typename Traits, int kSlotBits> class KeptCounts
{
public:
    using Counts = std::array<std::uint64_t, 2>; // modulo 2^64: a count taken back is its negation

    // Whether counts are kept for `key`, read into `counts` if so.
    bool read(const Key& key, Counts& counts) const
    {
        if (m_slots.empty())
            return false;
        for (std::size_t at = first(key);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.key == key) {
                counts = {widened(slot.counts[0]), widened(slot.counts[1])};
                return true;
            }
            if (slot.key == Traits::kEmpty)
                return false;
        }
    }

    // Keeps `counts` for `key`, not kept yet.
    void keep(const Key& key, const Counts& counts)
    {
        if (m_slots.empty())
            takeSlots(kFirstSlots);
        if (2 * m_kept == m_slots.size()) {
            if (m_slots.size() == kSlots) {
                std::fill(m_slots.begin(), m_slots.end(), Slot{});
                m_kept = 0;
            } else {
                growToFullSize();
            }
        }
        place({key, {static_cast<std::uint32_t>(counts[0]), static_cast<std::uint32_t>(counts[1])}});
    }

private:
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static constexpr std::size_t kFirstSlots = std::min<std::size_t>(256, kSlots);

    struct Slot
    {
        Key key = Traits::kEmpty;
        std::array<std::uint32_t, 2> counts{};
    };

    // The first slot to look at: the hash's highest bits, as many as the table's size takes.
    std::size_t first(const Key& key) const { return static_cast<std::size_t>(Traits::hash(key) >> m_shift); }

    // Empty slots of `size` (a power of two) in place of the table's, whose slots are returned.
    std::vector<Slot> takeSlots(std::size_t size)
    {
        std::vector<Slot> slots;
        slots.reserve(size);
        mapInElements(slots.data(), size);
        slots.resize(size);
        slots.swap(m_slots);
        m_mask = size - 1;
        m_shift = 64 - __builtin_ctzll(size);
        m_kept = 0;
        return slots;
    }

    void place(const Slot& slot)
    {
        std::size_t at = first(slot.key);
        while (!(m_slots[at].key == Traits::kEmpty))
            at = (at + 1) & m_mask;
        m_slots[at] = slot;
        ++m_kept;
    }

    void growToFullSize()
    {
        for (const Slot& slot : takeSlots(kSlots))
            if (!(slot.key == Traits::kEmpty))
                place(slot);
    }

    // A count kept in 32 bits as the 64-bit count or difference it stands for.
    static std::uint64_t widened(std::uint32_t kept)
    {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(kept)));
    }

    std::vector<Slot> m_slots; // made on the first count kept
    std::size_t m_mask = 0;
    int m_shift = 0;
    std::size_t m_kept = 0;
};

} // namespace tallyforge
