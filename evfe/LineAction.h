#pragma once

#include "evfe/LineCodes.h"

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <string>

namespace Range {
class TreeRangeNode;
}

// One action of a line variant: who acts how, with which range and size, and what the hand is worth to both
// players if it goes this way. Money is in big blinds; equities and the rake are fractions.
//
// The range node belongs to one of the variant's trees; the action only refers to it, so an action is never
// copied as such, only onto a new node (see the copying constructor).
class LineAction
{
public:
    LineAction(bool firstToAct, bool player1FirstToAct, std::string verb, ActionType action, std::string addition,
               Range::TreeRangeNode& range, bool needsOwnSize);
    // Everything else is filled in by the analysis-file reader.
    explicit LineAction(Range::TreeRangeNode& range);
    // A copy of source that refers to range instead; range takes the selection of source's node.
    LineAction(const LineAction& source, Range::TreeRangeNode& range);

    LineAction(const LineAction&) = delete;
    LineAction& operator=(const LineAction&) = delete;
    LineAction(LineAction&&) = default;
    LineAction& operator=(LineAction&&) = default;

    bool isPlayer1FirstToAct() const { return player1FirstToAct; }
    void setPlayer1FirstToAct(bool isFirst) { player1FirstToAct = isFirst; }

    // Equities of Player1 (the first range) and Player2 from the showdown counts of an equity request.
    void setEquities(const LongedEvaluation& evaluation);

    // The counts of the action's range against `opposingRange` (library range text, empty for none) on the board and
    // dead cards, and its share of its parent range. A board or dead-card text the library refuses counts nothing.
    void countCombinations(const std::string& opposingRange, const std::string& board, const std::string& deadCards);

    // EV_P1, EV_P2 and explanation for a reaction; first actions (check, bet) keep theirs.
    void computeEV();
    // The same EVs without building the explanation, which keeps its text (for plots of many points).
    void computeEVValues();

    bool firstToAct = false;
    bool player1FirstToAct = false;
    bool needsOwnSize = false;
    std::string verb;
    ActionType action = ActionType::Check;
    Range::TreeRangeNode* range = nullptr; // never null once constructed
    float rangePercentage = 0.0f;
    float parentRangePercentage = 0.0f;
    // Combinations weighted by card removal, as the library counts them, unrounded: each of the range's
    // combinations counts with the share of the opposing range it can meet, so the counts of a variant's reactions
    // are in proportion to the pairs of hands that meet through them, and they weigh the reactions. Not stored:
    // counted again wherever the action is shown.
    float effectiveCombinations = 0.0f;
    // The stored count: the effective one truncated, a fraction of one raised to one.
    std::uint32_t rangeCombinations = 0;
    float size = 0.0f;
    std::string addition;
    float equityP1 = 0.0f;
    float equityP2 = 0.0f;
    float EV_P1 = 0.0f;
    float EV_P2 = 0.0f;
    float rakePercentage = 0.0f;
    float rakeCap = 0.0f;
    float deadmoney = 0.0f;
    float previousMoney = 0.0f;
    float player1sEffectiveStackSizeBeforeAction = 0.0f;
    float player2sEffectiveStackSizeBeforeAction = 0.0f;
    float player1sLastInvestmentBeforeAction = 0.0f;
    float player2sLastInvestmentBeforeAction = 0.0f;
    std::string explanation;
};

// The count a file stores of an effective count: truncated, a fraction of one raised to one.
std::uint32_t storedCombinationCount(double combinations);
