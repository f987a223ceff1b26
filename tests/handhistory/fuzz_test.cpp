// Random mutations of the fixtures: the parser answers every text with a record or a ParseError, never with a
// crash, another exception or a record that breaks its own rules; the lines built from every record are whole.

#include "HandHistoryTestSupport.h"

#include "handhistory/HandHistoryParser.h"

#include "evfe/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <random>
#include <set>

namespace {

// The files are read once, on the first call, and the same texts are handed out by reference
// afterwards.
const std::vector<std::string>& fixtures()
{
    static const std::vector<std::string> texts = {
        readHandHistoryFixture("canonical_cash_usd.txt"),
        readHandHistoryFixture("tournament_antes.txt"),
        readHandHistoryFixture("tracking_export_past_tense.txt"),
        readHandHistoryFixture("positions_big_blinds.txt"),
        readHandHistoryFixture("sitting_in_seat_gbp.txt"),
        readHandHistoryFixture("game_list_eur.txt"),
        readHandHistoryFixture("lines_ten_raises_turn.txt"),
        readHandHistoryFixture("lines_big_blind_raises_antes.txt"),
    };
    return texts;
}

// Pieces that steer the normaliser and the parser into their rarer paths.
const std::vector<std::string> pieces = {
    "***",
    "**",
    "[",
    "]",
    "(",
    ")",
    ",",
    ":",
    " ",
    "\n",
    "\r\n",
    "Seat ",
    "Seat",
    "Dealt to ",
    " BB",
    "posts SB",
    "posts BB",
    "folds\n",
    "\n9 folds\n",
    "fold\n",
    "€",
    "£",
    "$",
    " to ",
    "Hero is ",
    "with",
    "Hero has ",
    " sitting in seat ",
    "Game#",
    "SB: ",
    "Hero (BTN): ",
    "Blinds(",
    "Blinds-Antes(",
    " of h,",
    "10 of d",
    "** Dealing the flop: ",
    "*** SUMMARY ***",
    "*** HOLE CARDS ***",
    "1e39",
    "99999999999999999999",
    "-7",
    "340282350000000000000000000000000000000",
    "0",
    ".",
    "\t",
    "\xff",
    "\xe2\x82",
    "€1,50",
    "$1,234,567",
};

// Makes damaged variants of a text. All choices come from one generator, so a seed fixes the whole
// sequence, and a round's text depends on the draws of the rounds before it. Adding or reordering
// a draw changes every later text.
class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // Takes the text by value, so the caller's fixture stays as it was. The one to four changes
    // build on each other, so a later one may meet a text that an earlier one emptied.
    std::string mutate(std::string text)
    {
        const int count = pick(1, 4);
        for (int i = 0; i < count; ++i)
            mutateOnce(text);
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // Both ends are included, so the result may equal the text's size. That suits inserting and
    // cutting, but it is no index of a character.
    std::size_t position(const std::string& text) { return static_cast<std::size_t>(pick(0, int(text.size()))); }

    // Each part keeps its newline, so join gives back the same text. "a\nb" becomes "a\n" and "b";
    // "a\n" becomes "a\n" and an empty part. Even an empty text gives one part, which the callers
    // rely on when they pick an index up to size() - 1.
    std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            result.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return result;
    }

    std::string join(const std::vector<std::string>& parts)
    {
        std::string text;
        for (const std::string& part : parts)
            text += part;
        return text;
    }

    void mutateOnce(std::string& text)
    {
        switch (pick(0, 8)) {
        case 0: // cut
            text.resize(position(text));
            break;
        case 1: { // duplicate a line, sometimes very often
            std::vector<std::string> parts = lines(text);
            const std::size_t line = static_cast<std::size_t>(pick(0, int(parts.size()) - 1));
            // One draw in ten asks for 2000 copies, the others for one to three, all put in at the
            // line itself.
            const int copies = pick(0, 9) == 0 ? 2000 : pick(1, 3);
            parts.insert(parts.begin() + long(line), std::size_t(copies), parts[line]);
            text = join(parts);
            break;
        }
        case 2: { // drop a line
            std::vector<std::string> parts = lines(text);
            // Dropping the only part leaves an empty text.
            parts.erase(parts.begin() + pick(0, int(parts.size()) - 1));
            text = join(parts);
            break;
        }
        case 3: { // swap two lines
            // Both picks may hit the same line, which changes nothing. A last line without a
            // newline runs into its new neighbour: "a\nb" becomes "ba\n".
            std::vector<std::string> parts = lines(text);
            std::swap(parts[std::size_t(pick(0, int(parts.size()) - 1))],
                      parts[std::size_t(pick(0, int(parts.size()) - 1))]);
            text = join(parts);
            break;
        }
        case 4: // random bytes
            for (int i = pick(1, 8); i > 0; --i)
                text.insert(position(text), 1, static_cast<char>(pick(0, 255)));
            break;
        case 5: // a steering piece
            text.insert(position(text), pieces[std::size_t(pick(0, int(pieces.size()) - 1))]);
            break;
        case 6: { // a number replaced by a huge or odd one
            // Only the first digit at or after the position is replaced and the rest of its number
            // stays, so "100" can become "1e3900". Without a digit there the text is left alone.
            const std::size_t digit = text.find_first_of("0123456789", position(text));
            if (digit != std::string::npos)
                text.replace(digit, 1, pick(0, 1) ? "340282350000000000000000000000000000000" : "1e39");
            break;
        }
        case 7: { // many seat lines whose names begin one another, and a line of one of them
            std::vector<std::string> parts = lines(text);
            // Dividing by 3 makes names repeat as well: seats 3 to 5 are all Ann1. Seats 30 to 32
            // are Ann10, which begins with Ann1, so that overlap needs the large count. With fewer
            // than three seats the added call names a player none of the added lines seats.
            const int count = pick(0, 9) == 0 ? 3000 : pick(1, 12);
            std::string seats;
            for (int seat = 1; seat <= count; ++seat)
                seats += "Seat " + std::to_string(seat) + ": Ann" + std::to_string(seat / 3) + " ($" +
                         std::to_string(seat) + " in chips)\n";
            parts.insert(parts.begin() + pick(0, int(parts.size()) - 1), seats + "Ann1 calls $2\n");
            text = join(parts);
            break;
        }
        default: // a character deleted
            // The position may be one past the last character, so it is clamped. The check for an
            // empty text keeps size() - 1 from wrapping around.
            if (!text.empty())
                text.erase(std::min(position(text), text.size() - 1), 1);
            break;
        }
    }

    std::mt19937 m_random;
};

// Reads the text as pairs of rank and suit and refuses a pair seen before: "AhKd" passes, "AhAh"
// does not. The loop leaves a single last character unread, so the length check at the end refuses
// odd lengths. An empty text passes.
bool isRealCardText(const std::string& cards)
{
    static const std::string ranks = "AKQJT98765432";
    static const std::string suits = "hcds";
    std::set<std::string> seen;
    for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
        if (ranks.find(cards[i]) == std::string::npos || suits.find(cards[i + 1]) == std::string::npos ||
            !seen.insert(cards.substr(i, 2)).second)
            return false;
    return cards.size() % 2 == 0;
}

void expectWholeLines(HandHistory record)
{
    std::list<Line> lines;
    record.createPreflopLines(lines);
    record.createFlopLines(lines);
    record.createTurnLines(lines);
    record.createRiverLines(lines);
    // One list collects the lines of all four streets, so the limit of 108 is for the whole hand.
    EXPECT_LE(lines.size(), 4u * 9u * 3u);
    for (const Line& line : lines) {
        // A failed ASSERT leaves this function, so front() below is not reached with an empty
        // list.
        ASSERT_EQ(line.LineVariants.size(), 1u);
        const LineVariant& variant = line.LineVariants.front();
        // An all-in bet has a Fold line alone, without the re-raise.
        const std::size_t fewest = line.actionSequence == ActionSequence::BetFold ? 3u : 4u;
        EXPECT_GE(variant.LineActions.size(), fewest) << variant.name;
        // Together with the lower bound this allows 3 or 4 actions for BetFold, 4 or 5 for BetShip
        // and exactly 4 for any other sequence.
        EXPECT_LE(variant.LineActions.size(), line.actionSequence == ActionSequence::BetShip ? 5u : 4u);
        for (const float money :
             {variant.deadmoney, variant.player1sEffectiveStackSize, variant.player2sEffectiveStackSize,
              variant.player1sLastInvestment, variant.player2sLastInvestment, variant.LineActions[0].size})
            EXPECT_FALSE(std::isnan(money)) << variant.name;
    }
}

// Building lines costs more than parsing (every action owns a range), so not every round does it.
void expectParseErrorOrSoundRecord(const std::string& text, bool withLines = true)
{
    // The lines are built inside the try as well, so an exception from there is reported like one
    // from the parser.
    try {
        const HandHistory record = HandHistoryParser().parse(text);
        // A NaN fails this comparison too.
        EXPECT_GT(record.bigBlind, 0.0f);
        EXPECT_TRUE(record.heroCards.empty() || record.heroCards.size() == 4);
        EXPECT_LE(record.board.size(), 10u);
        // Hero cards and board are checked as one text, so a card that stands in both counts as a
        // duplicate.
        EXPECT_TRUE(isRealCardText(record.heroCards + record.board)) << record.heroCards << " " << record.board;
        if (withLines)
            expectWholeLines(record);
    } catch (const HandHistoryParser::ParseError&) {
    } catch (const std::exception& error) {
        // This failure does not stop the test by itself; the loops of the callers look at
        // HasFailure after each round.
        ADD_FAILURE() << "unexpected exception: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "unexpected exception of an unknown type";
    }
}

TEST(HandHistoryFuzz, MutatedFixturesParseOrFailCleanly)
{
    Mutator mutator(20261214u);
    for (int round = 0; round < 4000; ++round) {
        const std::string& fixture = fixtures()[std::size_t(round) % fixtures().size()];
        const std::string text = mutator.mutate(fixture);
        // The trace is cut to 3000 characters because a mutation can add thousands of lines.
        SCOPED_TRACE("round " + std::to_string(round) + ": " + text.substr(0, 3000));
        // Every third round, which meets every fixture in turn.
        expectParseErrorOrSoundRecord(text, round % 3 == 0);
        if (HasFailure())
            break;
    }
}

// Builds texts from the steering pieces alone, without a fixture around them. A count of 0 hands
// the parser an empty text, and lines are built from every record that parses.
TEST(HandHistoryFuzz, RandomPiecesParseOrFailCleanly)
{
    std::mt19937 random(7u);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < count; ++i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        SCOPED_TRACE("round " + std::to_string(round) + ": " + text);
        expectParseErrorOrSoundRecord(text);
        if (HasFailure())
            break;
    }
}

TEST(HandHistoryFuzz, LongTextStaysLinear)
{
    // A clipboard full of one repeated line must neither overflow a stack nor take quadratic time.
    std::string text = readHandHistoryFixture("canonical_cash_usd.txt");
    std::string filler;
    for (int i = 0; i < 20000; ++i)
        filler += "Mirelle: calls $1,000 [$2] (3, 4), x\n";
    // The fixture must hold this heading: without it find gives npos and insert throws.
    text.insert(text.find("*** FLOP ***"), filler);
    expectParseErrorOrSoundRecord(text);
    // Long runs of a separator and of empty lines, with a game heading between them.
    expectParseErrorOrSoundRecord(std::string(200000, ',') + "Game#" + std::string(200000, '\n'));
    // Tens of thousands of seat lines, each name the start of the next ones.
    std::string seats = "Hand #1: Hold'em No Limit ($0.50/$1.00 USD)\n";
    for (int seat = 1; seat <= 40000; ++seat)
        seats += "Seat " + std::to_string(seat) + ": P" + std::to_string(seat) + " ($100 in chips)\n";
    // P1 begins 11111 of the 40000 names, itself included, P12 begins 1111 and P123 begins 111, so
    // matching a line to its player by prefix alone would be ambiguous.
    expectParseErrorOrSoundRecord(seats + "P1: posts small blind $0.50\nP12: posts big blind $1\nP123 folds\n");
    // A street heading followed by one unbroken word of half a million characters.
    expectParseErrorOrSoundRecord("** Dealing the flop: " + std::string(500000, 'x'));
}

} // namespace
