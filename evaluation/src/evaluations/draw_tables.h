#pragma once
// The six straight-draw tables, indexed by a 13-bit rank mask (deuce bit 0 .. ace bit 12); 1 marks a member.
// Only masks of at most six ranks are looked up.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tallyforge {

using DrawTable = std::array<std::uint8_t, std::size_t{1} << 13>;

extern const DrawTable openEndedTable; // two or more ranks complete a straight
extern const DrawTable gutshotTable;   // exactly one rank completes a straight
// Backdoor shapes on the flop: how many runner ranks make an open-ended and how many a gutshot mask.
extern const DrawTable backdoorTable1; // two and two
extern const DrawTable backdoorTable2; // one and two
extern const DrawTable backdoorTable3; // none and four
extern const DrawTable backdoorTable4; // none and two

} // namespace tallyforge
