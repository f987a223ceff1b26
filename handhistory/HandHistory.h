#pragma once
// The record of one parsed hand history. Money is in the hand's own units (chips or currency); names and
// cards are UTF-8.

#include <map>
#include <string>
#include <vector>

struct Seat
{
    enum BlindRole { SmallBlind = 0, BigBlind = 1, OtherSeat = 2 };

    std::string name;
    int seatNumber = 0;
    int blindRole = OtherSeat;
};

struct HandAction
{
    std::string player;
    // "fold", "check", "call", "bet", "raise", "post", or any other verb of the posts section.
    std::string verb;
    // "small blind", "big blind", "ante" or empty.
    std::string postKind;
    // A raise holds the total it raised to.
    float amount = 0.0f;
    // True when the action's line holds " to ".
    bool amountIsTotal = true;
};

class HandHistory
{
public:
    std::string& getHeroName() { return heroName; }
    const std::string& getHeroName() const { return heroName; }

    // The symbol in front of the seat stacks ("$", "€" or "£"), empty for chips.
    std::string currency;
    float smallBlind = 0.0f;
    float bigBlind = 0.0f;
    std::vector<Seat> seats; // sorted by seat number
    std::vector<Seat> flopPlayers;
    std::vector<Seat> turnPlayers;
    std::vector<Seat> riverPlayers;
    std::map<std::string, float> startingStacks;
    std::map<std::string, float> preflopStacks;
    std::map<std::string, float> flopStacks;
    std::map<std::string, float> turnStacks;
    std::map<std::string, float> riverStacks;
    float preflopPot = 0.0f;
    float flopPot = 0.0f;
    float turnPot = 0.0f;
    float riverPot = 0.0f;
    std::string heroName;
    std::string heroCards;                  // four characters, the higher rank first
    std::string board;                      // the board's cards run together
    std::vector<HandAction> preflopActions; // posts first
    std::vector<HandAction> flopActions;
    std::vector<HandAction> turnActions;
    std::vector<HandAction> riverActions;
};
