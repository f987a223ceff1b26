#pragma once
// Tallyforge: the whole exported API of the evaluation library.
//
// Cards are bits of one 64-bit mask (BoardType): bit = 13 * suit + rank,
// ranks "23456789TJQKA" = 0..12, suits "dhsc" = 0..3. Bits 52..63 are never set.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(TALLYFORGE_SHARED) && defined(TALLYFORGE_BUILDING)
#define TALLYFORGE_API __attribute__((visibility("default")))
#else
#define TALLYFORGE_API
#endif

typedef std::uint64_t BoardType;

// ---- Cards, card masks and card text ----------------------------------------------------------

TALLYFORGE_API BoardType getIndexByCards(const std::string& card);
TALLYFORGE_API std::string getCardByIndex(const BoardType& mask);
TALLYFORGE_API std::string getHandByIndex(const BoardType& mask);
TALLYFORGE_API BoardType createBoard(const std::vector<std::string>& cards);
TALLYFORGE_API BoardType getBoardFromNonSeperatedString(const std::string& cards);

// ---- Range text in the library ----------------------------------------------------------------

// Expands range text ("AA", "AKs", "AKo", "AK" classes and four-character combinations such as "AhKd",
// joined by ",") into two-card masks, in text order; duplicates stay. Combinations holding an excluded card,
// and four-character ones whose two cards are the same card, are left out. Tokens of another length are
// skipped; a token with a character that is no card throws "Invalid card.".
TALLYFORGE_API std::vector<BoardType> getCardsInOne(const std::string& range, const BoardType& excluded);

// The same expansion for one token (not cut at ","), appended to `out` as (first card, second card) pairs.
TALLYFORGE_API void getCardsFromSingleHand(const std::string& hand, std::vector<std::pair<BoardType, BoardType>>& out,
                                           const BoardType& excluded);

// ---- Seven-card evaluator ---------------------------------------------------------------------

// Comparable value of a seven-card hand: a larger value wins, equal values split.
// Bits 26..33 one-hot category (pair, two pair, trips, straight, flush, full house, quads, straight flush;
// none for high card), bits 13..25 the upper rank mask, bits 0..12 the lower rank mask (deuce = bit 0).
typedef std::uint64_t ShowdownValue;

// `cards` must hold seven distinct cards and `count` must be 7.
TALLYFORGE_API ShowdownValue evaluateBoard(BoardType cards, unsigned int count);

// ---- Boards: enumeration and preparation ------------------------------------------------------

// Builds the process-wide list of all 2,598,960 five-card boards once ("Board created." on standard output);
// later or concurrent calls wait for that build and do nothing more.
TALLYFORGE_API void initializeAllBoardsBeforeCalculation();

// ---- Range combinations and cancellation ------------------------------------------------------

// Effective combinations: each combination of a range counts with the share of the other range it leaves
// possible, after board and dead cards are removed; a count that is a whole number comes out exact. Board and
// dead-card text with a repeated card, an odd length or (board) more than five cards throws "Invalid card." before
// any counting.
struct RangeCombinations {
    float range1Combinations;
    float range2Combinations;
};

// Thrown by every long calculation once it finds the caller's stop flag set.
class TALLYFORGE_API TerminationOccured : public std::exception {
};

TALLYFORGE_API RangeCombinations getRangeCombinations(const std::string& range1, const std::string& range2,
                                                      const std::string& board, const std::string& deadCards,
                                                      volatile bool& stop);

// Range 2 still removes combinations of range 1; the second count is 0.
TALLYFORGE_API RangeCombinations getRangeCombinationsForOneRange(const std::string& range1, const std::string& range2,
                                                                 const std::string& board,
                                                                 const std::string& deadCards, volatile bool& stop);

// ---- Equity (board and preflop) ---------------------------------------------------------------

// Showdown counters of range 1 against range 2: 22 counters, of which the first four are set.
template <typename Counter>
struct EquityEvaluation {
    Counter total = 0; // showdowns counted
    Counter wins1 = 0; // won by range 1
    Counter wins2 = 0; // won by range 2
    Counter ties = 0;
    Counter further[18] = {}; // never set by a calculation

    void clear() { *this = EquityEvaluation(); }

    EquityEvaluation& operator+=(const EquityEvaluation& other)
    {
        total += other.total;
        wins1 += other.wins1;
        wins2 += other.wins2;
        ties += other.ties;
        for (int i = 0; i < 18; ++i)
            further[i] += other.further[i];
        return *this;
    }
};

// The name under which the program passes equity results around.
typedef EquityEvaluation<unsigned long long> LongedEvaluation;

// Every pair of a combination of range 1 and one of range 2 that share no card, with every completion of
// the board to five cards that avoids both and the dead cards, is one showdown (exact, never sampled).
// Ranges in the library's expanded text, board and dead cards as card texts run together. Runs on
// max(1, n - 1) threads at the lowest priority; throws TerminationOccured once `stop` is found set and
// "Invalid card." for malformed text or a dead card on the board. An empty board counts as the form below.
TALLYFORGE_API EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                                              const std::string& board, const std::string& deadCards,
                                                              volatile bool& stop);

// The same without a board: all five-card boards. Class pairs without dead cards come from a table.
TALLYFORGE_API EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                                              const std::string& deadCards, volatile bool& stop);

// ---- Hand-strength keys -----------------------------------------------------------------------

// A category of hands on a board: the HandStrengthFlags bits a hand must all have (`required`) and those it must
// have none of (`excluded`). The name is for display only and never takes part in comparing or matching.
struct TALLYFORGE_API HandStrengthKey {
    std::uint64_t required;
    std::uint64_t excluded;
    std::string name;

    HandStrengthKey(const std::uint64_t& required, const std::uint64_t& excluded);
    HandStrengthKey(const std::uint64_t& required, const std::uint64_t& excluded, const std::string& name);
    HandStrengthKey(const HandStrengthKey& other);
    HandStrengthKey& operator=(const HandStrengthKey& other);
    ~HandStrengthKey();

    bool operator==(const HandStrengthKey& other) const;
    bool operator!=(const HandStrengthKey& other) const;
    // Lexicographic on (required, excluded) as unsigned numbers.
    bool operator<(const HandStrengthKey& other) const;
    // Both masks inverted; the result has no name.
    HandStrengthKey operator~() const;
    // In place on both masks; the name stays.
    HandStrengthKey& operator&=(const HandStrengthKey& other);
    HandStrengthKey& operator|=(const HandStrengthKey& other);
};

// Mask by mask; the result has no name.
TALLYFORGE_API HandStrengthKey operator&(const HandStrengthKey& a, const HandStrengthKey& b);
TALLYFORGE_API HandStrengthKey operator|(const HandStrengthKey& a, const HandStrengthKey& b);

// ---- Detailed hand classification and draw flags ----------------------------------------------

// What a two-card hand has on a board, one bit per property. The bit numbers are a fixed contract with the
// program's hand-strength catalogue, selector and stored schemas: never renumber them.
typedef std::uint64_t HandStrengthFlags;

namespace HandStrengthBit {
enum : unsigned {
    // Made-hand category: exactly one of bits 0..8 is set for every hand.
    StraightFlush = 0,
    FourOfAKind = 1,
    FullHouse = 2,
    Flush = 3,
    Straight = 4,
    ThreeOfAKind = 5,
    TwoPair = 6,
    Pair = 7,
    HighCard = 8,
    // Grade of the made hand: top pair, top two pair, nut flush = first; fourth and fifth for flushes only.
    FirstGrade = 9,
    SecondGrade = 10,
    ThirdGrade = 11,
    FourthGrade = 12,
    FifthGrade = 13,
    MadeHandOnBoard = 14,
    Overpair = 15,
    TwoHoleCardsForMadeHand = 16,
    OneHoleCardForMadeHand = 17,
    TopKicker = 18,
    SecondKicker = 19,
    ThirdKicker = 20,
    OneHoleCardForFlushDraw = 21,
    TwoPairWithPocketPair = 22,
    PocketPairMiddle = 23,
    PocketPairUnder = 24,
    // 25 is never set.
    FlushDraw = 26,
    OpenEndedDraw = 27, // open-ended or double gutshot
    GutshotDraw = 28,
    BackdoorFlushDraw = 29,
    BackdoorStraightDraw = 30,
    NutFlushDraw = 31,
    SecondNutFlushDraw = 32,
    ThirdNutFlushDraw = 33,
    FourthNutFlushDraw = 34,
    FifthNutFlushDraw = 35,
    // Shapes of a backdoor straight draw: which runner cards make an OESD or a gutshot.
    BackdoorTwoOpenEndedTwoGutshots = 36,
    BackdoorOneOpenEndedTwoGutshots = 37,
    BackdoorFourGutshots = 38,
    BackdoorTwoGutshots = 39,
    // 40..45 are never set.
    Overcards = 46,
    OneOvercard = 47,
    NoOvercard = 48,
    AceOvercard = 49,
    CustomSum = 50, // the program's marker of a custom-sum group; never set for a hand
    PocketPairBetweenFirstAndSecond = 51,
    PocketPairBetweenSecondAndThird = 52,
    PocketPairBelowThird = 53,
    TwoHoleCardsForFlushDraw = 54,
    OneHoleCardForStraightDraw = 55,
    TwoHoleCardsForStraightDraw = 56,
    // 57..63 are never set.
};
} // namespace HandStrengthBit

constexpr HandStrengthFlags handStrengthFlag(unsigned bit) { return HandStrengthFlags{1} << bit; }

// The made-hand bits of `hand` on `board` (0 to 5 cards, sharing no card with the hand); nBoardCards is the
// number of board cards. The draw bits come from the calculations, which add them for every hand.
TALLYFORGE_API HandStrengthFlags evaluateHandInDetail(BoardType board, BoardType hand, unsigned nBoardCards);

// ---- Hit evaluation ---------------------------------------------------------------------------

// One category of a hit evaluation. The library adds to the hit counts and replaces the hand lists; the
// shares belong to the program.
struct TALLYFORGE_API HandStrengthDetail {
    HandStrengthKey key;
    std::uint32_t hits1 = 0;
    float share1 = 0;
    std::vector<std::uint64_t> hands1;
    std::uint32_t hits2 = 0;
    float share2 = 0;
    std::vector<std::uint64_t> hands2;

    explicit HandStrengthDetail(const HandStrengthKey& key);
};

struct TALLYFORGE_API DetailHandEvaluations {
    std::uint64_t total = 0; // hands (one player) or hand pairs (two players) evaluated
    std::vector<HandStrengthDetail> categories;
};

// The hands of a range that hit each category on a board. Ranges in the library's expanded text, board and dead
// cards as card texts run together. The caller zeroes `total` and the hit counts; these functions only add
// (the one-player forms reset `total` themselves). "UsingOr": each hand only counts in the first category it
// matches, otherwise in every one.
TALLYFORGE_API void getHitEvaluationForOnePlayer(const std::string& range, const std::string& board,
                                                 const std::string& deadCards, DetailHandEvaluations& evaluations);
TALLYFORGE_API void getHitEvaluationForOnePlayer(std::vector<std::uint64_t> hands, std::uint64_t board,
                                                 DetailHandEvaluations& evaluations, unsigned nBoardCards);
TALLYFORGE_API void getHitEvaluationForOnePlayerUsingOr(const std::string& range, const std::string& board,
                                                        const std::string& deadCards,
                                                        DetailHandEvaluations& evaluations);
TALLYFORGE_API void getHitEvaluationForOnePlayerUsingOr(std::vector<std::uint64_t> hands, std::uint64_t board,
                                                        DetailHandEvaluations& evaluations, unsigned nBoardCards);

// Two players: the counts are per pair of hands that share no card; the hand lists name each hand once.
TALLYFORGE_API void getHitEvaluationClassical(const std::string& range1, const std::string& range2,
                                              const std::string& board, const std::string& deadCards,
                                              DetailHandEvaluations& evaluations);
TALLYFORGE_API void getHitEvaluationUsingOr(const std::string& range1, const std::string& range2,
                                            const std::string& board, const std::string& deadCards,
                                            DetailHandEvaluations& evaluations);

// Diagnostic: writes "Start" and "End" to standard output and changes nothing.
TALLYFORGE_API void getHitEvaluation(const std::string& range1, const std::string& range2, const std::string& board,
                                     const std::string& deadCards, const DetailHandEvaluations& evaluations);

// ---- Win evaluation ---------------------------------------------------------------------------

// One hand of range 1 against all of range 2: on a board a combination ("AhKd" order as handToText), preflop a
// class token of range 1. Shares are the counts over the total in single precision (not a number at total 0).
struct TALLYFORGE_API WinEvaluationByHand {
    std::string hand;
    std::uint64_t total = 0;
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    std::uint64_t ties = 0;
    float winShare = 0;
    float tieShare = 0;
    float lossShare = 0;

    explicit WinEvaluationByHand(const std::string& hand);
};
typedef std::vector<WinEvaluationByHand> WinEvaluationsByHand;

// The showdowns of the range-1 hands that match `key`. The counts wrap as unsigned 32-bit numbers.
struct TALLYFORGE_API DetailWinEvaluation {
    HandStrengthKey key;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t ties = 0;
    std::uint32_t unusedCounts[3] = {}; // kept for the record's layout; no calculation uses them

    explicit DetailWinEvaluation(const HandStrengthKey& key);
};
typedef std::vector<DetailWinEvaluation> DetailWinEvaluations;

// One record per combination of range 1 that holds no board or dead card, in range order, each with its
// showdowns against range 2 over every completion of the board. Throws TerminationOccured once `stop` is set.
TALLYFORGE_API std::vector<WinEvaluationByHand> getWinEvaluationByHand(const std::string& range1,
                                                                       const std::string& range2,
                                                                       const std::string& board,
                                                                       const std::string& deadCards,
                                                                       volatile bool& stop);

// Preflop: one record per class token of range 1 (a two-character class split into its "o" and "s" halves,
// placed last), with the same counts as the preflop equity.
TALLYFORGE_API std::vector<WinEvaluationByHand> getWinEvaluationByHand(const std::string& range1,
                                                                       const std::string& range2,
                                                                       const std::string& deadCards,
                                                                       volatile bool& stop);

// Adds the showdowns of every range-1 hand against range 2 to each category whose key the hand's flags on the
// board match. The board must hold three to five cards ("Invalid card." otherwise). A cancelled call adds
// nothing.
TALLYFORGE_API void getDetailWinEvaluation(const std::string& range1, const std::string& range2,
                                           const std::string& board, const std::string& deadCards,
                                           std::vector<DetailWinEvaluation>& categories, volatile bool& stop);
