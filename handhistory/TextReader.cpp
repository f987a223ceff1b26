/*
 * Reads a wide text from front to back through one position and one failure flag, which the
 * methods share. A read that runs out of input or does not find what it requires sets the flag,
 * and later reads then return empty values without moving. Coming to a line feed too early is
 * milder: the searching reads return false but leave the reader usable on the next line.
 * resumeAfterLine is the way back from a failure, so a caller should note position() at the start
 * of a line it may have to abandon.
 */
#include "handhistory/TextReader.h"

#include "handhistory/WideText.h"

#include <charconv>
#include <cmath>
#include <string_view>

// The reader keeps a reference to the text, which must outlive it. A start past the end is clamped
// to the end, so the subtractions from the text's size cannot wrap around.
TextReader::TextReader(const std::wstring& text, std::size_t position)
    : m_text(text), m_position(position < text.size() ? position : text.size())
{
}

bool TextReader::startsWith(const std::wstring& expected)
{
    if (m_failed)
        return false;
    // A plain mismatch leaves the reader usable, but too little remaining text is a failure. Near
    // the end, trying a long alternative first therefore also blocks a shorter one that would have
    // matched.
    if (m_text.size() - m_position < expected.size()) {
        m_failed = true;
        return false;
    }
    if (m_text.compare(m_position, expected.size(), expected) != 0)
        return false;
    m_position += expected.size();
    return true;
}

std::size_t TextReader::lineEnd() const
{
    const std::size_t end = m_text.find(L'\n', m_position);
    return end == std::wstring::npos ? m_text.size() : end;
}

bool TextReader::lineContains(const std::wstring& needle) const
{
    if (m_failed)
        return false;
    // Searching the line alone keeps a pass over a long text linear.
    const std::wstring_view line(m_text.data() + m_position, lineEnd() - m_position);
    return line.find(needle) != std::wstring_view::npos;
}

bool TextReader::skipPastChar(wchar_t c)
{
    const auto found = skipToAnyOf(std::wstring(1, c));
    // skipToAnyOf also returns a line feed that came first, so the character has to be compared.
    return found && *found == c;
}

bool TextReader::skipToDigit()
{
    if (m_failed)
        return false;
    while (!atEnd()) {
        const wchar_t current = m_text[m_position];
        if (WideText::isDigit(current))
            return true;
        // The line feed is stepped over before returning false, so the next read begins on the
        // following line.
        ++m_position;
        if (current == L'\n')
            return false;
    }
    m_failed = true;
    return false;
}

std::optional<wchar_t> TextReader::skipToAnyOf(const std::wstring& set)
{
    if (m_failed)
        return std::nullopt;
    while (!atEnd()) {
        const wchar_t current = m_text[m_position++];
        if (current == L'\n' || set.find(current) != std::wstring::npos)
            return current;
    }
    m_failed = true;
    return std::nullopt;
}

// Undoes the reading of one character, for instance the one skipToAnyOf has just consumed. After a
// failure it does nothing.
void TextReader::putBack()
{
    if (!m_failed && m_position > 0)
        --m_position;
}

// Shared by readUntil and readToken. With the delimiter '(' the input " Alice (" yields "Alice":
// one blank is dropped at the front and one before the delimiter, and further blanks are kept.
// When it returns false, collected still holds what was gathered so far.
bool TextReader::collectUntil(wchar_t delimiter, bool stopAtLineFeed, std::wstring& collected)
{
    collected.clear();
    if (m_failed)
        return false;
    if (!atEnd() && m_text[m_position] == L' ')
        ++m_position;
    while (!atEnd()) {
        const wchar_t current = m_text[m_position++];
        if (current == delimiter) {
            if (!collected.empty() && collected.back() == L' ')
                collected.pop_back();
            return true;
        }
        if (stopAtLineFeed && current == L'\n')
            return false;
        collected.push_back(current);
    }
    m_failed = true;
    return false;
}

bool TextReader::readUntil(wchar_t delimiter, std::wstring& collected)
{
    return collectUntil(delimiter, true, collected);
}

bool TextReader::readToken(wchar_t delimiter, std::wstring& collected)
{
    return collectUntil(delimiter, false, collected);
}

void TextReader::expectChar(wchar_t c)
{
    if (m_failed)
        return;
    if (atEnd() || m_text[m_position] != c) {
        m_failed = true;
        return;
    }
    ++m_position;
}

// After the first mismatch the remaining expectChar calls do nothing, so the position stays at the
// character that differed.
void TextReader::expectString(const std::wstring& expected)
{
    for (const wchar_t c : expected)
        expectChar(c);
}

void TextReader::ignoreLine()
{
    // readLine without building the line.
    if (m_failed)
        return;
    if (atEnd()) {
        m_failed = true;
        return;
    }
    m_position = lineEnd();
    if (!atEnd())
        ++m_position;
}

std::wstring TextReader::readLine()
{
    // A last line without a line feed is still a successful read; only the next read, starting at
    // the end, fails.
    std::wstring line = readLineKeepingLineFeed();
    if (!m_failed && !atEnd())
        ++m_position;
    return line;
}

std::wstring TextReader::readLineKeepingLineFeed()
{
    if (m_failed)
        return {};
    if (atEnd()) {
        m_failed = true;
        return {};
    }
    const std::size_t end = lineEnd();
    std::wstring line = m_text.substr(m_position, end - m_position);
    m_position = end;
    return line;
}

void TextReader::resumeAfterLine(std::size_t lineStart)
{
    // The search starts at lineStart and not at the current position, so reading may go back if
    // the failed read had run on over several lines.
    const std::size_t lineFeed = m_text.find(L'\n', lineStart);
    m_failed = lineFeed == std::wstring::npos;
    m_position = m_failed ? m_text.size() : lineFeed + 1;
}

// Does not look at the failure flag; the callers check it first.
void TextReader::skipWhiteSpace()
{
    while (!atEnd() && WideText::isWhiteSpace(m_text[m_position]))
        ++m_position;
}

float TextReader::readNumber()
{
    if (m_failed)
        return 0.0f;
    skipWhiteSpace();
    // Gather what a stream would take as a float: sign, digits, one point, digits, an exponent with digits.
    std::string digits;
    std::size_t cursor = m_position;
    auto take = [&](wchar_t c) {
        digits.push_back(static_cast<char>(c));
        ++cursor;
    };
    if (cursor < m_text.size() && (m_text[cursor] == L'-' || m_text[cursor] == L'+')) {
        // A plus sign is consumed but not copied, because std::from_chars accepts only a minus
        // sign in front.
        if (m_text[cursor] == L'-')
            digits.push_back('-');
        ++cursor;
    }
    bool hasDigits = false;
    while (cursor < m_text.size() && WideText::isDigit(m_text[cursor])) {
        take(m_text[cursor]);
        hasDigits = true;
    }
    if (cursor < m_text.size() && m_text[cursor] == L'.') {
        take(L'.');
        while (cursor < m_text.size() && WideText::isDigit(m_text[cursor])) {
            take(m_text[cursor]);
            hasDigits = true;
        }
    }
    // An exponent is taken only when a digit follows the letter and its optional sign. "1.5e3"
    // gives 1500, while "1.5ex" gives 1.5 and leaves "ex" unread.
    if (hasDigits && cursor + 1 < m_text.size() && (m_text[cursor] == L'e' || m_text[cursor] == L'E')) {
        std::size_t exponent = cursor + 1;
        if (m_text[exponent] == L'-' || m_text[exponent] == L'+')
            ++exponent;
        if (exponent < m_text.size() && WideText::isDigit(m_text[exponent])) {
            while (cursor < exponent)
                take(m_text[cursor]);
            while (cursor < m_text.size() && WideText::isDigit(m_text[cursor]))
                take(m_text[cursor]);
        }
    }
    float value = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A lone sign or point has no digits and fails, as does a value outside the range of float.
    // The position then stays at the start of the number, after the white space.
    if (!hasDigits || result.ec != std::errc() || !std::isfinite(value)) {
        m_failed = true;
        return 0.0f;
    }
    m_position = cursor;
    return value;
}

// Stops at the first character that is not a digit, so "12.5" gives 12 and leaves ".5" unread.
int TextReader::readInteger()
{
    if (m_failed)
        return 0;
    skipWhiteSpace();
    std::string digits;
    std::size_t cursor = m_position;
    if (cursor < m_text.size() && (m_text[cursor] == L'-' || m_text[cursor] == L'+')) {
        if (m_text[cursor] == L'-')
            digits.push_back('-');
        ++cursor;
    }
    while (cursor < m_text.size() && WideText::isDigit(m_text[cursor]))
        digits.push_back(static_cast<char>(m_text[cursor++]));
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Having no digits and overflowing an int both show up as an error code here.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        m_failed = true;
        return 0;
    }
    m_position = cursor;
    return value;
}

std::wstring TextReader::readWord()
{
    if (m_failed)
        return {};
    skipWhiteSpace();
    std::wstring word;
    while (!atEnd() && !WideText::isWhiteSpace(m_text[m_position]))
        word.push_back(m_text[m_position++]);
    // Only an empty word is a failure; a word that ends with the input is not.
    if (word.empty())
        m_failed = true;
    return word;
}
