#pragma once
// Buffers about to be written through, their new pages mapped in at once: a fresh page faulted in alone costs
// several times more than many mapped together (platform/fresh_pages.h).

#include "platform/fresh_pages.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tallyforge {

// The elements [data, data + count) mapped in, where they are enough for the call to pay: a few pages fault in
// about as quickly.
template <typename T> void mapInElements(T* data, std::size_t count)
{
    constexpr std::size_t kSmallestMapped = std::size_t{16} << 10;
    if (count * sizeof(T) >= kSmallestMapped)
        platform::mapInForWriting(data, count * sizeof(T));
}

// Room for `size` elements in an emptied `buffer`.
template <typename T> void reserveMapped(std::vector<T>& buffer, std::size_t size)
{
    buffer.clear();
    if (size <= buffer.capacity())
        return;
    buffer.reserve(size);
    mapInElements(buffer.data(), size);
}

// `size` copies of `value` in `buffer`.
template <typename T> void assignMapped(std::vector<T>& buffer, std::size_t size, const T& value)
{
    if (size > buffer.capacity())
        reserveMapped(buffer, size);
    buffer.assign(size, value);
}

// A reserved buffer's room mapped in ahead of the writes a slice at a time, so that a caller polling a stop between
// its writes never waits long for a mapping (a grid of every hand against every hand is tens of megabytes).
template <typename T> class MappedAhead
{
public:
    explicit MappedAhead(std::vector<T>& buffer) : m_buffer(buffer) {}

    // Before writing the elements below `end`.
    void reach(std::size_t end)
    {
        if (end <= m_mapped)
            return;
        const std::size_t upTo = std::min(m_buffer.capacity(), std::max(end, m_mapped + kSlice));
        mapInElements(m_buffer.data() + m_mapped, upTo - m_mapped);
        m_mapped = upTo;
    }

private:
    static constexpr std::size_t kSlice = std::max<std::size_t>(1, (std::size_t{1} << 20) / sizeof(T)); // a megabyte

    std::vector<T>& m_buffer;
    std::size_t m_mapped = 0;
};

} // namespace tallyforge
