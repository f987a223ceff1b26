#pragma once
// The record of one parsed hand history. Money is in the hand's own units (chips or currency); names and
// cards are UTF-8.

#include "evfe/LineCodes.h"

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

class Line;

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

    // The EV/FE lines of the street's first nine bets and raises, three per bet ("/Fold", "/Call", "/Ship"; only
    // "/Fold", without the re-raise, when the bettor is all in or the opponent can only call), appended in bet order,
    // all money in big blinds. Each holds only the reactions that can happen.
    // The first aggressor becomes the hero when none was dealt in.
    void createPreflopLines(std::list<Line>& lines);
    void createFlopLines(std::list<Line>& lines);
    void createTurnLines(std::list<Line>& lines);
    void createRiverLines(std::list<Line>& lines);
    // The lines of the street's bet or raise number betIndex (from 0); nothing when there are not that many.
    // startStacks are what each player had before his first chip of the street went in (blinds included, antes
    // not), startPot what the pot held then (blinds and antes included).
    void createLinesForBetIndex(std::size_t betIndex, const std::vector<HandAction>& actions,
                                const std::map<std::string, float>& startStacks, float startPot, Street street,
                                std::list<Line>& lines);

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

private:
    void createStreetLines(const std::vector<HandAction>& actions, const std::map<std::string, float>& startStacks,
                           float startPot, Street street, std::list<Line>& lines);
    // The stacks before the blinds: the starting stacks less the antes.
    std::map<std::string, float> stacksBeforeBlinds() const;
    // The actions of the streets before street, preflop first.
    std::vector<const std::vector<HandAction>*> streetsBefore(Street street) const;
};
