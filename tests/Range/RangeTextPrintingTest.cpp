/*
 * Checks how ranges are written as text and read back. Compression joins neighbouring classes into
 * spans and pluses, the reader offers both that form and a plain listing, and the manipulator
 * fills a range from either. Random ranges are sent through each way of writing and reading and
 * must return with the same selections. Further tests cover adding against replacing, change
 * callbacks between a parent and a child range, and drawing random hands from a range.
 */
#include "Range/HandRange.h"
#include "Range/RandomSeed.h"
#include "Range/text/RangeTextCompression.h"
#include "Range/text/RangeTextManipulator.h"
#include "Range/text/RangeTextReader.h"

#include "TextCase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Range::Element;
using Range::HandRange;

class Compression : public testing::TestWithParam<TextCase>
{
};

TEST_P(Compression, Compresses)
{
    EXPECT_EQ(compressRangeString(GetParam().input), GetParam().expected);
}

// A run that reaches the top of its kind gets a plus, as in "QQ+"; others become a span such as
// "77-99". A lone class stays bare even at the top, like "AA" or "KQs". Suited and offsuit runs
// are kept apart, so AK and AQ given by kind become "AQs+,AQo+", while "AK,AQ" becomes "AQ+". A
// missing class ends the run: without ATs, A9s stands alone.
INSTANTIATE_TEST_SUITE_P(
    Examples, Compression,
    testing::Values(TextCase{"", ""}, TextCase{"AA,KK,QQ", "QQ+"}, TextCase{"99,88,77", "77-99"}, TextCase{"AA", "AA"},
                    TextCase{"AKs,AQs,AJs", "AJs+"}, TextCase{"A5s,A4s,A3s,A2s", "A2s-A5s"}, TextCase{"KQs", "KQs"},
                    TextCase{"AKs,AQo", "AKs,AQo"}, TextCase{"A3s,A2o", "A3s,A2o"}, TextCase{"55,AhKd", "55,AhKd"},
                    TextCase{"22,33,55,66,AA", "AA,55-66,22-33"}, TextCase{"AKo,AKs,AQo,AQs", "AQs+,AQo+"},
                    TextCase{"K9s,KTs,KJs,A2s", "A2s,K9s-KJs"}, TextCase{"32s,32o,42o,43o", "32s,42o+,32o"},
                    TextCase{"AKs,AQs,AJs,A9s", "AJs+,A9s"}, TextCase{"AK,AQ", "AQ+"},
                    TextCase{"AhKd,AA,AdKh", "AA,AdKh,AhKd"}));

TEST(Compression, FullRange)
{
    const HandRange full = HandRange::CreateFull();
    EXPECT_EQ(HandRangeStringReader(&full).ToSortedString(),
              "22+,A2s+,K2s+,Q2s+,J2s+,T2s+,92s+,82s+,72s+,62s+,52s+,42s+,32s,"
              "A2o+,K2o+,Q2o+,J2o+,T2o+,92o+,82o+,72o+,62o+,52o+,42o+,32o");
    // HandRange prints the compressed form; the plain listing comes only from the reader's
    // ToString.
    EXPECT_EQ(full.ToString(), HandRangeStringReader(&full).ToSortedString());
}

// Goes through SetChecked, so the text is corrected first and may be typed loosely. Tests about
// uncorrected text call Set instead.
HandRange rangeOf(const std::string& text)
{
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

class PlainText : public testing::TestWithParam<TextCase>
{
};

TEST_P(PlainText, ListsClassesAndCombinationsInElementOrder)
{
    const HandRange range = rangeOf(GetParam().input);
    EXPECT_EQ(HandRangeStringReader(&range).ToString(), GetParam().expected);
}

// Six single combinations of kings are the whole class and print as "KK". Classes come before
// single combinations, pairs run upwards, and the span "22-33" is written out.
INSTANTIATE_TEST_SUITE_P(Examples, PlainText,
                         testing::Values(TextCase{"", ""}, TextCase{"AKo,AKs,AA", "AA,AKs,AKo"},
                                         TextCase{"AA,22", "22,AA"}, TextCase{"AhKd,AdKh", "AdKh,AhKd"},
                                         TextCase{"AdAh,AcAs,32s", "32s,AdAh,AsAc"},
                                         TextCase{"KdKh,KdKs,KdKc,KhKs,KhKc,KsKc", "KK"},
                                         TextCase{"22-33,AsKs", "22,33,AsKs"}));

// Ranges with whole, partial and empty classes from a fixed seed.
HandRange randomRange(std::mt19937& generator)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<unsigned> bits(0, 0xFFFF);
    // Drawn once per range and compared with each class's roll: 0 forces no class empty, while 9
    // leaves only a roll of 9, about one class in ten.
    const int emptyShare = kind(generator); // from nearly empty to nearly full
    HandRange range;
    std::vector<unsigned> selections;
    // Each path pushes exactly one entry, so an entry's position keeps matching its element when
    // SetSelections reads the list.
    for (const Element& element : range.GetElements()) {
        const int roll = kind(generator);
        const unsigned possible = element.suitSelection.possibleSuitPairs;
        if (roll < emptyShare)
            selections.push_back(0);
        else if (roll % 2 == 0)
            selections.push_back(possible);
        else
            selections.push_back(bits(generator) & possible);
    }
    range.SetSelections(selections);
    return range;
}

TEST(RangeTextRoundTrip, CompressedAndPlainTextReproduceTheSelections)
{
    std::mt19937 generator(4711);
    for (int round = 0; round < 300; ++round) {
        const HandRange original = randomRange(generator);
        const HandRangeStringReader reader(&original);

        // A new range for each path, so that leftovers of an earlier one cannot hide a loss.
        HandRange fromCompressed;
        HandRangeStringManipulator(&fromCompressed).SetChecked(reader.ToSortedString());
        ASSERT_EQ(fromCompressed.GetSelections(), original.GetSelections()) << reader.ToSortedString();

        HandRange fromPlainChecked;
        HandRangeStringManipulator(&fromPlainChecked).SetChecked(reader.ToString());
        ASSERT_EQ(fromPlainChecked.GetSelections(), original.GetSelections()) << reader.ToString();

        HandRange fromPlain;
        // Set does not correct its text, so this passes only if the plain listing already writes
        // combinations the way Set needs them, with the lower suit first in pairs.
        HandRangeStringManipulator(&fromPlain).Set(reader.ToString());
        ASSERT_EQ(fromPlain.GetSelections(), original.GetSelections()) << reader.ToString();

        HandRange fromStream;
        fromStream.FromString(original.ToString());
        ASSERT_EQ(fromStream.GetSelections(), original.GetSelections());
    }
}

TEST(Manipulator, InsertAddsOrReplaces)
{
    HandRange range = rangeOf("KK");
    // With false the hands join KK, which prints as "KK+"; with true, further down, they replace
    // it.
    HandRangeStringManipulator(&range).Insert("AA,AKs", false);
    EXPECT_EQ(range.ToString(), "KK+,AKs");
    range = rangeOf("KK");
    HandRangeStringManipulator(&range).Insert("AA,AKs", true);
    EXPECT_EQ(range.ToString(), "AA,AKs");
    // Adding empty text changes nothing, whereas SetChecked with empty text, at the end, clears
    // the range.
    HandRangeStringManipulator(&range).Insert("", false);
    EXPECT_EQ(range.ToString(), "AA,AKs");
    HandRangeStringManipulator(&range).AddChecked("kk , q j");
    EXPECT_EQ(range.ToString(), "KK+,AKs,QJs,QJo");
    HandRangeStringManipulator(&range).SetChecked("");
    EXPECT_TRUE(range.IsEmpty());
}

TEST(Manipulator, PairCombinationsNeedTheLowerSuitFirst)
{
    HandRange range;
    HandRangeStringManipulator(&range).Set("AdAh");
    EXPECT_EQ(range.GetComboCount(), 1u);
    // Set replaces the earlier AdAh and finds no hand in the reversed order, hence zero and not
    // one. Correction would have turned the text into "AdAh".
    HandRangeStringManipulator(&range).Set("AhAd");
    EXPECT_EQ(range.GetComboCount(), 0u);
}

TEST(Manipulator, InsertCombosAddsSingleCombinations)
{
    HandRange range = rangeOf("QQ");
    // KdAh is accepted with the lower card first. QcQs is already part of QQ and changes nothing.
    HandRangeStringManipulator(&range).InsertCombos(
        {getBoardFromNonSeperatedString("KdAh"), getBoardFromNonSeperatedString("QcQs")});
    EXPECT_EQ(HandRangeStringReader(&range).ToString(), "QQ,AhKd");
}

// A child range kept inside its parent the way the range tree does it.
TEST(Manipulator, ClearingReachesSubRangesThroughTheCallback)
{
    // Both ways of emptying the parent have to trigger its callback, or the child would keep hands
    // that the parent no longer has.
    for (const bool throughSetChecked : {true, false}) {
        HandRange parent;
        HandRange child;
        // Returns the part of the request that the parent holds as well; a class the parent does
        // not know yields no suit pairs.
        child.SetSelectionFilter([&parent](const Element& request) {
            const Element* held = parent.Find(request.valueMask, request.suited);
            return request.suitSelection.selectedSuitPairs & (held ? held->suitSelection.selectedSuitPairs : 0u);
        });
        parent.SetChangeCallback([&child] { child.Refilter(); });
        // The parent is filled first, since the child's filter would otherwise refuse everything.
        // 72o is then refused because the parent lacks it.
        HandRangeStringManipulator(&parent).SetChecked("QQ+,AKs");
        HandRangeStringManipulator(&child).SetChecked("AA,AKs,72o");
        EXPECT_EQ(child.ToString(), "AA,AKs");
        if (throughSetChecked)
            HandRangeStringManipulator(&parent).SetChecked("");
        else
            HandRangeStringManipulator(&parent).Insert("", true);
        EXPECT_TRUE(parent.IsEmpty());
        EXPECT_TRUE(child.IsEmpty()) << child.ToString();
    }
}

TEST(Reader, RandomHandComesFromTheRange)
{
    const HandRange suited = rangeOf("AKs");
    const HandRangeStringReader reader(&suited);
    std::srand(99);
    std::set<std::string> drawn;
    // Far more draws than the four possible hands, so that each one is expected to turn up.
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(reader.GetRandomHand());
    EXPECT_EQ(drawn, (std::set<std::string>{"AdKd", "AhKh", "AsKs", "AcKc"}));

    const HandRange mixed = rangeOf("QQ,AhKd,32s");
    drawn.clear();
    for (int draw = 0; draw < 500; ++draw)
        drawn.insert(HandRangeStringReader(&mixed).GetRandomHand());
    // Six combinations of QQ, one AhKd and four of 32s make 11, so single combinations have to be
    // drawn as well as whole classes.
    EXPECT_EQ(drawn.size(), 11u);
    EXPECT_EQ(drawn.count("AhKd"), 1u);
    EXPECT_EQ(drawn.count("QdQh"), 1u);
}

// An empty range gives this literal instead of an empty string or an exception, so a caller that
// needs cards has to check for emptiness first.
TEST(Reader, RandomHandOfAnEmptyRangeIsTheFixedText)
{
    const HandRange empty;
    EXPECT_EQ(HandRangeStringReader(&empty).GetRandomHand(), "dummy, so that warning disappears");
}

TEST(Reader, CreatingReadersDoesNotReseedTheGenerator)
{
    const HandRange range = rangeOf("AA");
    // Called before std::srand, so that any seeding it does is over before the sequence under test
    // begins.
    Range::seedStandardGeneratorOnce();
    std::srand(1234);
    // The first number after the seed. Setting the same seed again must give it once more, unless
    // something in between seeds the generator or draws from it.
    const int expected = std::rand();
    std::srand(1234);
    const HandRangeStringReader reader(&range);
    HandRange writable;
    // The manipulator and the reader are created only for what their constructors might do to the
    // generator.
    HandRangeStringManipulator manipulator(&writable);
    static_cast<void>(range.ToString());
    EXPECT_EQ(std::rand(), expected);
}

} // namespace
