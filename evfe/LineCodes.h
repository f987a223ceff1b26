#pragma once

#include <cstdint>
#include <string>

// The street a line is played on.
enum class Street : std::int32_t { Preflop = 0, Flop = 1, Turn = 2, River = 3 };

// The shape of a line, read as the first actor's plan: x check, b bet, f fold, c call, r raise, s all in.
enum class ActionSequence : std::int32_t {
    CheckFold = 0,  // "xf"
    CheckCall = 1,  // "xc"
    CheckRaise = 2, // "xr"
    BetFold = 3,    // "bf"
    BetCall = 4,    // "bc"
    BetShip = 5     // "bs"
};

// The code of one action; F is the variant's first actor, O the other player. Codes 0 and 1 are first actions,
// every other code is a reaction that ends in a fold or a showdown.
enum class ActionType : std::int32_t {
    Check = 0,          // "x": F checks
    Bet = 1,            // "b": F bets
    Call = 2,           // "c": O calls
    Fold = 3,           // "f": O folds
    CheckBehind = 4,    // "xx": O checks behind
    BetFold = 5,        // "xbf": O bets, F folds
    BetCall = 6,        // "xbc": O bets, F calls
    BetRaiseFold = 7,   // "xbrf": O bets, F raises, O folds
    BetRaiseCall = 8,   // "xbrc": O bets, F raises, O calls
    RaiseFold = 9,      // "rf": O raises, F folds
    RaiseCall = 10,     // "rc": O raises, F calls
    RaiseShipFold = 11, // "rsf": O raises, F goes all in, O folds
    RaiseShipCall = 12  // "rsc": O raises, F goes all in, O calls
};

// Throw std::runtime_error for values and texts outside the tables.
std::string streetToText(Street street);
Street streetFromText(const std::string& text);

// Never fail: an unknown value writes as "", an unknown text reads as "xf".
std::string actionSequenceToText(ActionSequence sequence);
ActionSequence actionSequenceFromText(const std::string& text);

// Throw std::runtime_error for values and texts outside the table; "xbr" and "rs" are older texts still read.
std::string actionTypeToText(ActionType action);
ActionType actionTypeFromText(const std::string& text);
