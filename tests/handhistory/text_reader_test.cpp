// Wide text and the reader under the parser.

#include "handhistory/TextReader.h"
#include "handhistory/WideText.h"

#include <gtest/gtest.h>

namespace {

// The emoji lies outside the 16-bit range, so the expected size of 5 needs a wchar_t wide enough
// to hold it in one unit.
TEST(WideText, CurrencySymbolsAreOneCharacterEach)
{
    const std::string utf8 = "$€£ë😀";
    const std::wstring text = WideText::fromUtf8(utf8);
    // ASSERT ends the test on a wrong size, because the lines below index into the text.
    ASSERT_EQ(text.size(), 5u);
    EXPECT_TRUE(WideText::isCurrency(text[0]));
    EXPECT_TRUE(WideText::isCurrency(text[1]));
    EXPECT_TRUE(WideText::isCurrency(text[2]));
    EXPECT_FALSE(WideText::isCurrency(text[3]));
    EXPECT_EQ(WideText::toUtf8(text), utf8);
}

TEST(WideText, BrokenBytesBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // Each bad byte yields its own replacement, so a cut three-byte form gives two. The first
    // literal is split because a hex escape would take the following b as another digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xff"
         "b",
         "a" + replacement + "b"},
        {"\xc3", replacement},                                                       // cut two-byte form
        {"\xe2\x82", replacement + replacement},                                     // cut three-byte form
        {"\xc0\xaf", replacement + replacement},                                     // overlong slash
        {"\xed\xa0\x80", replacement + replacement + replacement},                   // surrogate
        {"\xf4\x90\x80\x80", replacement + replacement + replacement + replacement}, // past U+10FFFF
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(WideText::toUtf8(WideText::fromUtf8(input)), expected);
}

TEST(TextReader, ReadUntilDropsOneBlankEachSide)
{
    const std::wstring text = L" Lisbet R : raises\nnext";
    TextReader reader(text);
    std::wstring name;
    EXPECT_TRUE(reader.readUntil(L':', name));
    EXPECT_EQ(name, L"Lisbet R");
    // With no further colon on the line the call returns false without failing, and the reader has
    // moved on to the next line.
    EXPECT_FALSE(reader.readUntil(L':', name));
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.readWord(), L"next");
}

TEST(TextReader, NumbersReadLikeAStream)
{
    const std::wstring text = L" 1.50) .5 7e2x 1e400 12";
    TextReader reader(text);
    EXPECT_FLOAT_EQ(reader.readNumber(), 1.5f);
    reader.expectChar(L')');
    EXPECT_FLOAT_EQ(reader.readNumber(), 0.5f);
    EXPECT_FLOAT_EQ(reader.readNumber(), 700.0f);
    reader.expectChar(L'x');
    EXPECT_FALSE(reader.failed());
    // 1e400 is too large, so the read fails. The failure lasts, and the integer read gives 0
    // although 12 follows.
    reader.readNumber();
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.readInteger(), 0);
}

TEST(TextReader, SkipsStopAtLineFeed)
{
    const std::wstring text = L"abc\n9 $";
    TextReader reader(text);
    // This call gives up at the line feed but passes it, so the next one finds the 9.
    EXPECT_FALSE(reader.skipToDigit());
    EXPECT_TRUE(reader.skipToDigit());
    EXPECT_EQ(reader.readInteger(), 9);
    EXPECT_TRUE(reader.skipPastChar(L'$'));
    EXPECT_FALSE(reader.skipPastChar(L'$'));
    EXPECT_TRUE(reader.failed());
}

TEST(TextReader, StartsWithPutsBackOrFailsAtTheEnd)
{
    const std::wstring text = L"Seat 1";
    TextReader reader(text);
    // A mismatch puts the characters back, so "Seat" still matches below. Running out of text, as
    // " 1 " does, sets the failure instead.
    EXPECT_FALSE(reader.startsWith(L"Seats"));
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.startsWith(L"Seat"));
    EXPECT_FALSE(reader.startsWith(L" 1 "));
    EXPECT_TRUE(reader.failed());
}

TEST(TextReader, LinesAndTheirEnd)
{
    const std::wstring text = L"one two\nlast";
    TextReader reader(text);
    EXPECT_TRUE(reader.lineContains(L"two"));
    EXPECT_FALSE(reader.lineContains(L"last"));
    EXPECT_EQ(reader.readLineKeepingLineFeed(), L"one two");
    // The line feed left by the call above makes this line empty.
    EXPECT_EQ(reader.readLine(), L"");
    EXPECT_EQ(reader.readLine(), L"last");
    EXPECT_FALSE(reader.failed());
    reader.ignoreLine();
    EXPECT_TRUE(reader.failed());
    // Clears the failure and continues after the line that holds position 0, which is where "last"
    // begins.
    reader.resumeAfterLine(0);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.readWord(), L"last");
}

} // namespace
