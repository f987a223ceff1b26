// The EV/FE lines of a parsed hand: for each bet or raise, the aggressor against one opponent, who folds to,
// calls or shoves over a re-raise.

#include "handhistory/HandHistory.h"

#include "handhistory/StreetReplay.h"

#include "evfe/Line.h"
#include "evfe/ReactionRules.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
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

// Who answers the aggressive action. Without a single opponent (two callers, or several players still in and none
// of them answering alone) one of them stands in (standIn); either way the replay gives his money.
struct Opponent
{
    std::string name; // empty: no single opponent
    const HandAction* reraise = nullptr;
    std::vector<std::string> candidates; // without a single opponent
};

bool isPlaying(const HandAction& action)
{
    static const std::set<std::string> verbs = {"post", "call", "check", "bet", "raise", "fold"};
    return verbs.count(action.verb) > 0;
}

// The first re-raiser; else the only caller; else, when nobody calls, the only player who folds; else the one
// other player still in the hand, whatever he did before. Folds before the street are in foldedBefore, the players
// dealt in are in dealtIn.
Opponent findOpponent(const std::vector<HandAction>& actions, std::size_t aggressive,
                      const std::set<std::string>& dealtIn, std::set<std::string> foldedBefore)
{
    std::vector<std::string> callers;
    std::vector<std::string> folders;
    for (std::size_t i = aggressive + 1; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (action.verb == "raise")
            return {action.player, &action, {}};
        if (action.verb == "call")
            callers.push_back(action.player);
        if (action.verb == "fold")
            folders.push_back(action.player);
    }
    if (callers.size() == 1)
        return {callers.front(), nullptr, {}};
    if (callers.size() > 1)
        return {std::string(), nullptr, callers};
    if (folders.size() == 1)
        return {folders.front(), nullptr, {}};

    for (std::size_t i = 0; i < aggressive; ++i) {
        if (actions[i].verb == "fold")
            foldedBefore.insert(actions[i].player);
    }
    std::vector<std::string> stillIn;
    for (const std::string& player : dealtIn) {
        if (player != actions[aggressive].player && !foldedBefore.count(player))
            stillIn.push_back(player);
    }
    if (stillIn.size() == 1)
        return {stillIn.front(), nullptr, {}};
    return {std::string(), nullptr, stillIn};
}

// Who answers for the candidates: the hero when he is one of them, since Player 1 carries his money in every line,
// and then his chips cut the bet as a single opponent's would; else nobody, and the largest stack stands in.
std::string standIn(const Opponent& opponent, const std::string& hero)
{
    if (!opponent.name.empty())
        return opponent.name;
    const auto& candidates = opponent.candidates;
    return std::find(candidates.begin(), candidates.end(), hero) != candidates.end() ? hero : std::string();
}

// The smallest full re-raise over the aggressive action: its total plus the largest raise step of the street so
// far (at least a big blind).
float minimumReraise(const std::vector<HandAction>& actions, std::size_t aggressive, float bigBlind)
{
    std::map<std::string, float> totals;
    float level = 0.0f;
    float step = bigBlind;
    for (std::size_t i = 0; i <= aggressive; ++i) {
        const HandAction& action = actions[i];
        float& total = totals[action.player];
        if (isBlindPost(action)) {
            total += action.amount;
            level = std::max(level, total);
        } else if (action.verb == "call") {
            total += action.amount;
        } else if (isBetOrRaise(action)) {
            total = action.amount;
            step = std::max(step, total - level);
            level = std::max(level, total);
        }
    }
    return level + step;
}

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

std::vector<const std::vector<HandAction>*> HandHistory::streetsBefore(Street street) const
{
    const std::vector<const std::vector<HandAction>*> all = {&preflopActions, &flopActions, &turnActions,
                                                             &riverActions};
    return {all.begin(), all.begin() + static_cast<int>(street)};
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

    std::set<std::string> dealtIn;
    const std::vector<HandAction>* const handActions[] = {&preflopActions, &flopActions, &turnActions, &riverActions,
                                                          &actions};
    for (const std::vector<HandAction>* streetActions : handActions) {
        for (const HandAction& action : *streetActions) {
            if (isPlaying(action))
                dealtIn.insert(action.player);
        }
    }
    std::set<std::string> foldedBefore;
    for (const std::vector<HandAction>* earlier : streetsBefore(street)) {
        for (const HandAction& action : *earlier) {
            if (action.verb == "fold")
                foldedBefore.insert(action.player);
        }
    }

    const StreetReplay replay = replayStreet(actions, *aggressiveIndex, startStacks, startPot);
    const Opponent opponent = findOpponent(actions, *aggressiveIndex, dealtIn, foldedBefore);
    const auto moneyOf = [&replay](const std::string& player) {
        return StreetChips{replay.stackOf(player), replay.totalOf(player)};
    };
    // Each player's money before the first action, in the hand's own units.
    const StreetChips aggressorMoney = moneyOf(aggressor);
    const std::string answering = standIn(opponent, heroName);
    const bool singleOpponent = !answering.empty();
    StreetChips opponentMoney;
    if (singleOpponent) {
        opponentMoney = moneyOf(answering);
    } else {
        // So that no size is cut and no stack is 0.
        for (const std::string& candidate : opponent.candidates) {
            if (replay.stackOf(candidate) > opponentMoney.stack)
                opponentMoney = moneyOf(candidate);
        }
    }
    // Caps a size at what a player can put in on the street; an unknown stack caps nothing.
    const auto cappedAt = [](float size, const StreetChips& money) {
        return money.isKnown() && money.total() < size ? money.total() : size;
    };

    // A bet beyond what the opponent can still put in counts only as far as he can call.
    const float size = singleOpponent ? cappedAt(aggressive.amount, opponentMoney) : aggressive.amount;
    float reraiseSize = 0.0f;
    if (opponent.reraise)
        reraiseSize = cappedAt(opponent.reraise->amount, aggressorMoney);
    // The re-raise the aggressor shoves over: the hand's own, else the smallest full one.
    float shipReraiseSize = reraiseSize;
    if (!opponent.reraise) {
        shipReraiseSize = cappedAt(minimumReraise(actions, *aggressiveIndex, bigBlind), aggressorMoney);
        if (singleOpponent)
            shipReraiseSize = cappedAt(shipReraiseSize, opponentMoney);
    }
    // Nobody raises a player who is all in, nor with no more than the bet himself: then fold or call is all.
    const bool reraisePossible = ReactionRules::canRaise(aggressorMoney, opponentMoney, size);
    const bool foldToShovePossible = ReactionRules::canFoldToShove(aggressorMoney, opponentMoney, shipReraiseSize);

    const BetNames names = betNames(betIndex, street);
    const bool heroActs = aggressor == heroName;
    const std::string label = heroActs ? std::string("Hero") : aggressor;
    const std::string& firstActor = heroActs ? kPlayer1 : kPlayer2;
    const StreetChips& player1 = heroActs ? aggressorMoney : opponentMoney;
    const StreetChips& player2 = heroActs ? opponentMoney : aggressorMoney;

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
    if (reraisePossible)
        appendAction(foldVariant, false, names.reraiseVerb, ActionType::RaiseFold, false);
    const float previousMoney = size / bigBlind;
    foldVariant.LineActions[0].size = previousMoney;
    for (LineAction& action : foldVariant.LineActions) {
        copyVariantMoney(foldVariant, action);
        if (!action.firstToAct)
            action.previousMoney = previousMoney;
    }
    if (!reraisePossible) {
        // Fold or call is all that is left: one line.
        if (firstActor == kPlayer2)
            foldVariant.swapFirstToAct();
        lines.push_back(lineHolding(names.base + "/Fold", street, std::move(foldVariant)));
        return;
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
    LineAction& reraise = shipVariant.LineActions[3];
    if (foldToShovePossible) {
        reraise.verb = names.reraiseVerb + "/fold";
        reraise.action = ActionType::RaiseShipFold;
        // The re-raiser who folds to the shove loses his re-raise, so it needs a size.
        reraise.needsOwnSize = true;
        reraise.size = shipReraiseSize / bigBlind;
        appendAction(shipVariant, false, names.reraiseVerb + "/call", ActionType::RaiseShipCall, false);
    } else {
        // The re-raise leaves nobody a shove to fold to: the bettor's shove is a call. The row keeps its range
        // node, so the trees stay as the Fold variant's.
        reraise.verb = names.reraiseVerb + "/call";
        reraise.action = ActionType::RaiseShipCall;
    }
    LineAction& allInShowdown = shipVariant.LineActions.back();
    // The all-in showdown needs the real stacks like every other reaction.
    copyVariantMoney(shipVariant, allInShowdown);
    allInShowdown.previousMoney = previousMoney;

    if (firstActor == kPlayer2) {
        foldVariant.swapFirstToAct();
        callVariant.swapFirstToAct();
        shipVariant.swapFirstToAct();
    }

    lines.push_back(lineHolding(names.base + "/Fold", street, std::move(foldVariant)));
    lines.push_back(lineHolding(names.base + "/Call", street, std::move(callVariant)));
    lines.push_back(lineHolding(names.base + "/Ship", street, std::move(shipVariant)));
}
