// Generates evaluation/tables/hand_rank_tables.cpp, the seven-card evaluator's tables, from the rule-based
// evaluation (evaluator_rules.h). Run once after a change of the rules or of the key layout in evaluator.h:
//   hand_rank_table_generator evaluation/tables/hand_rank_tables.cpp
//
// Every rank multiset of seven cards is evaluated on a layout without a flush, every rank mask of five to
// seven ranks as a flush; the distinct values, sorted, are the hand ranks. The multisets' rank sums are
// folded into one dense table by row displacement: rows are placed fullest first, each at the lowest offset
// where its columns meet no slot taken before.

#include "evaluator/evaluator.h"
#include "evaluator/evaluator_rules.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

using namespace tallyforge;

namespace {

struct Entry
{
    std::uint32_t rankSum;
    ShowdownValue value;
};

// Every multiset of seven ranks with at most four of each, laid out with card i in suit i % 4: copies of a
// rank are consecutive, so they get different suits, and no suit gets more than two cards.
void addMultisets(int rank, int left, std::vector<int>& ranks, std::vector<Entry>& out)
{
    if (left == 0) {
        BoardType cards = 0;
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            cards |= BoardType{1} << (kRankCount * (i % 4) + ranks[i]);
            sum += kRankKeys[ranks[i]];
        }
        out.push_back({sum & kRankSumMask, evaluateSevenCardsByRules(cards)});
        return;
    }
    if (rank == kRankCount)
        return;
    for (int copies = 0; copies <= std::min(4, left); ++copies) {
        ranks.insert(ranks.end(), copies, rank);
        addMultisets(rank + 1, left - copies, ranks, out);
        ranks.resize(ranks.size() - copies);
    }
}

// The value of a flush in diamonds with these ranks, the hand filled up with the lowest clubs.
ShowdownValue flushValue(std::uint32_t ranks)
{
    const int fill = 7 - __builtin_popcount(ranks);
    const BoardType clubs = ((BoardType{1} << fill) - 1) << (3 * kRankCount);
    return evaluateSevenCardsByRules(BoardType{ranks} | clubs);
}

struct Tables
{
    std::vector<ShowdownValue> values; // by hand rank
    std::vector<std::uint16_t> rowOffset = std::vector<std::uint16_t>(kRankSumRows);
    std::vector<std::uint16_t> rankOfSum;
    std::vector<std::uint16_t> flushRank = std::vector<std::uint16_t>(kRankTableSize);
};

bool build(Tables& tables)
{
    std::vector<Entry> multisets;
    std::vector<int> ranks;
    addMultisets(0, 7, ranks, multisets);
    for (const Entry& e : multisets)
        tables.values.push_back(e.value);
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask)
        if (rankCount[mask] >= 5 && rankCount[mask] <= 7)
            tables.values.push_back(flushValue(mask));
    std::sort(tables.values.begin(), tables.values.end());
    tables.values.erase(std::unique(tables.values.begin(), tables.values.end()), tables.values.end());
    if (tables.values.size() > (std::size_t{1} << kHandRankBits)) {
        std::cerr << "too many hand ranks: " << tables.values.size() << "\n";
        return false;
    }
    const auto rankOf = [&](ShowdownValue value) {
        return static_cast<std::uint16_t>(std::lower_bound(tables.values.begin(), tables.values.end(), value) -
                                          tables.values.begin());
    };
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask)
        if (rankCount[mask] >= 5 && rankCount[mask] <= 7)
            tables.flushRank[mask] = rankOf(flushValue(mask));

    std::vector<std::uint32_t> sums;
    for (const Entry& e : multisets)
        sums.push_back(e.rankSum);
    std::sort(sums.begin(), sums.end());
    if (std::adjacent_find(sums.begin(), sums.end()) != sums.end()) {
        std::cerr << "two rank multisets have the same key sum\n";
        return false;
    }

    std::vector<std::vector<const Entry*>> rows(kRankSumRows);
    for (const Entry& e : multisets)
        rows[e.rankSum >> kRankSumColumnBits].push_back(&e);
    std::vector<int> order(kRankSumRows);
    for (int r = 0; r < kRankSumRows; ++r)
        order[r] = r;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].size() > rows[b].size(); });
    std::vector<bool> taken;
    for (int r : order) {
        if (rows[r].empty())
            continue;
        std::size_t offset = 0;
        const auto fits = [&](std::size_t o) {
            for (const Entry* e : rows[r]) {
                const std::size_t slot = o + (e->rankSum & kRankSumColumnMask);
                if (slot < taken.size() && taken[slot])
                    return false;
            }
            return true;
        };
        while (!fits(offset))
            ++offset;
        tables.rowOffset[r] = static_cast<std::uint16_t>(offset);
        for (const Entry* e : rows[r]) {
            const std::size_t slot = offset + (e->rankSum & kRankSumColumnMask);
            if (slot >= 0xFFFF) {
                std::cerr << "the rank-sum table outgrows 16-bit offsets\n";
                return false;
            }
            if (slot >= taken.size()) {
                taken.resize(slot + 1, false);
                tables.rankOfSum.resize(slot + 1, 0);
            }
            taken[slot] = true;
            tables.rankOfSum[slot] = rankOf(e->value);
        }
    }
    return true;
}

template <typename T> void writeArray(std::ostream& out, const char* declaration, const std::vector<T>& items, int perLine)
{
    out << declaration << " = {\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i % perLine == 0 ? "    " : " ") << items[i];
        if (sizeof(T) == 8)
            out << "u";
        out << ",";
        if (i % perLine == static_cast<std::size_t>(perLine - 1) || i + 1 == items.size())
            out << "\n";
    }
    out << "};\n\n";
}

// Each row's offset less the rank sum of its first column, modulo 2^32: the slot is then one addition.
std::vector<std::uint32_t> rowBases(const std::vector<std::uint16_t>& rowOffset)
{
    std::vector<std::uint32_t> bases;
    for (std::uint32_t row = 0; row < rowOffset.size(); ++row)
        bases.push_back(rowOffset[row] - (row << kRankSumColumnBits));
    return bases;
}

// The values of a table of hand ranks, so that the evaluation to a value is one load after the slot.
std::vector<ShowdownValue> valuesOf(const std::vector<std::uint16_t>& ranks, const std::vector<ShowdownValue>& values)
{
    std::vector<ShowdownValue> out;
    for (const std::uint16_t rank : ranks)
        out.push_back(values[rank]);
    return out;
}

void write(const Tables& tables, std::ostream& out)
{
    out << "// Generated by hand_rank_table_generator (evaluation/tools/hand_rank_table_generator.cpp); do not edit.\n"
           "// The seven-card evaluator's tables; their layout is described in evaluator.h.\n\n"
           "#include \"evaluator/evaluator.h\"\n\n"
           "namespace tallyforge {\n\n";
    writeArray(out, "const std::uint32_t rankSumRowBase[kRankSumRows]", rowBases(tables.rowOffset), 8);
    writeArray(out, "const std::uint16_t handRankBySlot[]", tables.rankOfSum, 16);
    writeArray(out, "const std::uint16_t flushHandRank[kRankTableSize]", tables.flushRank, 16);
    writeArray(out, "const ShowdownValue showdownValueOfRank[]", tables.values, 6);
    writeArray(out, "const ShowdownValue showdownValueBySlot[]", valuesOf(tables.rankOfSum, tables.values), 6);
    writeArray(out, "const ShowdownValue flushShowdownValue[kRankTableSize]", valuesOf(tables.flushRank, tables.values), 6);
    out << "static_assert(sizeof showdownValueOfRank / sizeof showdownValueOfRank[0] <= (1u << kHandRankBits));\n\n"
           "} // namespace tallyforge\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: hand_rank_table_generator <output .cpp file>\n";
        return 2;
    }
    Tables tables;
    if (!build(tables))
        return 1;
    std::ofstream out(argv[1], std::ios::trunc);
    write(tables, out);
    out.close();
    if (!out) {
        std::cerr << "could not write " << argv[1] << "\n";
        return 1;
    }
    std::cout << tables.values.size() << " hand ranks, " << tables.rankOfSum.size() << " rank-sum slots\n";
    return 0;
}
