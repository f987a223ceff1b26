// The EV/FE lines of a parsed hand: for each bet or raise, the aggressor against one opponent, who folds to,
// calls or shoves over a re-raise.

#include "handhistory/HandHistory.h"

#include "handhistory/StreetReplay.h"

#include "evfe/Line.h"

#include <cctype>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t kBetIndices = 9;

const std::string kPlayer1 = "Player1";
const std::string kPlayer2 = "Player2";

struct BetNames
{
    std::string base;        // names the lines: "Raise", "3-Bet", ...
    std::string reraiseVerb; // the opponent's answer: "3-bet", "4-bet", ...
};

// Level 1 is a bet, 2 a raise, 3 a 3-bet and so on.
std::string levelName(std::size_t level)
{
    if (level == 1)
        return "Bet";
    if (level == 2)
        return "Raise";
    return std::to_string(level) + "-Bet";
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

BetNames betNames(std::size_t betIndex, Street street)
{
    // Preflop the big blind is the first bet, so the first raise is the second.
    const std::size_t level = betIndex + (street == Street::Preflop ? 2 : 1);
    return {levelName(level), lowerCase(levelName(level + 1))};
}

std::optional<std::size_t> findBetOrRaise(const std::vector<HandAction>& actions, std::size_t betIndex)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (isBetOrRaise(actions[i]) && seen++ == betIndex)
            return i;
    }
    return std::nullopt;
}

struct Opponent
{
    std::string name; // empty: none
    const HandAction* reraise = nullptr;
};

// The first re-raiser; else the only caller; else, when nobody calls, the only player who folds.
Opponent findOpponent(const std::vector<HandAction>& actions, std::size_t aggressive)
{
    const HandAction* onlyCall = nullptr;
    const HandAction* onlyFold = nullptr;
    std::size_t calls = 0;
    std::size_t folds = 0;
    for (std::size_t i = aggressive + 1; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (action.verb == "raise")
            return {action.player, &action};
        if (action.verb == "call" && calls++ == 0)
            onlyCall = &action;
        if (action.verb == "fold" && folds++ == 0)
            onlyFold = &action;
    }
    if (calls > 0)
        return {calls == 1 ? onlyCall->player : std::string()};
    return {folds == 1 ? onlyFold->player : std::string()};
}

// Without an opponent on this street, the one player who stayed in on the street before (and was not the
// aggressor) gives the stack; nothing when that is not exactly one action.
std::optional<float> stackOfLoneEarlierPlayer(const std::vector<HandAction>& earlierActions,
                                              const std::string& aggressor,
                                              const std::map<std::string, float>& startStacks)
{
    const HandAction* lone = nullptr;
    for (const HandAction& action : earlierActions) {
        if (action.player == aggressor || action.verb == "fold")
            continue;
        if (lone)
            return std::nullopt;
        lone = &action;
    }
    if (!lone)
        return std::nullopt;
    const auto stack = startStacks.find(lone->player);
    return stack == startStacks.end() ? 0.0f : stack->second;
}

// One player's money before the first action, in the hand's own units.
struct PlayerMoney
{
    float stack = 0.0f;
    float lastInvestment = 0.0f;
};

void appendAction(LineVariant& variant, bool firstToAct, std::string verb, ActionType code, bool needsOwnSize)
{
    Range::TreeRangeNode* node = variant.createSubRange(firstToAct);
    variant.LineActions.emplace_back(firstToAct, true, std::move(verb), code, std::string(), *node, needsOwnSize);
}

// The tab computes every reaction's EV from these copies of the variant's money.
void copyVariantMoney(const LineVariant& variant, LineAction& action)
{
    action.player1sEffectiveStackSizeBeforeAction = variant.player1sEffectiveStackSize;
    action.player2sEffectiveStackSizeBeforeAction = variant.player2sEffectiveStackSize;
    action.player1sLastInvestmentBeforeAction = variant.player1sLastInvestment;
    action.player2sLastInvestmentBeforeAction = variant.player2sLastInvestment;
    action.deadmoney = variant.deadmoney;
}

Line lineHolding(std::string name, Street street, LineVariant&& variant)
{
    Line line(std::move(name), street, variant.actionSequence);
    line.LineVariants.push_back(std::move(variant));
    return line;
}

} // namespace

void HandHistory::createPreflopLines(std::list<Line>& lines)
{
    createStreetLines(preflopActions, stacksBeforeBlinds(), preflopPot, Street::Preflop, lines);
}

void HandHistory::createFlopLines(std::list<Line>& lines)
{
    createStreetLines(flopActions, flopStacks, flopPot, Street::Flop, lines);
}

void HandHistory::createTurnLines(std::list<Line>& lines)
{
    createStreetLines(turnActions, turnStacks, turnPot, Street::Turn, lines);
}

void HandHistory::createRiverLines(std::list<Line>& lines)
{
    createStreetLines(riverActions, riverStacks, riverPot, Street::River, lines);
}

void HandHistory::createStreetLines(const std::vector<HandAction>& actions,
                                    const std::map<std::string, float>& startStacks, float startPot, Street street,
                                    std::list<Line>& lines)
{
    for (std::size_t betIndex = 0; betIndex < kBetIndices; ++betIndex)
        createLinesForBetIndex(betIndex, actions, startStacks, startPot, street, lines);
}

std::map<std::string, float> HandHistory::stacksBeforeBlinds() const
{
    // The parser's preflop stacks lack the posted blinds but not the ones it adds itself; the replay charges
    // every blind, so it starts before all of them.
    std::map<std::string, float> stacks = startingStacks;
    for (const HandAction& action : preflopActions) {
        if (action.verb == "post" && action.postKind == "ante")
            stacks[action.player] -= action.amount;
    }
    return stacks;
}

const std::vector<HandAction>* HandHistory::actionsBefore(Street street) const
{
    switch (street) {
    case Street::Flop:
        return &preflopActions;
    case Street::Turn:
        return &flopActions;
    case Street::River:
        return &turnActions;
    case Street::Preflop:
        break;
    }
    return nullptr;
}

void HandHistory::createLinesForBetIndex(std::size_t betIndex, const std::vector<HandAction>& actions,
                                         const std::map<std::string, float>& startStacks, float startPot, Street street,
                                         std::list<Line>& lines)
{
    const std::optional<std::size_t> aggressiveIndex = findBetOrRaise(actions, betIndex);
    if (!aggressiveIndex)
        return;
    const HandAction& aggressive = actions[*aggressiveIndex];
    const std::string& aggressor = aggressive.player;
    if (heroName.empty())
        heroName = aggressor;

    const StreetReplay replay = replayStreet(actions, *aggressiveIndex, startStacks, startPot);
    const Opponent opponent = findOpponent(actions, *aggressiveIndex);
    const PlayerMoney aggressorMoney{replay.stackOf(aggressor), replay.totalOf(aggressor)};
    PlayerMoney opponentMoney;
    if (!opponent.name.empty())
        opponentMoney = {replay.stackOf(opponent.name), replay.totalOf(opponent.name)};
    if (opponentMoney.stack == 0.0f) {
        if (const std::vector<HandAction>* earlier = actionsBefore(street)) {
            if (const std::optional<float> stack = stackOfLoneEarlierPlayer(*earlier, aggressor, startStacks))
                opponentMoney.stack = *stack;
        }
    }

    // A bet beyond what the opponent can still put in counts only as far as he can call.
    float size = aggressive.amount;
    if (opponentMoney.stack != 0.0f && opponentMoney.lastInvestment + opponentMoney.stack < size)
        size = opponentMoney.lastInvestment + opponentMoney.stack;
    float reraiseSize = 0.0f;
    if (opponent.reraise) {
        reraiseSize = opponent.reraise->amount;
        if (aggressorMoney.stack != 0.0f && aggressorMoney.lastInvestment + aggressorMoney.stack < reraiseSize)
            reraiseSize = aggressorMoney.lastInvestment + aggressorMoney.stack;
    }

    const BetNames names = betNames(betIndex, street);
    const bool heroActs = aggressor == heroName;
    const std::string label = heroActs ? std::string("Hero") : aggressor;
    const std::string& firstActor = heroActs ? kPlayer1 : kPlayer2;
    const PlayerMoney& player1 = heroActs ? aggressorMoney : opponentMoney;
    const PlayerMoney& player2 = heroActs ? opponentMoney : aggressorMoney;

    LineVariant foldVariant(label + " " + names.base + "/Fold", ActionSequence::BetFold, firstActor);
    foldVariant.deadmoney = replay.pot / bigBlind;
    foldVariant.player1sEffectiveStackSize = player1.stack / bigBlind;
    foldVariant.player2sEffectiveStackSize = player2.stack / bigBlind;
    foldVariant.player1sLastInvestment = player1.lastInvestment / bigBlind;
    foldVariant.player2sLastInvestment = player2.lastInvestment / bigBlind;
    foldVariant.createTopRange(true);
    foldVariant.createTopRange(false);
    appendAction(foldVariant, true, lowerCase(names.base), ActionType::Bet, true);
    appendAction(foldVariant, false, "fold", ActionType::Fold, false);
    appendAction(foldVariant, false, "call", ActionType::Call, false);
    appendAction(foldVariant, false, names.reraiseVerb, ActionType::RaiseFold, false);
    const float previousMoney = size / bigBlind;
    foldVariant.LineActions[0].size = previousMoney;
    for (LineAction& action : foldVariant.LineActions) {
        copyVariantMoney(foldVariant, action);
        if (!action.firstToAct)
            action.previousMoney = previousMoney;
    }

    LineVariant callVariant = foldVariant;
    callVariant.name = label + " " + names.base + "/Call";
    callVariant.actionSequence = ActionSequence::BetCall;
    LineAction& callsReraise = callVariant.LineActions[3];
    callsReraise.action = ActionType::RaiseCall;
    callsReraise.needsOwnSize = true;
    callsReraise.size = reraiseSize / bigBlind;

    LineVariant shipVariant = foldVariant;
    shipVariant.name = label + " " + names.base + "/Ship";
    shipVariant.actionSequence = ActionSequence::BetShip;
    shipVariant.LineActions[3].verb = names.reraiseVerb + "/fold";
    shipVariant.LineActions[3].action = ActionType::RaiseShipFold;
    appendAction(shipVariant, false, names.reraiseVerb + "/call", ActionType::RaiseShipCall, false);
    // The all-in showdown needs the real stacks like every other reaction.
    copyVariantMoney(shipVariant, shipVariant.LineActions[4]);
    shipVariant.LineActions[4].previousMoney = previousMoney;

    if (firstActor == kPlayer2) {
        foldVariant.swapFirstToAct();
        callVariant.swapFirstToAct();
        shipVariant.swapFirstToAct();
    }

    lines.push_back(lineHolding(names.base + "/Fold", street, std::move(foldVariant)));
    lines.push_back(lineHolding(names.base + "/Call", street, std::move(callVariant)));
    lines.push_back(lineHolding(names.base + "/Ship", street, std::move(shipVariant)));
}
