#pragma once
// The canonical section headers that the normaliser writes and the parser looks for.

#include <string>
#include <utility>
#include <vector>

namespace SectionKeywords {

inline constexpr const wchar_t* holeCards = L"*** HOLE CARDS ***";
inline constexpr const wchar_t* flop = L"*** FLOP ***";
inline constexpr const wchar_t* turn = L"*** TURN ***";
inline constexpr const wchar_t* river = L"*** RIVER ***";
inline constexpr const wchar_t* summary = L"*** SUMMARY ***";

// Other dialects' street markers with their canonical header, in the order they are applied: longer markers
// come before the shorter ones they contain ("*** PRE-FLOP ***" before "FLOP").
const std::vector<std::pair<std::wstring, std::wstring>>& streetHeaderTable();

} // namespace SectionKeywords
