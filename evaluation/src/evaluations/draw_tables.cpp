// The straight-draw tables, built by the compiler from their rules and the exception rows the program's
// draw statistics have always used.

#include "evaluations/draw_tables.h"

namespace tallyforge {

namespace {

constexpr std::uint32_t kTableSize = 1u << 13;
constexpr std::uint32_t kWheel = 0x100F; // A 5 4 3 2
constexpr std::uint32_t kFive = 1u << 3;

constexpr bool holdsRunAbove(std::uint32_t ranks)
{
    // The lowest run is 2 to 6 and the highest, at low = 8, is T to A; the wheel is left to
    // holdsStraight.
    for (int low = 0; low + 4 <= 12; ++low) {
        const std::uint32_t run = 0x1Fu << low;
        if ((ranks & run) == run)
            return true;
    }
    return false;
}

constexpr bool holdsStraight(std::uint32_t ranks)
{
    return holdsRunAbove(ranks) || (ranks & kWheel) == kWheel;
}

// Ranks that complete a straight; one that only makes the wheel counts when it is the five.
constexpr int completingRanks(std::uint32_t ranks)
{
    // 5432 scores one: the six gives 2 to 6, while the ace makes only the wheel and is passed
    // over. A432 scores one through the five.
    int count = 0;
    for (std::uint32_t rank = 1; rank < kTableSize; rank <<= 1) {
        if ((ranks & rank) != 0)
            continue;
        const std::uint32_t completed = ranks | rank;
        if (holdsRunAbove(completed) || (rank == kFive && (completed & kWheel) == kWheel))
            ++count;
    }
    return count;
}

constexpr std::uint32_t rankOfChar(char c)
{
    const char* ranks = "23456789TJQKA";
    for (int i = 0; ranks[i] != '\0'; ++i)
        if (ranks[i] == c)
            return 1u << i;
    // An unknown character adds no bit, so a mistyped row would quietly name a different mask.
    return 0;
}

// "AKQJ2" to its rank mask.
constexpr std::uint32_t ranksOf(const char* text)
{
    std::uint32_t ranks = 0;
    for (; *text != '\0'; ++text)
        ranks |= rankOfChar(*text);
    return ranks;
}

template <std::size_t N> constexpr void setRows(DrawTable& table, const char* const (&rows)[N], std::uint8_t value)
{
    for (const char* row : rows)
        table[ranksOf(row)] = value;
}

struct StraightDrawTables
{
    // Both start zeroed, so masks the builder skips as made straights stay unmarked.
    DrawTable openEnded{};
    DrawTable gutshot{};
};

// The ten completes AKQJ, so the rule calls these gutshots; the rows clear them, while AKQJ by
// itself keeps its mark.
constexpr const char* kNeitherRows[] = {"AKQJ2", "AKQJ32", "AKQJ42", "AKQJ52", "AKQJ62", "AKQJ72", "AKQJ82", "AKQJ92"};
// By the rule A7543 has one completing rank, the six, since the deuce gives only the wheel; its
// row makes it open-ended as well. Lookups that try the open-ended table first take these masks as
// open-ended.
constexpr const char* kBothRows[] = {"A7543",  "A87543", "A97543", "AT7543", "AJ7543", "AQ7543", "AK7543",
                                     "976532", "T87643", "J98754", "QT9865", "KJT976", "AQJT87"};
// 986532 is completed by the seven or the four, so the rule alone would mark it open-ended.
constexpr const char* kGutshotOnlyRows[] = {"986532", "T97643", "JT8754", "QJ9865", "KQT976", "AKJT87"};

constexpr StraightDrawTables buildStraightDrawTables()
{
    StraightDrawTables tables;
    for (std::uint32_t ranks = 0; ranks < kTableSize; ++ranks) {
        if (holdsStraight(ranks))
            continue;
        const int completing = completingRanks(ranks);
        // Two inside gaps count like two open ends: J9875 is completed by the ten or the six.
        tables.openEnded[ranks] = completing >= 2;
        tables.gutshot[ranks] = completing == 1;
    }
    // A wheel without the six still draws to the six-high straight.
    tables.gutshot[kWheel] = 1;
    // Seven to king; the six would turn the wheel into a made 2-to-6 straight. These marks let a
    // runner that completes the wheel count as a gutshot in buildBackdoorTable.
    for (std::uint32_t rank = 1u << 5; rank < (1u << 12); rank <<= 1)
        tables.gutshot[kWheel | rank] = 1;

    // The rows must follow the rule loop, which would otherwise overwrite them.
    setRows(tables.openEnded, kNeitherRows, 0);
    setRows(tables.gutshot, kNeitherRows, 0);
    setRows(tables.openEnded, kBothRows, 1);
    setRows(tables.gutshot, kBothRows, 1);
    setRows(tables.openEnded, kGutshotOnlyRows, 0);
    setRows(tables.gutshot, kGutshotOnlyRows, 1);
    return tables;
}

constexpr StraightDrawTables kStraightDraws = buildStraightDrawTables();

// Backdoor shape from the finished straight-draw tables: among the ranks a runner can add, how many make an
// open-ended mask and how many (others) a gutshot mask.
constexpr DrawTable buildBackdoorTable(int openEnded, int gutshots)
{
    DrawTable table{};
    for (std::uint32_t ranks = 0; ranks < kTableSize; ++ranks) {
        int o = 0;
        int g = 0;
        for (std::uint32_t rank = 1; rank < kTableSize; rank <<= 1) {
            if ((ranks & rank) != 0)
                continue;
            // Open-ended is asked first, so a mask marked in both tables counts once. T98 gives
            // two and two: jack and seven make open-ended masks, queen and six gutshots.
            if (kStraightDraws.openEnded[ranks | rank] != 0)
                ++o;
            else if (kStraightDraws.gutshot[ranks | rank] != 0)
                ++g;
        }
        // The counts must match exactly, so by the rule alone a mask fits at most one of the four
        // shapes.
        table[ranks] = o == openEnded && g == gutshots;
    }
    return table;
}

// A543 has two open-ended runners, the six and (through kBothRows) the seven, but one gutshot, the
// deuce, so the two-and-two rule misses it.
constexpr const char* kBackdoor1Added[] = {"A543",  "A754",  "A8543", "A8753", "A9543", "A9753", "A9754", "AT543",
                                           "AT754", "AJ543", "AJ754", "AQ543", "AQ754", "AK543", "AK754"};
constexpr const char* kBackdoor1Removed[] = {"97632", "T8643", "T8743", "J9754", "J9854",
                                             "QT865", "QT965", "KJ976", "KJT76", "AQT87"};
constexpr const char* kBackdoor2Added[] = {"A753", "AT753", "AJ753", "AQ753", "AK753"};
// A743 would pass as one and two: the five is open-ended through kBothRows, the six and the deuce
// make gutshots.
constexpr const char* kBackdoor2Removed[] = {"97532", "A743",  "A8743", "A9743", "AT743",
                                             "AJ743", "AQ743", "AK743", "AQJ87"};

constexpr DrawTable buildBackdoorTable1()
{
    DrawTable table = buildBackdoorTable(2, 2);
    setRows(table, kBackdoor1Added, 1);
    setRows(table, kBackdoor1Removed, 0);
    return table;
}

constexpr DrawTable buildBackdoorTable2()
{
    DrawTable table = buildBackdoorTable(1, 2);
    setRows(table, kBackdoor2Added, 1);
    setRows(table, kBackdoor2Removed, 0);
    return table;
}

} // namespace

// A constexpr object at namespace scope is local to its source file by default; the extern
// declarations in the included header are what let other files link to these six.
constexpr DrawTable openEndedTable = kStraightDraws.openEnded;
constexpr DrawTable gutshotTable = kStraightDraws.gutshot;
constexpr DrawTable backdoorTable1 = buildBackdoorTable1();
constexpr DrawTable backdoorTable2 = buildBackdoorTable2();
constexpr DrawTable backdoorTable3 = buildBackdoorTable(0, 4);
constexpr DrawTable backdoorTable4 = buildBackdoorTable(0, 2);

} // namespace tallyforge
