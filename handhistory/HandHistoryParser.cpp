/*
 * Reads one hand in stages over wide text that normalize has first rewritten. The seat lines come
 * first, because the names found there let insertNameColons mark where a player's name ends, and
 * the action reading splits its lines at that colon. A second reader then goes through blinds,
 * hole cards and streets, each stage starting where the one before it stopped. The record, the
 * currency sign and the running pot are members that carry results between stages. A ParseError in
 * the seats, blinds, hole cards or final card check abandons the hand.
 */
#include "handhistory/HandHistoryParser.h"

#include "handhistory/NamePrefixes.h"
#include "handhistory/SectionKeywords.h"
#include "handhistory/TextReader.h"
#include "handhistory/WideText.h"

#include "Range/CardOrder.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Takes exactly one upper-case rank and one lower-case suit: "Td" passes, "10d" and "TD" do not.
// The size test comes first so that both characters exist when they are looked up.
bool isRealCard(const std::string& card)
{
    static const std::string ranks = "AKQJT98765432";
    static const std::string suits = "hcds";
    return card.size() == 2 && ranks.find(card[0]) != std::string::npos && suits.find(card[1]) != std::string::npos;
}

} // namespace

// Every member is reset first, so one parser can read hand after hand, even after one that threw.
// The reset must come before normalize, which may already put stakes and seats into m_record.
HandHistory HandHistoryParser::parse(std::string text)
{
    m_record = HandHistory();
    m_text = WideText::fromUtf8(text);
    m_currency.clear();
    m_seatsFilledInAdvance = false;
    m_runningPot = 0.0f;
    normalize(m_text, m_record);
    parseNormalized();
    m_text.clear();
    // Handed over rather than copied: with thousands of seats the record's tables are large.
    return std::exchange(m_record, HandHistory());
}

// Uses two readers because insertNameColons replaces m_text: the first is gone before the text
// changes, and the second starts at the corrected position.
void HandHistoryParser::parseNormalized()
{
    std::size_t seatsEnd = 0;
    {
        TextReader seatReader(m_text);
        readSeats(seatReader);
        seatsEnd = seatReader.position();
    }
    seatsEnd = insertNameColons(seatsEnd);

    TextReader reader(m_text, seatsEnd);
    m_runningPot = 0.0f;
    readBlindsAndAntes(reader);
    readHoleCards(reader);
    readStreets(reader);
    // Comes last because the board is complete only after the streets. A bad card still rejects
    // the hand here, although the betting was read leniently.
    checkCards();
}

// Looks for a line that starts with "Seat " and searches on until at least one line with a colon
// has been read. A single "Seat 3 is the button" above the list therefore sets the button and does
// not end the search.
void HandHistoryParser::readSeats(TextReader& reader)
{
    static const std::wstring currencyOrNumber = L"$\u20AC\u00A3.0123456789";
    m_seatsFilledInAdvance = !m_record.seats.empty();
    int buttonSeat = 0;
    int seatLines = 0;
    while (seatLines == 0) {
        while (!reader.startsWith(L"Seat ")) {
            if (reader.failed())
                throw ParseError();
            reader.ignoreLine();
        }
        do {
            const int seatNumber = reader.readInteger();
            if (reader.lineContains(L":")) {
                if (!reader.skipPastChar(L':'))
                    throw ParseError();
                ++seatLines;
                reader.expectSpace();
                std::wstring name;
                reader.readToken(L'(', name);
                // A line feed in the name means the line had no "(" and the token ran on into a
                // later line.
                if (name.find(L'\n') != std::wstring::npos)
                    throw ParseError();
                const std::string player = WideText::toUtf8(name);
                if (!m_seatsFilledInAdvance && !player.empty())
                    m_record.seats.push_back({player, seatNumber, Seat::OtherSeat});
                const auto found = reader.skipToAnyOf(currencyOrNumber);
                if (found && *found == L'\n')
                    throw ParseError();
                // The first sign or digit after the "(" settles the currency: "($200" sets "$",
                // while "(200" clears it and puts the 2 back so that readNumber gets 200 and not
                // 00. A later seat line overrides an earlier one, and readAction uses the final
                // value.
                if (found && (WideText::isDigit(*found) || *found == L'.')) {
                    m_currency.clear();
                    reader.putBack();
                } else if (found) {
                    m_currency.assign(1, *found);
                }
                const float stack = reader.readNumber();
                reader.ignoreLine();
                if (reader.failed())
                    throw ParseError();
                if (!player.empty())
                    m_record.startingStacks.emplace(player, stack);
            } else if (reader.lineContains(L"is the button")) {
                buttonSeat = seatNumber;
            }
        } while (reader.startsWith(L"Seat"));
    }
    m_record.currency = WideText::toUtf8(m_currency);
    // A seat list that normalize supplied keeps its own order and blind roles; only the stacks and
    // the currency are taken from the lines.
    if (m_seatsFilledInAdvance)
        return;
    // The blind roles and the search for a bare fold's player step from one list entry to the
    // next, so the list has to be in table order.
    const auto bySeatNumber = [](const Seat& a, const Seat& b) { return a.seatNumber < b.seatNumber; };
    // Seat lines mostly come in order already.
    if (!std::is_sorted(m_record.seats.begin(), m_record.seats.end(), bySeatNumber))
        std::stable_sort(m_record.seats.begin(), m_record.seats.end(), bySeatNumber);
    assignBlindRoles(buttonSeat);
}

// Counts places in the sorted list, not seat numbers. With seats 2, 5 and 9 and the button on 9,
// index 2 gives (2 + 1) % 3 = 0, seat 2, the small blind and (2 + 2) % 3 = 1, seat 5, the big
// blind. If no seat matches the button, no role is given.
void HandHistoryParser::assignBlindRoles(int buttonSeat)
{
    std::vector<Seat>& seats = m_record.seats;
    const auto button =
        std::find_if(seats.begin(), seats.end(), [&](const Seat& seat) { return seat.seatNumber == buttonSeat; });
    if (button == seats.end())
        return;
    const std::size_t index = static_cast<std::size_t>(button - seats.begin());
    if (seats.size() == 2) {
        // Heads-up the button posts the small blind.
        seats[index].blindRole = Seat::SmallBlind;
        seats[1 - index].blindRole = Seat::BigBlind;
        return;
    }
    seats[(index + 1) % seats.size()].blindRole = Seat::SmallBlind;
    seats[(index + 2) % seats.size()].blindRole = Seat::BigBlind;
}

// Turns "Bob calls $2" into "Bob: calls $2". The result is readerPosition moved on by one for each
// colon inserted before it, so it still points at the same character in the new text.
std::size_t HandHistoryParser::insertNameColons(std::size_t readerPosition)
{
    std::vector<std::wstring> names;
    for (const auto& entry : m_record.startingStacks)
        if (!entry.first.empty())
            names.push_back(WideText::fromUtf8(entry.first));
    const NamePrefixes prefixes(std::move(names));

    std::wstring result;
    result.reserve(m_text.size() + m_text.size() / 16);
    std::size_t shiftedPosition = readerPosition;
    std::size_t copied = 0;
    for (std::size_t lineFeed = m_text.find(L'\n'); lineFeed != std::wstring::npos;
         lineFeed = m_text.find(L'\n', lineFeed + 1)) {
        // The longest name that starts a line is that line's player: "Bobby calls" is not Bob's line.
        const std::size_t lineStart = lineFeed + 1;
        const std::size_t nameLength = prefixes.longestAt(m_text, lineStart);
        const std::size_t afterName = lineStart + nameLength;
        // The space test leaves a name that already has its colon alone, and also a longer word
        // that merely begins with a player's name.
        if (nameLength == 0 || afterName >= m_text.size() || m_text[afterName] != L' ')
            continue;
        result.append(m_text, copied, afterName - copied);
        result.push_back(L':');
        copied = afterName;
        if (afterName < readerPosition)
            ++shiftedPosition;
    }
    result.append(m_text, copied, std::wstring::npos);
    m_text.swap(result);
    return shiftedPosition;
}

void HandHistoryParser::readBlindsAndAntes(TextReader& reader)
{
    m_record.preflopStacks = m_record.startingStacks;

    bool stakesGiven = false;
    while (!reader.failed() && !reader.lineContains(L"posts") && !reader.lineContains(SectionKeywords::holeCards)) {
        if (reader.lineContains(L"Blinds-Antes(") || reader.lineContains(L"Blinds(")) {
            reader.skipPastChar(L'(');
            const float smallBlind = reader.readNumber();
            reader.expectChar(L'/');
            const float bigBlind = reader.readNumber();
            // Both numbers must have been read before either is stored, so a broken stakes line
            // leaves the earlier values in place.
            if (!reader.failed()) {
                m_record.smallBlind = smallBlind;
                m_record.bigBlind = bigBlind;
                stakesGiven = true;
            }
        }
        reader.ignoreLine();
    }

    while (reader.lineContains(L"posts") || reader.lineContains(L"is sitting out")) {
        // Without a street a bare "fold" finds no player here. A ParseError is not caught, so an
        // unreadable post rejects the whole hand.
        const HandAction action = readAction(reader, nullptr);
        m_runningPot += action.amount;
        if (!action.player.empty())
            m_record.preflopStacks[action.player] -= action.amount;
        m_record.preflopActions.push_back(action);
    }

    bool smallBlindPosted = false;
    bool bigBlindPosted = false;
    // The first post of each kind overrides the stakes found earlier; a second big blind post, say
    // from another player, does not change the size.
    for (const HandAction& action : m_record.preflopActions) {
        if (!smallBlindPosted && action.postKind == "small blind") {
            m_record.smallBlind = action.amount;
            smallBlindPosted = true;
        }
        if (!bigBlindPosted && action.postKind == "big blind") {
            m_record.bigBlind = action.amount;
            bigBlindPosted = true;
        }
    }
    if (!smallBlindPosted || !bigBlindPosted) {
        if (!stakesGiven &&
            (m_record.smallBlind == 0.0f || m_record.bigBlind == 0.0f || m_record.bigBlind < m_record.smallBlind))
            throw ParseError();
        synthesizeMissingBlinds(smallBlindPosted, bigBlindPosted);
    }
    // Every size is later expressed in big blinds.
    if (!(m_record.bigBlind > 0.0f))
        throw ParseError();

    // Stops after the hole-card header, or on the "Dealt to" line without reading it, since
    // readHoleCards needs that line whole.
    for (;;) {
        if (reader.failed())
            throw ParseError();
        if (reader.lineContains(SectionKeywords::holeCards)) {
            reader.ignoreLine();
            return;
        }
        if (reader.lineContains(L"Dealt to"))
            return;
        reader.ignoreLine();
    }
}

// The pot gets a missing blind even if no seat holds its role. The added posts also tell
// readStreet what is already paid: with a missing big blind of 2, "raises to $6" by that player
// moves only 4 more.
void HandHistoryParser::synthesizeMissingBlinds(bool smallBlindPosted, bool bigBlindPosted)
{
    // The text posted only what it shows; the stacks stay as the text has them.
    if (!smallBlindPosted)
        m_runningPot += m_record.smallBlind;
    if (!bigBlindPosted)
        m_runningPot += m_record.bigBlind;
    for (const Seat& seat : m_record.seats) {
        HandAction post;
        post.player = seat.name;
        post.verb = "post";
        if (seat.blindRole == Seat::SmallBlind && !smallBlindPosted) {
            post.postKind = "small blind";
            post.amount = m_record.smallBlind;
        } else if (seat.blindRole == Seat::BigBlind && !bigBlindPosted) {
            post.postKind = "big blind";
            post.amount = m_record.bigBlind;
        } else {
            continue;
        }
        m_record.preflopActions.push_back(post);
    }
}

void HandHistoryParser::readHoleCards(TextReader& reader)
{
    m_record.preflopPot = m_runningPot;
    // A hand without this line is accepted, with the hero's name and cards left empty.
    if (!reader.lineContains(L"Dealt to"))
        return;
    reader.expectString(L"Dealt to ");
    if (reader.failed())
        return;

    std::wstring hero;
    if (!reader.readToken(L'[', hero) || hero.find(L'\n') != std::wstring::npos)
        throw ParseError();
    std::wstring first = reader.readWord();
    std::wstring second;
    if (reader.failed())
        throw ParseError();
    if (first.back() != L']') {
        if (!reader.readToken(L']', second))
            throw ParseError();
    } else {
        // "[AhKd]" arrives as the single word "AhKd]", five characters, and is cut into "Ah" and
        // "Kd". Four or fewer cannot hold two cards and the bracket.
        if (first.size() <= 4)
            throw ParseError();
        second = first.substr(2, 2);
        first.resize(2);
    }
    first.erase(std::remove_if(first.begin(), first.end(),
                               [](wchar_t c) { return c == L' ' || c == L',' || c == L'[' || c == L']'; }),
                first.end());
    reader.ignoreLine();

    std::string high = WideText::toUtf8(first);
    std::string low = WideText::toUtf8(second);
    if (!isRealCard(high) || !isRealCard(low) || high == low)
        throw ParseError();
    // Puts the higher rank first, and for a pair settles the order of the suits, so "Kd Ah" and
    // "Ah Kd" both give "AhKd".
    if (isHigherValueThan(low[0], high[0]))
        std::swap(high, low);
    else if (high[0] == low[0] && isHigherSuitThan(high[1], low[1]))
        std::swap(high[1], low[1]);
    m_record.heroName = WideText::toUtf8(hero);
    m_record.heroCards = high + low;

    // Some texts have the header below the dealt line. It is skipped so that readStreet does not
    // meet it as the first line of the preflop betting.
    if (reader.lineContains(SectionKeywords::holeCards))
        reader.ignoreLine();
}

// The board is two characters a card, so ten characters are the five cards of a full board. A
// repeated card, or one the hero also holds, rejects the hand.
void HandHistoryParser::checkCards() const
{
    const std::string& board = m_record.board;
    if (board.size() % 2 != 0 || board.size() > 10)
        throw ParseError();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < board.size(); i += 2) {
        const std::string card = board.substr(i, 2);
        if (!isRealCard(card) || !seen.insert(card).second)
            throw ParseError();
    }
    if (sharesCard(board, m_record.heroCards))
        throw ParseError();
}
