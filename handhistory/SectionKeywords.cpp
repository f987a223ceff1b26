/*
 * Supplies the lookup table that pairs the street markers of other dialects with the canonical
 * headers, as exact, case-sensitive strings.
 */
#include "handhistory/SectionKeywords.h"

namespace SectionKeywords {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. New entries must respect the order: "Pre Flop:" contains "Flop:" and so has to precede
// it.
const std::vector<std::pair<std::wstring, std::wstring>>& streetHeaderTable()
{
    static const std::vector<std::pair<std::wstring, std::wstring>> table = {
        {L"Pre Flop:", holeCards},
        {L"*** PRE-FLOP ***", holeCards},
        {L"** Dealing down cards **", holeCards},
        {L"Preflop:", holeCards},
        {L"** Dealing Flop **", flop},
        {L"** Dealing flop **", flop},
        {L"Flop:", flop},
        {L"FLOP", flop},
        {L"** Dealing Turn **", turn},
        {L"** Dealing turn **", turn},
        {L"Turn:", turn},
        {L"TURN", turn},
        {L"** Dealing River **", river},
        {L"** Dealing river **", river},
        {L"River:", river},
        {L"RIVER", river},
    };
    return table;
}

} // namespace SectionKeywords
