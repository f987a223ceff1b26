/*
 * Translates streets, action sequences and action types between their codes and the short texts
 * used for them. Writing looks the text up by the code's number, while reading compares or picks
 * apart the text. Streets and actions that are unknown raise an error in both directions, but
 * sequences fall back quietly.
 */
#include "evfe/LineCodes.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {

// The three tables are indexed by the enum's numeric value, so their order has to follow the
// enums; a value added to an enum needs its text at the same position.
const std::array<const char*, 4> streetTexts = {"Preflop", "Flop", "Turn", "River"};
const std::array<const char*, 6> sequenceTexts = {"xf", "xc", "xr", "bf", "bc", "bs"};
const std::array<const char*, 13> actionTexts = {"x",    "b",    "c",  "f",  "xx",  "xbf", "xbc",
                                                 "xbrf", "xbrc", "rf", "rc", "rsf", "rsc"};

} // namespace

std::string streetToText(Street street)
{
    // The signed value lets a negative code be refused before it is used as an index.
    const auto value = static_cast<std::int32_t>(street);
    if (value < 0 || value >= static_cast<std::int32_t>(streetTexts.size()))
        throw std::runtime_error("Unknown Street " + std::to_string(value));
    return streetTexts[static_cast<std::size_t>(value)];
}

Street streetFromText(const std::string& text)
{
    for (std::size_t i = 0; i < streetTexts.size(); ++i) {
        if (text == streetTexts[i])
            return static_cast<Street>(i);
    }
    throw std::runtime_error("Unknown Street: " + text);
}

// Unlike streets and actions, an unknown sequence gives an empty text. Read back, that becomes
// CheckFold.
std::string actionSequenceToText(ActionSequence sequence)
{
    const auto value = static_cast<std::int32_t>(sequence);
    if (value < 0 || value >= static_cast<std::int32_t>(sequenceTexts.size()))
        return std::string();
    return sequenceTexts[static_cast<std::size_t>(value)];
}

// Only the first two characters count, so a longer text such as "bcx" still reads as BetCall.
// Whatever matches no pair becomes CheckFold.
ActionSequence actionSequenceFromText(const std::string& text)
{
    if (text.size() < 2)
        return ActionSequence::CheckFold;
    if (text[0] == 'b') {
        switch (text[1]) {
        case 'c':
            return ActionSequence::BetCall;
        case 'f':
            return ActionSequence::BetFold;
        case 's':
            return ActionSequence::BetShip;
        }
    } else if (text[0] == 'x') {
        switch (text[1]) {
        case 'c':
            return ActionSequence::CheckCall;
        case 'f':
            return ActionSequence::CheckFold;
        case 'r':
            return ActionSequence::CheckRaise;
        }
    }
    return ActionSequence::CheckFold;
}

std::string actionTypeToText(ActionType action)
{
    const auto value = static_cast<std::int32_t>(action);
    if (value < 0 || value >= static_cast<std::int32_t>(actionTexts.size()))
        throw std::runtime_error("Unknown Action w/number: " + std::to_string(value));
    return actionTexts[static_cast<std::size_t>(value)];
}

// Accepts all the texts that are written and two shorter ones besides: "xbr" reads as BetRaiseFold
// and "rs" as RaiseShipCall. The whole text has to match, so the order of the entries does not
// matter.
ActionType actionTypeFromText(const std::string& text)
{
    static const std::array<std::pair<const char*, ActionType>, 15> readable = {{
        {"b", ActionType::Bet},
        {"c", ActionType::Call},
        {"x", ActionType::Check},
        {"f", ActionType::Fold},
        {"xbf", ActionType::BetFold},
        {"xbc", ActionType::BetCall},
        {"xbr", ActionType::BetRaiseFold},
        {"xbrf", ActionType::BetRaiseFold},
        {"xbrc", ActionType::BetRaiseCall},
        {"xx", ActionType::CheckBehind},
        {"rf", ActionType::RaiseFold},
        {"rc", ActionType::RaiseCall},
        {"rs", ActionType::RaiseShipCall},
        {"rsf", ActionType::RaiseShipFold},
        {"rsc", ActionType::RaiseShipCall},
    }};
    for (const auto& [actionText, action] : readable) {
        if (text == actionText)
            return action;
    }
    throw std::runtime_error("Unknown Action " + text);
}
