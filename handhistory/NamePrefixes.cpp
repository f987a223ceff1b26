#include "handhistory/NamePrefixes.h"

#include <algorithm>

NamePrefixes::NamePrefixes(std::vector<std::wstring> names) : m_names(std::move(names))
{
    // Names taken from a map keyed by their UTF-8 form come sorted already.
    if (!std::is_sorted(m_names.begin(), m_names.end()))
        std::sort(m_names.begin(), m_names.end());
}

std::size_t NamePrefixes::longestAt(const std::wstring& text, std::size_t position) const
{
    // [first, last) holds the names that begin with the depth characters of text at position; a name of exactly
    // that length sorts first among them.
    auto first = m_names.begin();
    auto last = m_names.end();
    std::size_t longest = 0;
    for (std::size_t depth = 0; first != last && position + depth < text.size(); ++depth) {
        const wchar_t c = text[position + depth];
        if (first->size() == depth)
            ++first;
        first = std::lower_bound(first, last, c,
                                 [depth](const std::wstring& name, wchar_t value) { return name[depth] < value; });
        last = std::upper_bound(first, last, c,
                                [depth](wchar_t value, const std::wstring& name) { return value < name[depth]; });
        if (first != last && first->size() == depth + 1)
            longest = depth + 1;
    }
    return longest;
}
