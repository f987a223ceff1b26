/*
 * Rewrites the pasted text of a hand in place, step by step, until differing spellings of verbs,
 * cards, amounts and street headers share one form. HandHistoryParser::normalize at the end runs
 * the steps in a fixed order, and many of them rely on what an earlier one left behind. They share
 * nothing but the text; the record is handed to just two of them, readStakes and createSeatLines.
 * Most rewriting steps work alike: one pass builds a result, "copied" marks how far the source has
 * been taken over, and the result is swapped in at the end.
 */
#include "handhistory/HandHistoryNormalizer.h"

#include "handhistory/HandHistoryParser.h"
#include "handhistory/SectionKeywords.h"
#include "handhistory/TextReader.h"
#include "handhistory/WideText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

using WideText::isCurrency;
using WideText::isDigit;
using WideText::isWhiteSpace;

namespace HandHistoryNormalizer {

namespace {

using Replacements = std::vector<std::pair<std::wstring, std::wstring>>;

// Where pattern stands in text from position from on, found by the pattern's character at anchor: a pass over a
// long text then stops only where that character stands. std::wstring::find stops at every occurrence of the first
// character, and many patterns begin with a blank.
std::size_t findByAnchor(const std::wstring& text, const std::wstring& pattern, std::size_t anchor, std::size_t from)
{
    // Starting at from + anchor means a hit never begins before from, and at - anchor cannot wrap
    // below zero. The pattern must not be empty, and anchor must be an index into it.
    for (std::size_t at = text.find(pattern[anchor], from + anchor); at != std::wstring::npos;
         at = text.find(pattern[anchor], at + 1)) {
        if (text.compare(at - anchor, pattern.size(), pattern) == 0)
            return at - anchor;
    }
    return std::wstring::npos;
}

// One left-to-right pass that never searches a replacement again. Boost's replace_all moves the tail of the text
// once per hit, which makes a long clipboard text quadratic.
void replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement, std::size_t anchor = 0)
{
    // A text without a hit is left untouched and costs no allocation.
    std::size_t hit = findByAnchor(text, search, anchor, 0);
    if (hit == std::wstring::npos)
        return;
    std::wstring result;
    // Room for longer replacements, so a long text is not moved again halfway.
    result.reserve(text.size() + (replacement.size() > search.size() ? text.size() / 16 : 0));
    std::size_t copied = 0;
    // The search resumes behind the hit in the source, not in the result, so a replacement that
    // contains the search text cannot loop. It also means that pairs formed by a replacement
    // survive: four line feeds with "\n\n" to "\n" become two, not one.
    for (; hit != std::wstring::npos; hit = findByAnchor(text, search, anchor, copied)) {
        result.append(text, copied, hit - copied);
        result += replacement;
        copied = hit + search.size();
    }
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

// Each search in turn, anchored at its character that is rarest in the text as it was before the first.
void replaceAll(std::wstring& text, const Replacements& replacements)
{
    // Characters are counted by their low byte, so different ones may share a counter, and the
    // counts grow stale as the replacements proceed. Both affect just the speed: findByAnchor
    // compares the full pattern whatever the anchor is.
    std::array<std::size_t, 256> counts{};
    for (const wchar_t c : text)
        ++counts[static_cast<std::size_t>(c) & 0xFF];
    for (const auto& [search, replacement] : replacements) {
        std::size_t anchor = 0;
        for (std::size_t i = 1; i < search.size(); ++i) {
            if (counts[static_cast<std::size_t>(search[i]) & 0xFF] <
                counts[static_cast<std::size_t>(search[anchor]) & 0xFF])
                anchor = i;
        }
        replaceAll(text, search, replacement, anchor);
    }
}

// "<prefix><rest of the line>\n" becomes "<opening><rest of the line>]\n", left to right; a prefix without a line
// feed after it stays, and so does every later one.
void bracketLineRests(std::wstring& text, const std::wstring& prefix, const std::wstring& opening)
{
    // "** Dealing the flop: 2h, 3d, 4c\n" becomes "** Dealing Flop ** [2h, 3d, 4c]\n". The bracket
    // goes right before the line feed, so line ends must already be plain "\n", or a carriage
    // return would end up inside it.
    std::wstring result;
    std::size_t copied = 0;
    for (std::size_t hit = text.find(prefix); hit != std::wstring::npos; hit = text.find(prefix, copied)) {
        const std::size_t restStart = hit + prefix.size();
        const std::size_t lineEnd = text.find(L'\n', restStart);
        // No line feed after this prefix means none after any later one either, so the search can
        // stop.
        if (lineEnd == std::wstring::npos)
            break;
        if (copied == 0)
            result.reserve(text.size() + text.size() / 16);
        result.append(text, copied, hit - copied);
        result += opening;
        result.append(text, restStart, lineEnd - restStart);
        result += L"]\n";
        copied = lineEnd + 1;
    }
    if (copied == 0)
        return;
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

} // namespace

// Has to run first: the later steps look for "\n" alone as the end of a line and would otherwise
// carry a "\r" along as part of its content.
void unifyLineEnds(std::wstring& text)
{
    replaceAll(text, L"\r\n", L"\n");
}

void unifyVerbsAndDealing(std::wstring& text)
{
    text.erase(std::remove(text.begin(), text.end(), L'\t'), text.end());

    // The blanks and line feeds belong to the patterns, so a word is changed where it stands alone
    // and not inside a longer one. Each past form therefore needs two entries, one for the middle
    // and one for the end of a line; as the last word of a text without a final line feed it stays
    // as it is.
    static const Replacements verbs = {
        {L" raised ", L" raises "},
        {L" called ", L" calls "},
        {L" checked ", L" checks "},
        {L" folded ", L" folds "},
        {L" bet ", L" bets "},
        {L" raised\n", L" raises\n"},
        {L" called\n", L" calls\n"},
        {L" checked\n", L" checks\n"},
        {L" folded\n", L" folds\n"},
        {L" bet\n", L" bets\n"},
        {L" is all-In ", L" raises "},
        {L" went all-in ", L" raises "},
        {L": Raise (NF) Allin", L": Allin "},
        {L" posted the ", L" posts "},
        {L": Post Ante", L": posts ante"},
        {L": Post SB", L": posts small blind"},
        {L": Post BB", L": posts big blind"},
    };
    replaceAll(text, verbs);

    // Bracketing the dealt cards here protects their commas: splitCommaLists later breaks lines at
    // commas outside brackets.
    static const Replacements dealing = {
        {L"** Dealing card to Hero: ", L"Dealt to Hero ["},
        {L"** Dealing the flop: ", L"** Dealing Flop ** ["},
        {L"** Dealing the turn: ", L"** Dealing Turn ** ["},
        {L"** Dealing the river: ", L"** Dealing River ** ["},
    };
    for (const auto& [prefix, opening] : dealing)
        bracketLineRests(text, prefix, opening);

    // Each a single pass: three blank lines in a row leave one behind.
    static const Replacements leftovers = {
        {L"*** ANTE/BLINDS ***\r\n", L""},
        {L"*** ANTE/BLINDS ***\n", L""},
        {L"\r\n\r\n", L"\r\n"},
        {L"\n\n", L"\n"},
        {L" USD", L""},
        {L"- ", L""},
    };
    // The order of the table counts. The ANTE/BLINDS line goes before the blank lines are thinned
    // out, so line feeds that meet once it is gone can still be merged.
    replaceAll(text, leftovers);
}

namespace {

// One left-to-right pass turning "<rank> of <suit>", with a comma right after it, into the two-character card.
// rankBefore gives the length of the rank word that ends at a position (0 for none) and the rank it stands for.
template <typename RankBefore>
void convertCardWords(std::wstring& text, RankBefore rankBefore)
{
    // Takes the suit as a single letter: "A of h, K of d" becomes "Ah Kd". Swallowing the comma
    // keeps such a list on one line even outside brackets, where splitCommaLists would break it
    // apart.
    static const std::wstring of = L" of ";
    std::wstring result;
    std::size_t copied = 0;
    for (std::size_t hit = text.find(of); hit != std::wstring::npos; hit = text.find(of, hit + 1)) {
        wchar_t rank = 0;
        const std::size_t rankLength = rankBefore(text, hit, rank);
        const std::size_t suitAt = hit + of.size();
        // The comparison with copied keeps the length in the append below from wrapping round,
        // should a rank word ever reach into text already taken over.
        if (rankLength == 0 || hit - rankLength < copied || suitAt >= text.size() ||
            std::wstring_view(L"hcds").find(text[suitAt]) == std::wstring_view::npos)
            continue;
        if (result.empty())
            result.reserve(text.size());
        result.append(text, copied, hit - rankLength - copied);
        result.push_back(rank);
        result.push_back(text[suitAt]);
        copied = suitAt + 1 < text.size() && text[suitAt + 1] == L',' ? suitAt + 2 : suitAt + 1;
    }
    if (copied == 0)
        return;
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

} // namespace

void convertWordCards(std::wstring& text)
{
    // Hand-written rather than two regular expressions: those took a tenth of a second per megabyte of text.
    convertCardWords(text, [](const std::wstring& text, std::size_t end, wchar_t& rank) -> std::size_t {
        // The first pass knows one-character ranks. The "0" that ends "10" is not among them, so
        // "10 of d" passes through unchanged and is left to the second pass, which makes it "Td".
        rank = end > 0 ? text[end - 1] : L'\0';
        return end > 0 && std::wstring_view(L"AKQJT98765432").find(rank) != std::wstring_view::npos ? 1 : 0;
    });
    convertCardWords(text, [](const std::wstring& text, std::size_t end, wchar_t& rank) -> std::size_t {
        rank = L'T';
        return end >= 2 && text.compare(end - 2, 2, L"10") == 0 ? 2 : 0;
    });
}

void readStakes(const std::wstring& text, HandHistory& record)
{
    // Reads stakes such as "$0.50/$1" from the first currency symbol of the text, provided it
    // stands on the first line; a symbol further down belongs to some other amount. This has to
    // happen before splitCommaLists, which could move stakes that follow a comma onto a second
    // line.
    const auto currency = std::find_if(text.begin(), text.end(), isCurrency);
    if (currency == text.end())
        return;
    const std::size_t start = static_cast<std::size_t>(currency - text.begin());
    const std::size_t firstLineFeed = text.find(L'\n');
    if (firstLineFeed != std::wstring::npos && start > firstLineFeed)
        return;

    TextReader reader(text, start);
    reader.expectChar(*currency);
    const float smallBlind = reader.readNumber();
    reader.expectChar(L'/');
    reader.expectChar(*currency);
    const float bigBlind = reader.readNumber();
    // Both blinds are stored or neither: after a failed read, or with a big blind below the small
    // one, the record keeps the values it had.
    if (!reader.failed() && bigBlind >= smallBlind) {
        record.smallBlind = smallBlind;
        record.bigBlind = bigBlind;
    }
}

void removeThousandsSeparators(std::wstring& text)
{
    // Only a comma changes anything.
    if (text.find(L',') == std::wstring::npos)
        return;
    // The result is never longer than the text: written through a pointer, not character by character appended.
    std::wstring result(text.size(), L'\0');
    // The pointer stays valid because result is not resized before the loop is done. Each input
    // character writes at most one, so length never overtakes i.
    wchar_t* const out = result.data();
    std::size_t length = 0;
    // Where the run of digits and currency symbols that ends the result so far begins, if it does.
    std::size_t runStart = std::wstring::npos;
    bool runHasCurrency = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A comma matters just behind a run of digits and currency symbols. The run must start the
        // text or follow white space, "(" or "[", so the comma in "Bob1,234" stays, as does one
        // after the decimals of "1.50", whose run begins behind the point.
        if (c == L',' && runStart != std::wstring::npos) {
            const bool qualifiesLeft = runStart == 0 || isWhiteSpace(out[runStart - 1]) || out[runStart - 1] == L'(' ||
                                       out[runStart - 1] == L'[';
            std::size_t digitsAfter = 0;
            while (i + 1 + digitsAfter < text.size() && isDigit(text[i + 1 + digitsAfter]))
                ++digitsAfter;
            // Exactly three digits make it a thousands separator. The comma is dropped and the run
            // goes on, so "1,234,567" loses both commas and becomes "1234567".
            if (qualifiesLeft && digitsAfter == 3)
                continue;
            // With a currency symbol in the run, one or two digits make it a decimal comma:
            // "$2,50" becomes "$2.50". Without the symbol, "2,50" could as well be a list and is
            // left alone. Ending the run here keeps the decimals from counting as the start of a
            // new amount.
            if (qualifiesLeft && runHasCurrency && (digitsAfter == 1 || digitsAfter == 2)) {
                out[length++] = L'.';
                runStart = std::wstring::npos;
                continue;
            }
        }
        out[length++] = c;
        if (isDigit(c) || isCurrency(c)) {
            if (runStart == std::wstring::npos) {
                runStart = length - 1;
                runHasCurrency = false;
            }
            runHasCurrency = runHasCurrency || isCurrency(c);
        } else {
            runStart = std::wstring::npos;
        }
    }
    result.resize(length);
    text.swap(result);
}

void splitCommaLists(std::wstring& text)
{
    if (text.find(L',') == std::wstring::npos)
        return;
    // Breaks "Bob raises $5, Ann folds" into two lines, so that each action has its own. Commas
    // inside parentheses or brackets stay, and those within amounts must be gone by now, which is
    // why removeThousandsSeparators runs first.
    std::wstring result;
    std::size_t copied = 0;
    int parenthesisDepth = 0;
    int bracketDepth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case L'(':
            ++parenthesisDepth;
            break;
        case L')':
            --parenthesisDepth;
            break;
        case L'[':
            ++bracketDepth;
            break;
        case L']':
            --bracketDepth;
            break;
        case L',':
            if (parenthesisDepth != 0 || bracketDepth != 0)
                break;
            if (copied == 0)
                result.reserve(text.size());
            result.append(text, copied, i - copied);
            result.push_back(L'\n');
            // The blank after the comma goes; the character after that is taken as it is.
            i += 2;
            if (i < text.size())
                result.push_back(text[i]);
            copied = i + 1;
            break;
        default:
            break;
        }
    }
    if (copied == 0)
        return;
    // After a comma at the very end of the text, copied lies beyond the size, and append would
    // throw for such a position; min brings it back.
    result.append(text, std::min(copied, text.size()), std::wstring::npos);
    text.swap(result);
}

void convertBlindPosts(std::wstring& text)
{
    // Has to be asked before the replacements below, which remove the very spellings it looks for.
    const bool postsInBigBlinds =
        text.find(L"posts SB") != std::wstring::npos || text.find(L"posts BB") != std::wstring::npos;
    static const Replacements posts = {
        {L"posts (SB)", L"posts small blind"},
        {L"posts (BB)", L"posts big blind"},
        {L"posts SB", L"posts small blind"},
        {L"posts BB", L"posts big blind"},
    };
    replaceAll(text, posts);
    if (!postsInBigBlinds)
        return;

    // The hand counts in big blinds: "3 BB" becomes "$3", so that amounts read like money.
    static const std::wstring bigBlindUnit = L" BB";
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The number is looked up backwards in the result, which already holds it when the loop
        // reaches " BB". It must follow white space or "(": "(1.5 BB)" becomes "($1.5)", while "$3
        // BB" and a name such as "Bob1 BB" keep their text.
        if (i > 0 && text.compare(i, bigBlindUnit.size(), bigBlindUnit) == 0) {
            std::size_t numberStart = result.size();
            while (numberStart > 0 && (isDigit(result[numberStart - 1]) || result[numberStart - 1] == L'.'))
                --numberStart;
            if (numberStart < result.size() && numberStart > 0 &&
                (isWhiteSpace(result[numberStart - 1]) || result[numberStart - 1] == L'(')) {
                result.insert(numberStart, 1, L'$');
                // Together with the loop's own step this skips the three characters of " BB".
                i += bigBlindUnit.size() - 1;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    text.swap(result);
}

void unifyStreetHeaders(std::wstring& text)
{
    // One "** Dealing down cards **" line per player collapses to one.
    std::size_t lengthBefore = 0;
    // A pass merges neighbouring pairs without looking at its own output, so six lines shrink to
    // three, then two, then one. Every merge shortens the text; an unchanged length therefore
    // means that nothing was left to merge.
    do {
        lengthBefore = text.size();
        replaceAll(text, L"** Dealing down cards **\n** Dealing down cards **\n", L"** Dealing down cards **\n");
        replaceAll(text, L"** Dealing down cards **\r\n** Dealing down cards **\r\n", L"** Dealing down cards **\n");
    } while (text.size() != lengthBefore);

    replaceAll(text, SectionKeywords::streetHeaderTable());
}

void convertSuitFirstCards(std::wstring& text)
{
    // Turns cards with a leading capital suit into rank and small suit: "[DA H10 SK]" becomes
    // "[AdThKs]". Cards already written as "Ah" hold no capital suit letter in front of a rank, so
    // their bracket yields nothing and stays as it is.
    std::wstring result;
    std::size_t copied = 0;
    for (std::size_t open = text.find(L'[', 1); open != std::wstring::npos;
         open = text.find(L'[', std::max(open + 1, copied))) {
        std::wstring cards;
        std::size_t walk = open + 1;
        while (walk < text.size() && text[walk] != L']') {
            const wchar_t suit = text[walk];
            const bool isSuit = suit == L'D' || suit == L'H' || suit == L'S' || suit == L'C';
            // A suit letter directly before the "]" or at the end of the text has no rank and is
            // skipped like any separator.
            if (!isSuit || walk + 1 >= text.size() || text[walk + 1] == L']') {
                ++walk;
                continue;
            }
            wchar_t rank = text[walk + 1];
            walk += 2;
            // "10" is a ten; its "0" goes with it.
            if (rank == L'1') {
                rank = L'T';
                if (walk < text.size() && text[walk] != L']')
                    ++walk;
            }
            cards.push_back(rank);
            cards.push_back(static_cast<wchar_t>(suit - L'A' + L'a'));
        }
        if (cards.empty()) {
            // Every later bracket would walk the same cardless rest of the text.
            if (walk == text.size())
                break;
            continue;
        }
        if (copied == 0)
            result.reserve(text.size());
        // The opening bracket is copied with the text before it, and the closing one stays in the
        // source at walk, to be copied with the next piece. Blanks and commas between the cards
        // are lost.
        result.append(text, copied, open + 1 - copied);
        result += cards;
        copied = walk;
    }
    if (copied == 0)
        return;
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

void convertHeroLines(std::wstring& text)
{
    static const std::wstring heroIs = L"Hero is ";
    static const std::wstring heroHas = L"Hero has ";
    static const std::wstring dealtToHero = L"\nDealt to Hero [";

    // "Hero is BTN with Ah Kd" becomes "Dealt to Hero [Ah Kd]" on a line of its own; the leading
    // line feed of the replacement cuts it off from whatever stood before it. The "with" must be
    // on the same line, and just the first "Hero is " is looked at.
    const std::size_t heroIsAt = text.find(heroIs);
    if (heroIsAt != std::wstring::npos) {
        const std::size_t with = text.find(L"with", heroIsAt);
        const std::size_t lineFeed = text.find(L'\n', heroIsAt);
        if (with != std::wstring::npos && lineFeed != std::wstring::npos && with < lineFeed) {
            // The 5 covers "with" and the blank after it. If the line ends right after "with", min
            // keeps the start from passing the line feed, and the brackets stay empty.
            const std::size_t cardsStart = std::min(with + 5, lineFeed);
            text.replace(heroIsAt, lineFeed - heroIsAt,
                         dealtToHero + text.substr(cardsStart, lineFeed - cardsStart) + L"]");
        }
    }

    const std::size_t heroHasAt = text.find(heroHas);
    if (heroHasAt != std::wstring::npos) {
        const std::size_t lineFeed = text.find(L'\n', heroHasAt);
        if (lineFeed != std::wstring::npos) {
            const std::size_t cardsStart = heroHasAt + heroHas.size();
            text.replace(heroHasAt, lineFeed - heroHasAt,
                         dealtToHero + text.substr(cardsStart, lineFeed - cardsStart) + L"]");
        }
    }
}

void bracketStreetCards(std::wstring& text)
{
    for (const std::wstring keyword : {SectionKeywords::flop, SectionKeywords::turn, SectionKeywords::river}) {
        const std::size_t header = text.find(keyword);
        if (header == std::wstring::npos)
            continue;
        // The cards are expected after the pot's closing parenthesis: "($12) Ah Kd 2c (3 players)"
        // becomes "($12) [Ah Kd 2c] (3 players)". A header without ") " on its own line is left
        // alone, so that no later line gets the brackets.
        const std::size_t potEnd = text.find(L") ", header + keyword.size());
        const std::size_t headerLineEnd = text.find(L'\n', header);
        if (potEnd == std::wstring::npos || (headerLineEnd != std::wstring::npos && headerLineEnd < potEnd))
            continue;
        const std::size_t cardsStart = potEnd + 2;
        text.insert(cardsStart, 1, L'[');
        // Looked up after the "[" has gone in, so the positions already allow for it. Without a
        // line feed, find gives npos and min turns that into the end of the text.
        const std::size_t lineEnd = std::min(text.find(L'\n', cardsStart), text.size());
        std::size_t cardsEnd = text.find(L" (", cardsStart);
        if (cardsEnd == std::wstring::npos || cardsEnd > lineEnd)
            cardsEnd = lineEnd;
        text.insert(cardsEnd, 1, L']');
    }
}

void unbracketAmounts(std::wstring& text)
{
    std::wstring result;
    std::size_t copied = 0;
    bool changed = false;
    for (std::size_t open = text.find(L'['); open != std::wstring::npos; open = text.find(L'[', open + 1)) {
        // Removes the brackets around a content of amount characters and white space, "[25]"
        // becoming "25"; any other character before the "]" keeps them. An empty "[]" vanishes,
        // and a bracket still open when the text ends loses its "[".
        std::size_t end = open + 1;
        while (end < text.size() && text[end] != L']' && (WideText::isAmountChar(text[end]) || isWhiteSpace(text[end])))
            ++end;
        if (end < text.size() && text[end] != L']')
            continue;
        if (!changed)
            result.reserve(text.size());
        changed = true;
        result.append(text, copied, open - copied);
        result.append(text, open + 1, end - open - 1);
        copied = std::min(end + 1, text.size());
        open = end;
    }
    if (!changed)
        return;
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

void expandCountedFolds(std::wstring& text)
{
    static const std::wstring folds = L"folds\n";
    std::wstring result;
    result.reserve(text.size());
    std::size_t copied = 0;
    std::size_t hit = text.find(folds);
    while (hit != std::wstring::npos) {
        // The count must be a single digit from 1 to 9 that starts its line: "\n3 folds\n" becomes
        // three "fold" lines. "Bob folds" and "12 folds" do not match. Testing hit >= 3 first
        // keeps the three look-backs inside the text.
        const bool counted = hit >= 3 && text[hit - 3] == L'\n' && text[hit - 2] >= L'1' && text[hit - 2] <= L'9' &&
                             text[hit - 1] == L' ';
        if (counted) {
            const int count = text[hit - 2] - L'0';
            result.append(text, copied, hit - 2 - copied);
            for (int k = 0; k < count; ++k)
                result += L"fold\n";
            copied = hit + folds.size();
        }
        hit = text.find(folds, hit + 1);
    }
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

} // namespace HandHistoryNormalizer

void HandHistoryParser::normalize(std::wstring& text, HandHistory& record)
{
    using namespace HandHistoryNormalizer;
    // The order matters. Cards and amounts must lose their commas before splitCommaLists, and
    // convertBlindPosts and the steps after it then work on the split lines. Counted folds profit
    // as well: "Bob calls $2, 3 folds" puts "3 folds" on its own line, as expandCountedFolds
    // requires. Street headers are unified before bracketStreetCards searches for their keywords.
    unifyLineEnds(text);
    unifyVerbsAndDealing(text);
    convertWordCards(text);
    readStakes(text, record);
    removeThousandsSeparators(text);
    splitCommaLists(text);
    convertBlindPosts(text);
    unifyStreetHeaders(text);
    convertSuitFirstCards(text);
    createSeatLines(text, record);
    convertHeroLines(text);
    bracketStreetCards(text);
    unbracketAmounts(text);
    expandCountedFolds(text);
}
