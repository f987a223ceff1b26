#pragma once
// The normaliser and the parser work on wide text, so that "€" and "£" are one character each like "$".

#include <string>

namespace WideText {

// Bytes that are not valid UTF-8 become U+FFFD, so any clipboard text decodes.
std::wstring fromUtf8(const std::string& utf8);
std::string toUtf8(const std::wstring& text);

inline bool isCurrency(wchar_t c)
{
    return c == L'$' || c == L'\u20AC' || c == L'\u00A3';
}

inline bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Digits, the decimal point and the currency symbols.
inline bool isAmountChar(wchar_t c)
{
    return isDigit(c) || c == L'.' || isCurrency(c);
}

// Blank, tab, line feed, carriage return, vertical tab and form feed.
inline bool isWhiteSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

} // namespace WideText
