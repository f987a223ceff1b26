#pragma once
// What the readers of both analysis forms share: their error, the players' whole ranges that every variant of a
// scenario starts from, and the test that an analysis is complete.

#include "Range/HandRange.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class LineVariant;
class Scenario;

class AnalysisReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file of another kind (a text note, a picture, an empty file): in neither form does it begin as an analysis.
class NotAnAnalysisError : public AnalysisReadError
{
public:
    NotAnAnalysisError() : AnalysisReadError("The file is not a Velmarquint analysis file.") {}
};

struct AnalysisData;

// Moves the stream past a UTF-8 byte-order mark at its position, which an editor may have put there; otherwise
// leaves it where it was.
void skipByteOrderMark(std::istream& stream);

// The readers' whole work: they throw AnalysisReadError (NotAnAnalysisError for a file of another kind) or the
// errors of the parts they use.
AnalysisData parseAnalysisXml(std::istream& stream);
AnalysisData parseAnalysisText(std::istream& stream);

// The selections of both players' "Full Range" ranges (node 0 of their trees).
struct FullRanges
{
    std::vector<unsigned> player1;
    std::vector<unsigned> player2;
};

// Throws AnalysisReadError when correction would leave out a token of a range text: a file's ranges are read
// whole or not at all. where names the range for the message ("In the scenario "S", player 1's range").
void checkRangeText(const std::string& text, const std::string& where);

// Where in the analysis a reader is, for the messages about the action ranges it meets.
struct ReadingPlace
{
    std::string scenario;
    std::string line;
    std::string variant;
    std::size_t action = 0; // counted from 1
};

// Sets ranges from range texts, reading each distinct text once: an analysis repeats a few texts in many actions,
// and reading a text costs far more than setting a range from its selections.
class RangeTexts
{
public:
    using Read = void (*)(Range::HandRange& range, const std::string& text);
    explicit RangeTexts(Read read) : read(read) {}

    // The same as reading text into range, through the range's own filter; refuses (checkRangeText) a text that does
    // not read cleanly, naming the action at place.
    void assign(Range::HandRange& range, const std::string& text);

    ReadingPlace place;

private:
    Read read;
    std::unordered_map<std::string, std::vector<unsigned>> selections;
};

// Throws AnalysisReadError when a player's snapshot has no range as its node 0.
FullRanges fullRangesOf(const Scenario& scenario);

// "Player1" or "Player2", the first actors the program writes.
bool isFirstActorText(const std::string& text);

// Creates the variant's two top ranges: the first actor's holds his player's whole range and the other player's
// the other's, by forPlayer ("Player1" or anything else for Player2). The variant's trees must be empty.
void createTopRanges(LineVariant& variant, const FullRanges& fullRanges);

// Throws AnalysisReadError unless there is at least one scenario and each holds both players' ranges and a board
// and dead cards of real cards, none of them twice.
void checkScenariosComplete(const std::vector<Scenario>& scenarios);
