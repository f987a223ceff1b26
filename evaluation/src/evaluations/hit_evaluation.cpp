// Hit evaluation: how many hands (or pairs of hands) of the ranges fall into each hand-strength category.
// A hand's flags do not depend on the other player's hand, so each hand is classified once per call and the
// pair counts come from the number of partners each hand has in the other range.

#include "boards/boards.h"
#include "evaluations/hand_detail.h"
#include "evaluations/hand_strength_match.h"

#include <iostream>

namespace tallyforge {

namespace {

using Visitor = bool (*)(HandStrengthDetail&, HandStrengthFlags, BoardType);

// Parsed input shared by the one-player and two-player evaluations. Dead cards have no field: they
// matter only while the ranges are expanded, and both hand lists are free of them afterwards.
struct HitInput
{
    BoardType board;
    unsigned nBoardCards;
    std::vector<BoardType> hands1;
    std::vector<BoardType> hands2;
};

// Both ranges are expanded against the board and dead cards together, so the board has to be
// parsed first. The one-player callers read only hands1.
HitInput prepareHitInput(const std::string& range1, const std::string& range2, const std::string& board,
                         const std::string& deadCards)
{
    HitInput input;
    input.board = parseBoardCards(board);
    const BoardType known = input.board | parseDeadCards(deadCards);
    // Two characters make a card, so a six-character board gives 3.
    input.nBoardCards = static_cast<unsigned>(board.size() / 2);
    input.hands1 = getCardsInOne(range1, known);
    input.hands2 = getCardsInOne(range2, known);
    return input;
}

// Classifies each hand once and offers its flags to the categories in order until the visitor
// returns false. The lists are cleared first, so they hold just the hands of this call.
void onePlayerPass(const std::vector<BoardType>& hands, BoardType board, unsigned nBoardCards,
                   DetailHandEvaluations& evaluations, Visitor visitor)
{
    evaluations.total = 0;
    for (auto& detail : evaluations.categories)
        detail.hands1.clear();
    for (BoardType hand : hands) {
        // Hands passed in as masks have not been through the range expansion, so one that shares a
        // card with the board is dropped here and stays out of the total.
        if ((hand & board) != 0)
            continue;
        const HandStrengthFlags flags = handStrengthFlagsOf(board, hand, nBoardCards);
        // With recordInFirstMatch the order of the categories decides: a hand that fits the second
        // and the third is recorded in the second alone.
        for (auto& detail : evaluations.categories)
            if (!visitor(detail, flags, hand))
                break;
        // Counted once per hand, also when no category matched.
        ++evaluations.total;
    }
}

// One player's side of a two-player evaluation: each hand counts its partners in every (or the first) matching
// category, and is listed there once.
void addPlayerHits(const std::vector<BoardType>& hands, const std::vector<std::uint32_t>& partners,
                   const HitInput& input, DetailHandEvaluations& evaluations, bool firstMatchOnly,
                   std::uint32_t HandStrengthDetail::*hits, std::vector<std::uint64_t> HandStrengthDetail::*list)
{
    std::vector<HandStrengthFlags> flags(hands.size());
    for (std::size_t i = 0; i < hands.size(); ++i)
        flags[i] = handStrengthFlagsOf(input.board, hands[i], input.nBoardCards);
    // Calls onMatch for each hand i and category c that count together. The sizing pass and the
    // recording pass both go through it, so the space reserved and the hands pushed follow the
    // same rule.
    auto forEachMatch = [&](auto&& onMatch) {
        for (std::size_t i = 0; i < hands.size(); ++i) {
            for (std::size_t c = 0; c < evaluations.categories.size(); ++c) {
                if (!matchesKey(flags[i], evaluations.categories[c].key))
                    continue;
                onMatch(i, c);
                if (firstMatchOnly)
                    break;
            }
        }
    };
    // Sizing the lists first: growing them hand by hand made the call about six times slower.
    std::vector<std::size_t> listed(evaluations.categories.size(), 0);
    forEachMatch([&](std::size_t, std::size_t c) { ++listed[c]; });
    // The caller has emptied the lists, so this count is their final length.
    for (std::size_t c = 0; c < listed.size(); ++c)
        (evaluations.categories[c].*list).reserve(listed[c]);
    // A hand with 3 partners adds 3 to the hits of a matching category but one entry to its list;
    // with no partners it is still listed and adds 0.
    forEachMatch([&](std::size_t i, std::size_t c) {
        evaluations.categories[c].*hits += partners[i];
        (evaluations.categories[c].*list).push_back(hands[i]);
    });
}

void twoPlayerEvaluation(const std::string& range1, const std::string& range2, const std::string& board,
                         const std::string& deadCards, DetailHandEvaluations& evaluations, bool firstMatchOnly)
{
    // The expansion leaves out every combination holding a board or dead card.
    const HitInput input = prepareHitInput(range1, range2, board, deadCards);

    std::vector<std::uint32_t> partners1(input.hands1.size(), 0);
    std::vector<std::uint32_t> partners2(input.hands2.size(), 0);
    // Hands that share a card cannot be dealt together. For AhKh and QsQd against AhAd and 7c7d,
    // partners1 becomes 1, 2 and partners2 becomes 1, 2.
    for (std::size_t i = 0; i < input.hands1.size(); ++i)
        for (std::size_t j = 0; j < input.hands2.size(); ++j)
            if ((input.hands1[i] & input.hands2[j]) == 0) {
                ++partners1[i];
                ++partners2[j];
            }
    // Each compatible pair is counted once in partners1 and once in partners2, so the sum of one
    // side is the number of pairs, 3 in that example.
    for (std::uint32_t count : partners1)
        evaluations.total += count;

    for (auto& detail : evaluations.categories) {
        detail.hands1.clear();
        detail.hands2.clear();
    }
    addPlayerHits(input.hands1, partners1, input, evaluations, firstMatchOnly, &HandStrengthDetail::hits1,
                  &HandStrengthDetail::hands1);
    addPlayerHits(input.hands2, partners2, input, evaluations, firstMatchOnly, &HandStrengthDetail::hits2,
                  &HandStrengthDetail::hands2);
}

} // namespace

} // namespace tallyforge

using namespace tallyforge;

void getHitEvaluationForOnePlayer(const std::string& range, const std::string& board, const std::string& deadCards,
                                  DetailHandEvaluations& evaluations)
{
    const HitInput input = prepareHitInput(range, std::string(), board, deadCards);
    onePlayerPass(input.hands1, input.board, input.nBoardCards, evaluations, recordInEveryMatch);
}

// nBoardCards is used as given, not worked out from the mask, so it has to agree with board.
void getHitEvaluationForOnePlayer(std::vector<std::uint64_t> hands, std::uint64_t board,
                                  DetailHandEvaluations& evaluations, unsigned nBoardCards)
{
    onePlayerPass(hands, board, nBoardCards, evaluations, recordInEveryMatch);
}

void getHitEvaluationForOnePlayerUsingOr(const std::string& range, const std::string& board,
                                         const std::string& deadCards, DetailHandEvaluations& evaluations)
{
    const HitInput input = prepareHitInput(range, std::string(), board, deadCards);
    onePlayerPass(input.hands1, input.board, input.nBoardCards, evaluations, recordInFirstMatch);
}

void getHitEvaluationForOnePlayerUsingOr(std::vector<std::uint64_t> hands, std::uint64_t board,
                                         DetailHandEvaluations& evaluations, unsigned nBoardCards)
{
    onePlayerPass(hands, board, nBoardCards, evaluations, recordInFirstMatch);
}

void getHitEvaluationClassical(const std::string& range1, const std::string& range2, const std::string& board,
                               const std::string& deadCards, DetailHandEvaluations& evaluations)
{
    twoPlayerEvaluation(range1, range2, board, deadCards, evaluations, false);
}

void getHitEvaluationUsingOr(const std::string& range1, const std::string& range2, const std::string& board,
                             const std::string& deadCards, DetailHandEvaluations& evaluations)
{
    twoPlayerEvaluation(range1, range2, board, deadCards, evaluations, true);
}

void getHitEvaluation(const std::string&, const std::string&, const std::string&, const std::string&,
                      const DetailHandEvaluations&)
{
    std::cout << "Start" << std::endl;
    std::cout << "End" << std::endl;
}
