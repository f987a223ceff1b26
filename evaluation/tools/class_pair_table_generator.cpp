// Generates evaluation/tables/class_pair_table.cpp: for every pair of hand classes a <= b, the showdowns
// won by a and the ties over all pairs of their combinations that share no card and all boards of the
// remaining cards; and evaluation/tables/class_pair_dead_card_table.cpp: the same for each rank of one dead
// card, over the boards holding it (the dead card of suit 0, the other three suits renamed freely); and
// evaluation/tables/class_pair_dead_suit_table.cpp: the latter split by how class b's combinations hold suit 0,
// checked against it; and evaluation/tables/hand_pair_table.cpp: every pair of hands up to a renaming of suits over
// all boards of the remaining cards, played pair by pair and checked against the class-pair counts. Run once after a
// change of the evaluator:
//   class_pair_table_generator evaluation/tables/class_pair_table.cpp evaluation/tables/class_pair_dead_card_table.cpp
//       evaluation/tables/class_pair_dead_suit_table.cpp evaluation/tables/hand_pair_table.cpp
//
// One board at a time (one board per suit-renaming class, weighted by the class size; the class-pair
// counts are the same on renamed boards because renaming maps every class onto itself), every hand is
// evaluated once, the hands are sorted by value, and an upward sweep keeps per class, and per card and
// class, the number of hands below the current value; the hands of class b that share a card with a hand
// are removed through its two cards' counts.

#include "preflop/class_pair_table.h"
#include "evaluator/evaluator.h"
#include "text/hand_class.h"
#include "preflop/hand_pair_table.h"
#include "boards/hands.h"
#include "boards/suit_symmetry.h"

#include <omp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

using namespace tallyforge;

namespace {

constexpr int kRow = 172;      // 169 classes padded for vector lanes
constexpr int kPartRow = 508; // 169 classes times three parts, padded

// The column of a side-2 hand: its class, or its class and its part for a dead card of suit 0.
int classColumn(int hand)
{
    return handClassOfHand(hand);
}

int partColumn(int hand)
{
    return handClassOfHand(hand) * 3 + deadSuitPartOf(hand, 0);
}

template <int kColumns> struct Counts
{
    // wins[a][b]: showdowns won by a hand of class a against column b; notLost[a][b]: won or tied.
    std::vector<std::uint32_t> wins = std::vector<std::uint32_t>(kHandClassCount * kColumns);
    std::vector<std::uint32_t> notLost = std::vector<std::uint32_t>(kHandClassCount * kColumns);
};

using ClassCounts = Counts<kRow>;
using PartCounts = Counts<kPartRow>;

template <int kColumns, int (*columnOf)(int)> class Sweep
{
public:
    void play(BoardType board, std::uint32_t weight, Counts<kColumns>& counts)
    {
        keys_.clear();
        const CardSum boardSum = cardSumOf(board);
        for (int h = 0; h < kHandCount; ++h) {
            const HandCards& cards = handCards(h);
            if ((cards.mask & board) == 0)
                keys_.push_back(handRankOf(boardSum + kCardSums[cards.first] + kCardSums[cards.second]) << 11 | h);
        }
        std::sort(keys_.begin(), keys_.end());

        std::fill(below_.begin(), below_.end(), 0);
        std::fill(belowByCard_.begin(), belowByCard_.end(), 0);
        for (std::size_t start = 0; start < keys_.size();) {
            std::size_t end = start;
            while (end < keys_.size() && (keys_[end] >> 11) == (keys_[start] >> 11))
                ++end;
            for (std::size_t k = start; k < end; ++k)
                addOpponents(keys_[k] & 2047, weight, counts.wins);
            for (std::size_t k = start; k < end; ++k) {
                const int h = keys_[k] & 2047;
                const int c = columnOf(h);
                ++below_[c];
                ++belowByCard_[handCards(h).first * kColumns + c];
                ++belowByCard_[handCards(h).second * kColumns + c];
            }
            for (std::size_t k = start; k < end; ++k) {
                const int h = keys_[k] & 2047;
                addOpponents(h, weight, counts.notLost);
                // The hand itself is among its column's hands at its value and was taken out twice.
                counts.notLost[handClassOfHand(h) * kColumns + columnOf(h)] += weight;
            }
            start = end;
        }
    }

private:
    void addOpponents(int h, std::uint32_t weight, std::vector<std::uint32_t>& into)
    {
        std::uint32_t* row = &into[handClassOfHand(h) * kColumns];
        const std::uint32_t* first = &belowByCard_[handCards(h).first * kColumns];
        const std::uint32_t* second = &belowByCard_[handCards(h).second * kColumns];
        for (int b = 0; b < kColumns; ++b)
            row[b] += weight * (below_[b] - first[b] - second[b]);
    }

    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> below_ = std::vector<std::uint32_t>(kColumns);
    std::vector<std::uint32_t> belowByCard_ = std::vector<std::uint32_t>(kDeckSize * kColumns);
};

std::vector<BoardType> allFiveCardBoards()
{
    std::vector<BoardType> boards;
    for (int a = 0; a < kDeckSize; ++a)
        for (int b = a + 1; b < kDeckSize; ++b)
            for (int c = b + 1; c < kDeckSize; ++c)
                for (int d = c + 1; d < kDeckSize; ++d)
                    for (int e = d + 1; e < kDeckSize; ++e)
                        boards.push_back((BoardType{1} << a) | (BoardType{1} << b) | (BoardType{1} << c) |
                                         (BoardType{1} << d) | (BoardType{1} << e));
    return boards;
}

template <int kColumns, int (*columnOf)(int)>
Counts<kColumns> countBoards(const std::vector<BoardType>& boards, const std::vector<SuitPermutation>& renamings)
{
    const int threads = omp_get_max_threads();
    std::vector<Counts<kColumns>> perThread(static_cast<std::size_t>(threads));
    std::vector<Sweep<kColumns, columnOf>> sweeps(static_cast<std::size_t>(threads));
#pragma omp parallel num_threads(threads)
    {
        const int t = omp_get_thread_num();
#pragma omp for schedule(dynamic, 256)
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const std::uint32_t weight = boardClassWeight(boards[i], renamings);
            if (weight != 0)
                sweeps[t].play(boards[i], weight, perThread[t]);
        }
    }
    Counts<kColumns> sum;
    for (const Counts<kColumns>& counts : perThread) {
        for (std::size_t i = 0; i < sum.wins.size(); ++i) {
            sum.wins[i] += counts.wins[i];
            sum.notLost[i] += counts.notLost[i];
        }
    }
    return sum;
}

// The boards holding the card of `rank` in suit 0, weighted by the renamings that keep suit 0.
template <int kColumns, int (*columnOf)(int)>
Counts<kColumns> countBoardsHoldingRank(const std::vector<BoardType>& allBoards, int rank)
{
    const BoardType dead = BoardType{1} << rank;
    std::vector<BoardType> boards;
    for (BoardType board : allBoards)
        if (board & dead)
            boards.push_back(board);
    std::vector<SuitPermutation> renamings;
    for (const SuitPermutation& p : allSuitPermutations())
        if (p[0] == 0)
            renamings.push_back(p);
    return countBoards<kColumns, columnOf>(boards, renamings);
}

// Both directions of every pair must tell the same story; `pairBoards(a, b)` is the number of showdowns.
template <typename PairBoards> bool consistent(const ClassCounts& counts, PairBoards pairBoards)
{
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = a; b < kHandClassCount; ++b) {
            const std::uint64_t total = pairBoards(a, b);
            const std::uint64_t winsA = counts.wins[a * kRow + b];
            const std::uint64_t winsB = counts.wins[b * kRow + a];
            const std::uint64_t ties = counts.notLost[a * kRow + b] - winsA;
            if (ties != counts.notLost[b * kRow + a] - winsB || winsA + winsB + ties != total) {
                std::cerr << "inconsistent counts for classes " << a << " and " << b << "\n";
                return false;
            }
        }
    }
    return true;
}

void writeEntries(const ClassCounts& counts, std::ostream& out, const char* indent)
{
    int column = 0;
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = a; b < kHandClassCount; ++b) {
            const std::uint32_t wins = counts.wins[a * kRow + b];
            const std::uint32_t ties = counts.notLost[a * kRow + b] - wins;
            out << (column == 0 ? indent : " ") << "{" << wins << ", " << ties << "},";
            if (++column == 4) {
                out << "\n";
                column = 0;
            }
        }
    }
    if (column != 0)
        out << "\n";
}

void writeTable(const ClassCounts& counts, std::ostream& out)
{
    out << "// Generated by class_pair_table_generator (evaluation/tools/class_pair_table_generator.cpp); do not "
           "edit.\n"
           "// Exact preflop showdowns of every pair of hand classes a <= b: wins of a, ties.\n\n"
           "#include \"preflop/class_pair_table.h\"\n\n"
           "namespace tallyforge {\n\n"
           "const ClassPairEntry classPairTable[kClassPairCount] = {\n";
    writeEntries(counts, out, "    ");
    out << "};\n\n} // namespace tallyforge\n";
}

void writeDeadCardTable(const std::vector<ClassCounts>& byRank, std::ostream& out)
{
    out << "// Generated by class_pair_table_generator (evaluation/tools/class_pair_table_generator.cpp); do not "
           "edit.\n"
           "// Exact preflop showdowns of every pair of hand classes a <= b over the boards holding one dead card, by\n"
           "// its rank: wins of a, ties.\n\n"
           "#include \"preflop/class_pair_table.h\"\n\n"
           "namespace tallyforge {\n\n"
           "const ClassPairEntry classPairDeadCardTable[kRankCount][kClassPairCount] = {\n";
    for (const ClassCounts& counts : byRank) {
        out << "    {\n";
        writeEntries(counts, out, "        ");
        out << "    },\n";
    }
    out << "};\n\n} // namespace tallyforge\n";
}

// The parts of each class b add up to the dead-card table's entry, in both directions.
bool partsAddUp(const PartCounts& parts, int rank)
{
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = 0; b < kHandClassCount; ++b) {
            const ClassPairEntry& entry = classPairDeadCardTable[rank][classPairPosition(std::min(a, b), std::max(a, b))];
            const std::uint64_t total = classPairComboCountWithout(a, b, rank) * kBoardsHoldingCardPerHandPair;
            const std::uint64_t wins = a <= b ? entry.wins : total - entry.wins - entry.ties;
            std::uint64_t partWins = 0;
            std::uint64_t partNotLost = 0;
            for (int part = 0; part < 3; ++part) {
                partWins += parts.wins[a * kPartRow + b * 3 + part];
                partNotLost += parts.notLost[a * kPartRow + b * 3 + part];
            }
            if (partWins != wins || partNotLost - partWins != entry.ties) {
                std::cerr << "parts of rank " << rank << " do not add up for classes " << a << " and " << b << "\n";
                return false;
            }
        }
    }
    return true;
}

void writeDeadSuitTable(const std::vector<PartCounts>& byRank, std::ostream& out)
{
    out << "// Generated by class_pair_table_generator (evaluation/tools/class_pair_table_generator.cpp); do not "
           "edit.\n"
           "// Exact preflop showdowns of every class a against the combinations of class b holding the dead card's suit\n"
           "// (the higher card of an offsuit class), and holding it as the lower card (offsuit), over the boards holding\n"
           "// one dead card: by its rank, a, b and part, wins of a, ties.\n\n"
           "#include \"preflop/class_pair_table.h\"\n\n"
           "namespace tallyforge {\n\n"
           "const std::uint32_t classPairDeadSuitTable[kDeadSuitTableSize] = {\n";
    int column = 0;
    for (const PartCounts& counts : byRank) {
        for (int a = 0; a < kHandClassCount; ++a) {
            for (int b = 0; b < kHandClassCount; ++b) {
                for (int part = 0; part < kStoredDeadSuitParts; ++part) {
                    const std::uint32_t wins = counts.wins[a * kPartRow + b * 3 + part];
                    const std::uint32_t ties = counts.notLost[a * kPartRow + b * 3 + part] - wins;
                    out << wins << "," << ties << ",";
                    if (++column == 12) {
                        out << "\n";
                        column = 0;
                    }
                }
            }
        }
    }
    if (column != 0)
        out << "\n";
    out << "};\n\n} // namespace tallyforge\n";
}

// Every board of the 48 cards beside two hands, played: showdowns won by the first hand, ties.
ClassPairEntry playHandPair(const HandPair& pair)
{
    const BoardType hole = handCards(pair.hand1).mask | handCards(pair.hand2).mask;
    std::vector<int> deck;
    for (int card = 0; card < kDeckSize; ++card)
        if ((hole >> card & 1) == 0)
            deck.push_back(card);
    const CardSum hole1 = cardSumOf(handCards(pair.hand1).mask);
    const CardSum hole2 = cardSumOf(handCards(pair.hand2).mask);
    const int n = static_cast<int>(deck.size());
    ClassPairEntry entry{0, 0};
    for (int a = 0; a < n; ++a) {
        const CardSum sa = kCardSums[deck[a]];
        for (int b = a + 1; b < n; ++b) {
            const CardSum sb = sa + kCardSums[deck[b]];
            for (int c = b + 1; c < n; ++c) {
                const CardSum sc = sb + kCardSums[deck[c]];
                for (int d = c + 1; d < n; ++d) {
                    const CardSum sd = sc + kCardSums[deck[d]];
                    for (int e = d + 1; e < n; ++e) {
                        const CardSum board = sd + kCardSums[deck[e]];
                        const std::uint32_t rank1 = handRankOf(board + hole1);
                        const std::uint32_t rank2 = handRankOf(board + hole2);
                        entry.wins += rank1 > rank2;
                        entry.ties += rank1 == rank2;
                    }
                }
            }
        }
    }
    return entry;
}

// Every entry of the hand-pair table: a pair and its mirror (the hands the other way round) are played once.
bool countHandPairs(std::vector<ClassPairEntry>& entries)
{
    std::vector<int> mirror(kHandPairCount);
    for (int p = 0; p < kHandPairCount; ++p) {
        const HandPair pair = handPairAt(p);
        if (handPairPosition(pair.hand1, pair.hand2) != p) {
            std::cerr << "hand pair " << p << " is not where its key puts it\n";
            return false;
        }
        mirror[p] = handPairPosition(pair.hand2, pair.hand1);
    }
    entries.assign(kHandPairCount, ClassPairEntry{0, 0});
#pragma omp parallel for schedule(dynamic, 16)
    for (int p = 0; p < kHandPairCount; ++p)
        if (mirror[p] >= p)
            entries[p] = playHandPair(handPairAt(p));
    for (int p = 0; p < kHandPairCount; ++p) {
        const ClassPairEntry& other = entries[mirror[p]];
        const ClassPairEntry seen{static_cast<std::uint32_t>(kBoardsPerHandPair - other.wins - other.ties), other.ties};
        if (mirror[p] < p)
            entries[p] = seen;
        else if (mirror[p] == p && seen.wins != entries[p].wins) {
            std::cerr << "hand pair " << p << " is its own mirror but not even\n";
            return false;
        }
    }
    return true;
}

// The entries of all pairs of hands of two classes add up to the class pair's counts, in both directions.
bool handPairsAddUp(const std::vector<ClassPairEntry>& entries, const ClassCounts& counts)
{
    std::vector<std::uint64_t> wins(kHandClassCount * kHandClassCount);
    std::vector<std::uint64_t> ties(kHandClassCount * kHandClassCount);
    for (int h1 = 0; h1 < kHandCount; ++h1) {
        for (int h2 = 0; h2 < kHandCount; ++h2) {
            const int position = handPairPosition(h1, h2);
            if (position < 0)
                continue;
            const int cell = handClassOfHand(h1) * kHandClassCount + handClassOfHand(h2);
            wins[cell] += entries[position].wins;
            ties[cell] += entries[position].ties;
        }
    }
    for (int a = 0; a < kHandClassCount; ++a) {
        for (int b = 0; b < kHandClassCount; ++b) {
            const std::uint64_t classWins = counts.wins[a * kRow + b];
            const std::uint64_t classTies = counts.notLost[a * kRow + b] - classWins;
            if (wins[a * kHandClassCount + b] != classWins || ties[a * kHandClassCount + b] != classTies) {
                std::cerr << "hand pairs of classes " << a << " and " << b << " do not add up\n";
                return false;
            }
        }
    }
    return true;
}

void writeHandPairTable(const std::vector<ClassPairEntry>& entries, std::ostream& out)
{
    out << "// Generated by class_pair_table_generator (evaluation/tools/class_pair_table_generator.cpp); do not "
           "edit.\n"
           "// Exact preflop showdowns of every pair of hands up to a renaming of suits, by key: wins of the first "
           "hand, ties.\n\n"
           "#include \"preflop/hand_pair_table.h\"\n\n"
           "namespace tallyforge {\n\n"
           "const ClassPairEntry handPairTable[kHandPairCount] = {\n";
    int column = 0;
    for (const ClassPairEntry& entry : entries) {
        out << (column == 0 ? "    " : " ") << "{" << entry.wins << ", " << entry.ties << "},";
        if (++column == 6) {
            out << "\n";
            column = 0;
        }
    }
    if (column != 0)
        out << "\n";
    out << "};\n\n} // namespace tallyforge\n";
}

bool writeFile(const char* path, const std::function<void(std::ostream&)>& write)
{
    std::ofstream out(path, std::ios::trunc);
    write(out);
    out.close();
    if (!out)
        std::cerr << "could not write " << path << "\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: class_pair_table_generator <class pair table .cpp> <dead card table .cpp> "
                     "<dead suit table .cpp> <hand pair table .cpp>\n";
        return 2;
    }
    const std::vector<BoardType> boards = allFiveCardBoards();
    const ClassCounts counts = countBoards<kRow, classColumn>(boards, allSuitPermutations());
    if (!consistent(counts, [](int a, int b) { return classPairComboCount(a, b) * kBoardsPerHandPair; }))
        return 1;
    std::vector<ClassPairEntry> handPairs;
    if (!countHandPairs(handPairs) || !handPairsAddUp(handPairs, counts))
        return 1;
    std::cerr << "hand pairs done\n";
    std::vector<ClassCounts> byRank;
    std::vector<PartCounts> partsByRank;
    for (int rank = 0; rank < kRankCount; ++rank) {
        byRank.push_back(countBoardsHoldingRank<kRow, classColumn>(boards, rank));
        const int dead = rank; // suit 0
        if (!consistent(byRank.back(), [dead](int a, int b) {
                return classPairComboCountWithout(a, b, dead) * kBoardsHoldingCardPerHandPair;
            }))
            return 1;
        partsByRank.push_back(countBoardsHoldingRank<kPartRow, partColumn>(boards, rank));
        if (!partsAddUp(partsByRank.back(), rank))
            return 1;
        std::cerr << "rank " << rank << " done\n";
    }
    const bool written = writeFile(argv[1], [&](std::ostream& out) { writeTable(counts, out); }) &&
                         writeFile(argv[2], [&](std::ostream& out) { writeDeadCardTable(byRank, out); }) &&
                         writeFile(argv[3], [&](std::ostream& out) { writeDeadSuitTable(partsByRank, out); }) &&
                         writeFile(argv[4], [&](std::ostream& out) { writeHandPairTable(handPairs, out); });
    return written ? 0 : 1;
}
