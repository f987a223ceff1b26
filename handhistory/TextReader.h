#pragma once
// A forward reader over wide text with the line-oriented reading operations of the hand-history parser.
// It behaves like an input stream: once a read has failed, every later read fails too.

#include <cstddef>
#include <optional>
#include <string>

class TextReader
{
public:
    explicit TextReader(const std::wstring& text, std::size_t position = 0);

    bool failed() const { return m_failed; }
    std::size_t position() const { return m_position; }

    // Consumes the text when the input continues with it; fails at the end of the input.
    bool startsWith(const std::wstring& expected);
    // Whether the rest of the current line holds the text; reads nothing.
    bool lineContains(const std::wstring& needle) const;
    // Consumes up to and including c; false when a line feed (consumed) or the end comes first.
    bool skipPastChar(wchar_t c);
    // Consumes up to the next digit, which stays unread; false when a line feed (consumed) or the end comes first.
    bool skipToDigit();
    // Consumes up to and including the first character of the set and returns it; a line feed that comes first is
    // consumed and returned; nothing at the end of the input.
    std::optional<wchar_t> skipToAnyOf(const std::wstring& set);
    void putBack();
    // Collects the line up to the delimiter (consumed, not collected), without one leading blank and without a
    // blank right before the delimiter; false when a line feed (consumed) or the end comes first.
    bool readUntil(wchar_t delimiter, std::wstring& collected);
    // As readUntil, but a line feed is an ordinary character.
    bool readToken(wchar_t delimiter, std::wstring& collected);
    void expectChar(wchar_t c);
    void expectString(const std::wstring& expected);
    void expectSpace() { expectChar(L' '); }
    // Consumes the rest of the line and its line feed.
    void ignoreLine();
    // The rest of the line; its line feed is consumed too.
    std::wstring readLine();
    // The rest of the line; its line feed stays unread.
    std::wstring readLineKeepingLineFeed();
    // Goes on at the line after the one that starts at lineStart, clearing a failure; fails at the end.
    void resumeAfterLine(std::size_t lineStart);
    // Numbers and words are read the way a standard stream reads them, after leading white space.
    float readNumber();
    int readInteger();
    std::wstring readWord();

private:
    bool atEnd() const { return m_position >= m_text.size(); }
    std::size_t lineEnd() const;
    void skipWhiteSpace();
    bool collectUntil(wchar_t delimiter, bool stopAtLineFeed, std::wstring& collected);

    const std::wstring& m_text;
    std::size_t m_position;
    bool m_failed = false;
};
