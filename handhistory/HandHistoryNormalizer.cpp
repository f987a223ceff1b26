#include "handhistory/HandHistoryNormalizer.h"

#include "handhistory/HandHistoryParser.h"
#include "handhistory/SectionKeywords.h"
#include "handhistory/TextReader.h"
#include "handhistory/WideText.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <utility>
#include <vector>

using WideText::isCurrency;
using WideText::isDigit;
using WideText::isWhiteSpace;

namespace HandHistoryNormalizer {

namespace {

using Replacements = std::vector<std::pair<std::wstring, std::wstring>>;

// One left-to-right pass that never searches a replacement again. Boost's replace_all moves the tail of the text
// once per hit, which makes a long clipboard text quadratic.
void replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement)
{
    std::size_t hit = text.find(search);
    if (hit == std::wstring::npos)
        return;
    std::wstring result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (; hit != std::wstring::npos; hit = text.find(search, copied)) {
        result.append(text, copied, hit - copied);
        result += replacement;
        copied = hit + search.size();
    }
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
}

void replaceAll(std::wstring& text, const Replacements& replacements)
{
    for (const auto& [search, replacement] : replacements)
        replaceAll(text, search, replacement);
}

} // namespace

void unifyLineEnds(std::wstring& text)
{
    replaceAll(text, L"\r\n", L"\n");
}

void unifyVerbsAndDealing(std::wstring& text)
{
    text.erase(std::remove(text.begin(), text.end(), L'\t'), text.end());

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

    static const std::vector<std::pair<boost::wregex, std::wstring>> dealing = {
        {boost::wregex(L"\\*\\* Dealing card to Hero: (.*?)\n"), L"Dealt to Hero [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the flop: (.*?)\n"), L"** Dealing Flop ** [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the turn: (.*?)\n"), L"** Dealing Turn ** [\\1]\n"},
        {boost::wregex(L"\\*\\* Dealing the river: (.*?)\n"), L"** Dealing River ** [\\1]\n"},
    };
    for (const auto& [pattern, replacement] : dealing)
        text = boost::regex_replace(text, pattern, replacement);

    // Each a single pass: three blank lines in a row leave one behind.
    static const Replacements leftovers = {
        {L"*** ANTE/BLINDS ***\r\n", L""},
        {L"*** ANTE/BLINDS ***\n", L""},
        {L"\r\n\r\n", L"\r\n"},
        {L"\n\n", L"\n"},
        {L" USD", L""},
        {L"- ", L""},
    };
    replaceAll(text, leftovers);
}

void convertWordCards(std::wstring& text)
{
    static const boost::wregex namedRank(L"([AKQJT98765432]) of ([hcds]),?");
    static const boost::wregex ten(L"10 of ([hcds]),?");
    text = boost::regex_replace(text, namedRank, std::wstring(L"\\1\\2"));
    text = boost::regex_replace(text, ten, std::wstring(L"T\\1"));
}

void readStakes(const std::wstring& text, HandHistory& record)
{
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
    if (!reader.failed() && bigBlind >= smallBlind) {
        record.smallBlind = smallBlind;
        record.bigBlind = bigBlind;
    }
}

void removeThousandsSeparators(std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    // Where the run of digits and currency symbols that ends the result so far begins, if it does.
    std::size_t runStart = std::wstring::npos;
    bool runHasCurrency = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L',' && runStart != std::wstring::npos) {
            const bool qualifiesLeft = runStart == 0 || isWhiteSpace(result[runStart - 1]) ||
                                       result[runStart - 1] == L'(' || result[runStart - 1] == L'[';
            std::size_t digitsAfter = 0;
            while (i + 1 + digitsAfter < text.size() && isDigit(text[i + 1 + digitsAfter]))
                ++digitsAfter;
            if (qualifiesLeft && digitsAfter == 3)
                continue;
            if (qualifiesLeft && runHasCurrency && (digitsAfter == 1 || digitsAfter == 2)) {
                result.push_back(L'.');
                runStart = std::wstring::npos;
                continue;
            }
        }
        result.push_back(c);
        if (isDigit(c) || isCurrency(c)) {
            if (runStart == std::wstring::npos) {
                runStart = result.size() - 1;
                runHasCurrency = false;
            }
            runHasCurrency = runHasCurrency || isCurrency(c);
        } else {
            runStart = std::wstring::npos;
        }
    }
    text.swap(result);
}

void splitCommaLists(std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    int parenthesisDepth = 0;
    int bracketDepth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L',' && parenthesisDepth == 0 && bracketDepth == 0) {
            result.push_back(L'\n');
            // The blank after the comma goes; the character after that is taken as it is.
            i += 2;
            if (i < text.size())
                result.push_back(text[i]);
            continue;
        }
        if (c == L'(')
            ++parenthesisDepth;
        else if (c == L')')
            --parenthesisDepth;
        else if (c == L'[')
            ++bracketDepth;
        else if (c == L']')
            --bracketDepth;
        result.push_back(c);
    }
    text.swap(result);
}

void convertBlindPosts(std::wstring& text)
{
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
        if (i > 0 && text.compare(i, bigBlindUnit.size(), bigBlindUnit) == 0) {
            std::size_t numberStart = result.size();
            while (numberStart > 0 && (isDigit(result[numberStart - 1]) || result[numberStart - 1] == L'.'))
                --numberStart;
            if (numberStart < result.size() && numberStart > 0 &&
                (isWhiteSpace(result[numberStart - 1]) || result[numberStart - 1] == L'(')) {
                result.insert(numberStart, 1, L'$');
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
    do {
        lengthBefore = text.size();
        replaceAll(text, L"** Dealing down cards **\n** Dealing down cards **\n", L"** Dealing down cards **\n");
        replaceAll(text, L"** Dealing down cards **\r\n** Dealing down cards **\r\n", L"** Dealing down cards **\n");
    } while (text.size() != lengthBefore);

    replaceAll(text, SectionKeywords::streetHeaderTable());
}

void convertSuitFirstCards(std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        result.push_back(text[i]);
        if (text[i] != L'[' || i == 0) {
            ++i;
            continue;
        }
        std::wstring cards;
        std::size_t walk = i + 1;
        while (walk < text.size() && text[walk] != L']') {
            const wchar_t suit = text[walk];
            const bool isSuit = suit == L'D' || suit == L'H' || suit == L'S' || suit == L'C';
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
            ++i;
            continue;
        }
        result += cards;
        i = walk;
    }
    text.swap(result);
}

void convertHeroLines(std::wstring& text)
{
    static const std::wstring heroIs = L"Hero is ";
    static const std::wstring heroHas = L"Hero has ";
    static const std::wstring dealtToHero = L"\nDealt to Hero [";

    const std::size_t heroIsAt = text.find(heroIs);
    if (heroIsAt != std::wstring::npos) {
        const std::size_t with = text.find(L"with", heroIsAt);
        const std::size_t lineFeed = text.find(L'\n', heroIsAt);
        if (with != std::wstring::npos && lineFeed != std::wstring::npos && with < lineFeed) {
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
        const std::size_t potEnd = text.find(L") ", header + keyword.size());
        const std::size_t headerLineEnd = text.find(L'\n', header);
        if (potEnd == std::wstring::npos || (headerLineEnd != std::wstring::npos && headerLineEnd < potEnd))
            continue;
        const std::size_t cardsStart = potEnd + 2;
        text.insert(cardsStart, 1, L'[');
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
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != L'[') {
            result.push_back(text[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != L']' && (WideText::isAmountChar(text[end]) || isWhiteSpace(text[end])))
            ++end;
        if (end < text.size() && text[end] != L']') {
            result.push_back(text[i++]);
            continue;
        }
        result.append(text, i + 1, end - i - 1);
        i = end + 1;
    }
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
