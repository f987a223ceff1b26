/*
 * Builds the starting variant of a new line from small tables of actions. A kind such as
 * "3-Bet/Call" is split at the slash: the second word selects the shape, the first the raise
 * level. The base builder creates ranges and actions for the shape, and a raised line then only
 * gets other verbs. Table positions matter throughout, because entry 0 belongs to the first actor
 * and the raised builder renames actions by index.
 */
#include "evfe/LineTemplates.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// One row of a template; the row's position decides whose tree the action's sub-range goes into.
struct ActionShape
{
    ActionType code;
    const char* verb;
    bool needsOwnSize;
};

// The rows come in the order the actions take in the variant. In the three bet shapes index 3 is
// the first answer that raises, which makeRaisedLineVariant relies on when it changes verbs.
std::vector<ActionShape> actionShapesOf(ActionSequence sequence)
{
    switch (sequence) {
    case ActionSequence::CheckFold:
        return {{ActionType::Check, "check", false},
                {ActionType::CheckBehind, "check", false},
                {ActionType::BetFold, "bet", false}};
    case ActionSequence::CheckCall:
        return {{ActionType::Check, "check", false},
                {ActionType::CheckBehind, "check", false},
                {ActionType::BetCall, "bet", true}};
    case ActionSequence::CheckRaise:
        return {{ActionType::Check, "check/raise", true},
                {ActionType::CheckBehind, "check", false},
                {ActionType::BetRaiseFold, "bet/fold", true},
                {ActionType::BetRaiseCall, "bet/call", false}};
    case ActionSequence::BetFold:
        return {{ActionType::Bet, "bet", true},
                {ActionType::Fold, "fold", false},
                {ActionType::Call, "call", false},
                {ActionType::RaiseFold, "raise", false}};
    case ActionSequence::BetCall:
        return {{ActionType::Bet, "bet", true},
                {ActionType::Fold, "fold", false},
                {ActionType::Call, "call", false},
                {ActionType::RaiseCall, "raise", true}};
    case ActionSequence::BetShip:
        return {{ActionType::Bet, "bet", true},
                {ActionType::Fold, "fold", false},
                {ActionType::Call, "call", false},
                {ActionType::RaiseShipFold, "raise/fold", true},
                {ActionType::RaiseShipCall, "raise/call", false}};
    }
    // Each enumerator returns above, so only a number cast to the enum gets here.
    throw std::invalid_argument("Unknown action sequence " + std::to_string(static_cast<int>(sequence)));
}

// The word of a raise level: 2 "raise", 3 "3-bet", ..., 8 "8-bet".
std::string raiseWord(int raiseLevel)
{
    return raiseLevel == 2 ? std::string("raise") : std::to_string(raiseLevel) + "-bet";
}

bool isBetSequence(ActionSequence sequence)
{
    return sequence == ActionSequence::BetFold || sequence == ActionSequence::BetCall ||
           sequence == ActionSequence::BetShip;
}

} // namespace

// Creates one sub-range per action and hands its node to the action at once, so both follow the
// table's order. CheckFold, for example, puts one sub-range in the first actor's tree and two in
// the other player's.
LineVariant makeBaseLineVariant(ActionSequence sequence, const std::string& firstActor, const std::string& name)
{
    const std::vector<ActionShape> shapes = actionShapesOf(sequence);
    LineVariant variant(name, sequence, firstActor);
    // Both top ranges must exist before the loop, because createSubRange places its ranges under
    // node 0.
    variant.createTopRange(true);
    variant.createTopRange(false);
    variant.LineActions.reserve(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const bool isFirstAction = i == 0;
        Range::TreeRangeNode* node = variant.createSubRange(isFirstAction);
        variant.LineActions.emplace_back(isFirstAction, true, shapes[i].verb, shapes[i].code, std::string(), *node,
                                         shapes[i].needsOwnSize);
    }
    // Only the exact text "Player2" flips the actions; any other name leaves them as they were
    // built.
    if (firstActor == "Player2")
        variant.swapFirstToAct();
    return variant;
}

// Starts from the plain bet line of the same shape and replaces verbs only, so action codes, size
// flags and ranges are those of the bet line.
LineVariant makeRaisedLineVariant(int raiseLevel, ActionSequence baseSequence, const std::string& firstActor,
                                  const std::string& name)
{
    // Check shapes must be kept out: CheckFold and CheckCall have three actions, so index 3 below
    // would lie past their end.
    if (raiseLevel < 2 || raiseLevel > 7 || !isBetSequence(baseSequence))
        throw std::invalid_argument("No raised line template for this level and shape.");
    LineVariant variant = makeBaseLineVariant(baseSequence, firstActor, name);
    // The other player's raise is one level above the first action. Level 3 gives "3-bet" at index
    // 0 and "4-bet" at index 3, or "4-bet/fold" and "4-bet/call" at 3 and 4 in a ship line.
    const std::string nextWord = raiseWord(raiseLevel + 1);
    variant.LineActions[0].verb = raiseWord(raiseLevel);
    if (baseSequence == ActionSequence::BetShip) {
        variant.LineActions[3].verb = nextWord + "/fold";
        variant.LineActions[4].verb = nextWord + "/call";
    } else {
        variant.LineActions[3].verb = nextWord;
    }
    return variant;
}

// Both words must match exactly, including case, and must fit together: "Check/Ship" and
// "Bet/Raise" both throw.
LineVariant makeLineVariantForKind(const std::string& lineKind, const std::string& firstActor, const std::string& name)
{
    const std::size_t slash = lineKind.find('/');
    if (slash == std::string::npos)
        throw std::invalid_argument("Unknown line kind " + lineKind);
    const std::string betWord = lineKind.substr(0, slash);
    const std::string reactionWord = lineKind.substr(slash + 1);

    if (betWord == "Check") {
        if (reactionWord == "Fold")
            return makeBaseLineVariant(ActionSequence::CheckFold, firstActor, name);
        if (reactionWord == "Call")
            return makeBaseLineVariant(ActionSequence::CheckCall, firstActor, name);
        if (reactionWord == "Raise")
            return makeBaseLineVariant(ActionSequence::CheckRaise, firstActor, name);
        throw std::invalid_argument("Unknown line kind " + lineKind);
    }

    // The reaction word is checked before the bet word, so each branch below already has a valid
    // bet shape.
    ActionSequence sequence;
    if (reactionWord == "Fold")
        sequence = ActionSequence::BetFold;
    else if (reactionWord == "Call")
        sequence = ActionSequence::BetCall;
    else if (reactionWord == "Ship")
        sequence = ActionSequence::BetShip;
    else
        throw std::invalid_argument("Unknown line kind " + lineKind);

    if (betWord == "Bet")
        return makeBaseLineVariant(sequence, firstActor, name);
    if (betWord == "Raise")
        return makeRaisedLineVariant(2, sequence, firstActor, name);
    static const std::array<const char*, 5> raisedBetWords = {"3-Bet", "4-Bet", "5-Bet", "6-Bet", "7-Bet"};
    for (std::size_t i = 0; i < raisedBetWords.size(); ++i) {
        // The array starts at "3-Bet", so index plus 3 is the raise level: "5-Bet" at index 2
        // gives level 5.
        if (betWord == raisedBetWords[i])
            return makeRaisedLineVariant(static_cast<int>(i) + 3, sequence, firstActor, name);
    }
    throw std::invalid_argument("Unknown line kind " + lineKind);
}
