#pragma once
// The players' names, sorted, for finding which name starts a text at a given place: the names that share the
// text's first characters form one run of the sorted list, narrowed by binary search character by character. One
// walk along the text instead of one comparison per name, so a pasted text with thousands of seat lines stays
// linear.

#include <cstddef>
#include <string>
#include <vector>

class NamePrefixes
{
public:
    explicit NamePrefixes(std::vector<std::wstring> names);

    // The length of the longest name that text holds at position; 0 when none does.
    std::size_t longestAt(const std::wstring& text, std::size_t position) const;

private:
    std::vector<std::wstring> m_names;
};
