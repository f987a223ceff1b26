#pragma once
// Turns the text of one hand history, in any of the dialects the normaliser knows, into a hand record.
// Strict in the seat, blind and hole-card sections, lenient in the betting of the streets.

#include "handhistory/HandHistory.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

class TextReader;

class HandHistoryParser
{
public:
    // The text is no hand history the parser can read.
    struct ParseError
    {
    };
    // The text ended before its summary; handled inside the parser, never thrown out of parse.
    struct PrematureEnd
    {
    };

    // The text is UTF-8. Throws ParseError and nothing else on bad input.
    HandHistory parse(std::string text);

    // Rewrites every known dialect in place into the canonical one; may set the stakes and the seat list.
    static void normalize(std::wstring& text, HandHistory& record);

private:
    void parseNormalized();
    void readSeats(TextReader& reader);
    void assignBlindRoles(int buttonSeat);
    std::size_t insertNameColons(std::size_t readerPosition);
    void readBlindsAndAntes(TextReader& reader);
    void synthesizeMissingBlinds(bool smallBlindPosted, bool bigBlindPosted);
    void readHoleCards(TextReader& reader);
    void readStreets(TextReader& reader);
    float readStreet(TextReader& reader, std::map<std::string, float>* stacks, std::vector<HandAction>& actions,
                     const std::vector<Seat>& foldList, std::vector<Seat>* players);
    void addBoardCards(const std::wstring& headerLine);
    // What a bare "fold" line needs to know of its street.
    struct StreetSoFar
    {
        const std::vector<Seat>& foldList;
        const std::vector<HandAction>& actions;
        const std::set<std::string>& folded;
    };
    HandAction readAction(TextReader& reader, const StreetSoFar* street);
    std::string findBareFoldPlayer(const StreetSoFar& street) const;
    void checkCards() const;

    HandHistory m_record;
    std::wstring m_text;
    std::wstring m_currency;
    bool m_seatsFilledInAdvance = false;
    float m_runningPot = 0.0f;
};
