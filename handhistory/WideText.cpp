/*
 * Converts text between UTF-8 bytes and wide characters in both directions. Neither function
 * reports an error: whatever cannot be converted becomes U+FFFD, so a damaged text still passes
 * through, though it does not convert back to its original bytes.
 */
#include "handhistory/WideText.h"

namespace WideText {

namespace {

constexpr wchar_t replacementCharacter = L'\uFFFD';

bool isContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::wstring fromUtf8(const std::string& utf8)
{
    // Written through a pointer into a buffer as long as the input: no character takes more than one byte.
    std::wstring text(utf8.size(), L'\0');
    wchar_t* out = text.data();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *out++ = static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        // The lowest code point that needs this many bytes. The bytes C0 AF would give 0x2F, which
        // is below 0x80, and so are rejected as overlong.
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        }
        // The length is still 0 for a stray continuation byte or a lead of F8 and above. The
        // second test keeps the loop from reading past the end when a sequence is cut off.
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            valid = isContinuationByte(byte);
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid =
            valid && codePoint >= smallest && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (valid) {
            *out++ = static_cast<wchar_t>(codePoint);
            i += length;
        } else {
            *out++ = replacementCharacter;
            // Only the lead byte is skipped, so that a valid character right after it is not lost.
            // A text ending in the cut-off bytes E2 82 therefore gives two replacement characters.
            ++i;
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string toUtf8(const std::wstring& text)
{
    std::string utf8;
    // Enough for ASCII text; other characters take two to four bytes and may make the string grow.
    utf8.reserve(text.size());
    for (const wchar_t character : text) {
        auto codePoint = static_cast<char32_t>(character);
        // Values that UTF-8 cannot represent are replaced first, so the branches below see only
        // valid code points.
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            codePoint = static_cast<char32_t>(replacementCharacter);
        if (codePoint < 0x80) {
            utf8.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits, 3, go into the lead byte and the lower six,
            // 0x29, into the continuation byte. The longer forms split the value in the same way.
            utf8.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
    }
    return utf8;
}

} // namespace WideText
