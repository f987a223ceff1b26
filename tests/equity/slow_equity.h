#pragma once
// The obvious enumeration, as slow as it is plain: every pair of combinations, every board, two
// evaluations per showdown. The oracle of the equity tests.

#include "boards/boards.h"
#include "text/range_text.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

namespace slow {

struct Counts
{
    unsigned long long total = 0;
    unsigned long long wins1 = 0;
    unsigned long long wins2 = 0;
    unsigned long long ties = 0;
};

inline void playAll(BoardType h1, BoardType h2, const std::vector<BoardType>& boards, BoardType dead, Counts& counts)
{
    if (h1 & h2)
        return;
    for (BoardType board : boards) {
        if (board & (h1 | h2 | dead))
            continue;
        const ShowdownValue v1 = evaluateBoard(board | h1, 7);
        const ShowdownValue v2 = evaluateBoard(board | h2, 7);
        ++counts.total;
        counts.wins1 += v1 > v2;
        counts.wins2 += v1 < v2;
        counts.ties += v1 == v2;
    }
}

// Every completion of `board` to five cards avoiding `dead`, by plain recursion.
inline void completions(BoardType board, BoardType dead, int first, std::vector<BoardType>& out)
{
    if (__builtin_popcountll(board) == 5) {
        out.push_back(board);
        return;
    }
    for (int card = first; card < 52; ++card) {
        const BoardType bit = BoardType{1} << card;
        if (!((board | dead) & bit))
            completions(board | bit, dead, card + 1, out);
    }
}

// A board's and dead cards' texts read, and the board's completions.
struct BoardSetting
{
    BoardType excluded; // the board and dead cards
    std::vector<BoardType> boards;
};

inline BoardSetting boardSetting(const std::string& board, const std::string& deadCards)
{
    const BoardType boardCards = getBoardFromNonSeperatedString(board);
    const BoardType dead = getBoardFromNonSeperatedString(deadCards);
    BoardSetting setting{boardCards | dead, {}};
    completions(boardCards, dead, 0, setting.boards);
    return setting;
}

inline Counts boardEquity(const std::string& range1, const std::string& range2, const std::string& board,
                          const std::string& deadCards)
{
    const BoardSetting setting = boardSetting(board, deadCards);
    Counts counts;
    for (BoardType h1 : getCardsInOne(range1, setting.excluded))
        for (BoardType h2 : getCardsInOne(range2, setting.excluded))
            playAll(h1, h2, setting.boards, 0, counts);
    return counts;
}

// The same counts with each hand valued once a board and every pair of values compared: as plain, and quick enough
// for ranges of a few hundred combinations.
inline Counts boardEquityValuedOnce(const std::string& range1, const std::string& range2, const std::string& board,
                                    const std::string& deadCards)
{
    const BoardSetting setting = boardSetting(board, deadCards);
    const std::vector<BoardType> hands1 = getCardsInOne(range1, setting.excluded);
    const std::vector<BoardType> hands2 = getCardsInOne(range2, setting.excluded);
    std::vector<ShowdownValue> values1(hands1.size());
    std::vector<ShowdownValue> values2(hands2.size());
    Counts counts;
    for (BoardType b : setting.boards) {
        for (std::size_t i = 0; i < hands1.size(); ++i)
            values1[i] = hands1[i] & b ? 0 : evaluateBoard(b | hands1[i], 7);
        for (std::size_t j = 0; j < hands2.size(); ++j)
            values2[j] = hands2[j] & b ? 0 : evaluateBoard(b | hands2[j], 7);
        for (std::size_t i = 0; i < hands1.size(); ++i) {
            if (hands1[i] & b)
                continue;
            for (std::size_t j = 0; j < hands2.size(); ++j) {
                if (hands2[j] & (b | hands1[i]))
                    continue;
                ++counts.total;
                counts.wins1 += values1[i] > values2[j];
                counts.wins2 += values1[i] < values2[j];
                counts.ties += values1[i] == values2[j];
            }
        }
    }
    return counts;
}

// Token by token of range 1, every pair of combinations over the list of all boards.
inline std::vector<Counts> preflopEquityByToken(const std::string& range1, const std::string& range2,
                                                const std::string& deadCards)
{
    const BoardType dead = getBoardFromNonSeperatedString(deadCards);
    std::vector<Counts> byToken;
    for (const std::string& t1 : tallyforge::splitRangeClasses(range1)) {
        Counts counts;
        for (const std::string& t2 : tallyforge::splitRangeClasses(range2)) {
            std::vector<BoardType> hands1;
            std::vector<BoardType> hands2;
            tallyforge::expandRangeToken(t1, dead, hands1);
            tallyforge::expandRangeToken(t2, dead, hands2);
            for (BoardType h1 : hands1)
                for (BoardType h2 : hands2)
                    playAll(h1, h2, tallyforge::allBoards(), dead, counts);
        }
        byToken.push_back(counts);
    }
    return byToken;
}

inline Counts preflopEquity(const std::string& range1, const std::string& range2, const std::string& deadCards)
{
    Counts sum;
    for (const Counts& c : preflopEquityByToken(range1, range2, deadCards)) {
        sum.total += c.total;
        sum.wins1 += c.wins1;
        sum.wins2 += c.wins2;
        sum.ties += c.ties;
    }
    return sum;
}

} // namespace slow
