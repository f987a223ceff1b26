/*
 * Tests how a hand class such as AKo stores its suits and how texts, card masks and blocked cards
 * relate to that form. The expected numbers share one layout: a suit pair is bit 4 * first suit +
 * second suit, with suits in the order d, h, s, c, and the first suit belongs to the higher card.
 * Ranks are bits too, from 2 at bit 0 to A at bit 12. The suit class is 0 for offsuit, 1 for
 * suited and 2 for pairs.
 */
#include "Range/Element.h"
#include "Range/HandRange.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeTextManipulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

BoardType cards(const std::string& text)
{
    return getBoardFromNonSeperatedString(text);
}

TEST(Element, ClassFromTwoValues)
{
    const Range::Element suited('A', 'K', 1u);
    EXPECT_EQ(suited.valueMask, 0x1800u);
    // Bits 0, 5, 10 and 15 are dd, hh, ss and cc; offsuit has the other twelve, 0x7BDE. Naming a
    // class selects nothing yet.
    EXPECT_EQ(suited.suitSelection.possibleSuitPairs, 0x8421u);
    EXPECT_EQ(suited.suitSelection.selectedSuitPairs, 0u);
    EXPECT_TRUE(suited.suited);
    const Range::Element offsuit('A', 'K', 0u);
    EXPECT_EQ(offsuit.valueMask, 0x1800u);
    EXPECT_EQ(offsuit.suitSelection.possibleSuitPairs, 0x7BDEu);
    EXPECT_FALSE(offsuit.suited);
    EXPECT_TRUE(Range::Element('7', '7', 2u).IsPair());
    EXPECT_FALSE(offsuit.IsPair());
}

// One suit text and the bits it should select. Every two letters are one suit pair, so dhsc is dh
// (bit 1) and sc (bit 11), together 0x0802.
struct SuitTextCase
{
    char value1;
    char value2;
    const char* suits;
    unsigned suitClass;
    unsigned selected;
};

class ElementFromSuitText : public testing::TestWithParam<SuitTextCase>
{
};

TEST_P(ElementFromSuitText, ClassAndSelection)
{
    const SuitTextCase& c = GetParam();
    const Range::Element element(c.value1, c.value2, std::string(c.suits));
    EXPECT_EQ(element.suitSelection.suitClass, c.suitClass);
    EXPECT_EQ(element.suitSelection.selectedSuitPairs, c.selected);
    EXPECT_EQ(element.suited, c.suitClass == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementFromSuitText,
                         testing::Values(SuitTextCase{'A', 'K', "hd", 0, 0x0010},
                                         SuitTextCase{'A', 'K', "hh", 1, 0x0020},
                                         SuitTextCase{'A', 'A', "dh", 2, 0x0002},
                                         // outside the pair's possible mask; the range drops it later
                                         SuitTextCase{'A', 'A', "hd", 2, 0x0010},
                                         SuitTextCase{'Q', 'J', "dhsc", 0, 0x0802}));

TEST(Element, ClassOfOneCombination)
{
    const Range::Element kdAh(cards("KdAh"));
    EXPECT_EQ(kdAh.valueMask, 0x1800u);
    EXPECT_EQ(kdAh.suitSelection.selectedSuitPairs, 1u << 4); // hd: the ace is the heart
    EXPECT_EQ(kdAh.suitSelection.suitClass, 0u);
    // With equal ranks no card is higher, so the suits follow the d, h, s, c order: dh at bit 1,
    // since hd lies outside a pair's possible mask.
    const Range::Element adAh(cards("AdAh"));
    EXPECT_EQ(adAh.suitSelection.selectedSuitPairs, 1u << 1);
    EXPECT_EQ(adAh.suitSelection.suitClass, 2u);
    const Range::Element ksAs(cards("KsAs"));
    EXPECT_EQ(ksAs.suitSelection.selectedSuitPairs, 1u << 10);
    EXPECT_TRUE(ksAs.suited);
}

TEST(Element, CombinationMasksAgreeWithTheirElement)
{
    // Every combination of the deck maps to a class whose own combination list holds exactly it.
    for (int first = 0; first < 52; ++first)
        for (int second = first + 1; second < 52; ++second) {
            const BoardType combination = (BoardType{1} << first) | (BoardType{1} << second);
            const Range::Element element(combination);
            std::vector<BoardType> masks;
            element.GetComboMasks(masks);
            ASSERT_EQ(masks, std::vector<BoardType>{combination}) << getHandByIndex(combination);
            ASSERT_NE(element.suitSelection.selectedSuitPairs & element.suitSelection.possibleSuitPairs, 0u);
        }
}

TEST(Element, Texts)
{
    Range::Element akOffsuit('A', 'K', 0u);
    // ToString(false) writes the selection, here empty, while ToString(true) writes the class name
    // whatever is selected.
    EXPECT_EQ(akOffsuit.ToString(false), "");
    EXPECT_EQ(akOffsuit.ToString(true), "AKo");
    EXPECT_EQ(akOffsuit.ToStringWithCounts(), "");
    akOffsuit.suitSelection.SelectAll();
    EXPECT_EQ(akOffsuit.ToString(false), "AKo");
    EXPECT_EQ(akOffsuit.ToString(true), "AKo");
    EXPECT_EQ(akOffsuit.ToStringWithCounts(), "AKo (12)");
    akOffsuit.suitSelection.selectedSuitPairs = (1u << 4) | (1u << 1); // hd, dh
    // A partial selection is spelled out in bit order, dh (1) before hd (4), with the higher card
    // first.
    EXPECT_EQ(akOffsuit.ToString(false), "AdKh,AhKd");
    EXPECT_EQ(akOffsuit.ToStringWithCounts(), "AdKh (1), AhKd (1)");
    std::string text;
    akOffsuit.ToString(text, true);
    EXPECT_EQ(text, "AKo");

    // Six offsuit combinations on the bits that make up a whole pair class.
    Range::Element sevenTwo('7', '2', 0u);
    sevenTwo.suitSelection.selectedSuitPairs = 0x08CE;
    // Completeness is measured against the twelve possible offsuit bits, so these six are listed
    // one by one and not shortened to 72o.
    EXPECT_EQ(sevenTwo.ToString(), "7d2h,7d2s,7d2c,7h2s,7h2c,7s2c");

    Range::Element aces('A', 'A', 2u);
    aces.suitSelection.SelectAll();
    EXPECT_EQ(aces.ToString(), "AA");
    EXPECT_EQ(aces.ToStringWithCounts(), "AA (6)");
    EXPECT_EQ(aces.suitSelection.ToString(), "");
    EXPECT_EQ(aces.suitSelection.ToPairList(), "dhdsdchshcsc");
}

TEST(Element, ComplementAndOrder)
{
    Range::Element suited('A', 'K', 1u);
    // dd and hh are selected, so the complement is ss and cc: 0x8421 without 0x0021 is 0x8400.
    suited.suitSelection.selectedSuitPairs = 0x0021;
    EXPECT_EQ(suited.Complement().suitSelection.selectedSuitPairs, 0x8400u);
    // Suited sorts before offsuit when the ranks are equal. The order in which the constructor
    // gets the two ranks does not matter.
    EXPECT_TRUE(Range::Element('A', 'K', 1u) < Range::Element('A', 'K', 0u));
    EXPECT_FALSE(Range::Element('A', 'K', 0u) < Range::Element('A', 'K', 1u));
    EXPECT_TRUE(Range::Element('2', '2', 2u) < Range::Element('3', '2', 1u));
    EXPECT_EQ(Range::Element('A', 'K', 1u), Range::Element('K', 'A', 1u));
}

struct BlockedCase
{
    const char* element;
    const char* card;
    unsigned blocked;
};

class BlockedSuitPairs : public testing::TestWithParam<BlockedCase>
{
};

Range::Element wholeClass(const std::string& text)
{
    // Equal ranks make a pair; otherwise a third character s means suited, and anything else
    // counts as offsuit.
    const unsigned suitClass = text[0] == text[1] ? 2u : (text[2] == 's' ? 1u : 0u);
    Range::Element element(text[0], text[1], suitClass);
    element.suitSelection.SelectAll();
    return element;
}

TEST_P(BlockedSuitPairs, OfOneCard)
{
    const BlockedCase& c = GetParam();
    EXPECT_EQ(blockedSuitPairs(wholeClass(c.element), getIndexByCards(c.card)), c.blocked);
}

// Kh fixes the second suit of AKo: dh, sh and ch are bits 1, 9 and 13, or 0x2202; hh is no offsuit
// pair. In QQ either card can be the heart, so Qh blocks dh, hs and hc, or 0x00C2.
INSTANTIATE_TEST_SUITE_P(Cases, BlockedSuitPairs,
                         testing::Values(BlockedCase{"AKo", "Kh", 0x2202}, BlockedCase{"AKo", "As", 0x0B00},
                                         BlockedCase{"QQ", "Ah", 0}, BlockedCase{"QQ", "Qh", 0x00C2},
                                         BlockedCase{"AKs", "Kc", 0x8000}, BlockedCase{"32s", "3d", 0x0001}));

TEST(Element, UnblockedCombosMatchACountOverTheCombinations)
{
    // Oracle: count the class's combinations that share no card with the dead cards.
    const std::vector<std::string> classes{"AKo", "AKs", "QQ", "72o", "T9s"};
    const std::vector<std::string> deadTexts{"", "Kh", "KhAs", "QhQs", "7d2d9cTc", "AcKcQc"};
    for (const std::string& text : classes)
        for (const std::string& dead : deadTexts) {
            const Range::Element element = wholeClass(text);
            std::vector<BoardType> combinations;
            element.GetComboMasks(combinations);
            const BoardType deadMask = cards(dead);
            unsigned expected = 0;
            for (BoardType combination : combinations)
                expected += (combination & deadMask) == 0;
            // Dead cards can overlap in what they block: Kh and As block three AKo combinations
            // each, but AsKh is in both sets, so 12 - 5 = 7 remain.
            EXPECT_EQ(element.CountUnblockedCombos(cardTextToMasks(dead)), expected) << text << " " << dead;
        }
}

TEST(Conversion, SuitTextsAndMasks)
{
    EXPECT_EQ(suitPairTextToMask("dd"), 1u);
    EXPECT_EQ(suitPairTextToMask("cc"), 1u << 15);
    EXPECT_EQ(suitPairsOfText("dhhd"), 0x0012u);
    EXPECT_EQ(suitMaskToText(0x0012, false), "dhhd");
    // A full offsuit or suited mask shortens to its letter, while passing true lists the pairs.
    // The full pair mask has no letter and gives an empty text.
    EXPECT_EQ(suitMaskToText(0x7BDE, false), "o");
    EXPECT_EQ(suitMaskToText(0x8421, false), "s");
    EXPECT_EQ(suitMaskToText(0x08CE, false), "");
    EXPECT_EQ(suitMaskToText(0x8421, true), "ddhhsscc");
    EXPECT_EQ(selectionSuitText(0x8421, 0x8421, 1), "s");
    EXPECT_EQ(selectionSuitText(0x0000, 0x8421, 1), "");
    EXPECT_EQ(valueMaskToText(0x1800), "AK");
    EXPECT_EQ(valueMaskToText(0x0001), "22");
    EXPECT_EQ(valueCharToMask('2'), 1u);
    EXPECT_EQ(valueCharToMask('A'), 4096u);
    EXPECT_EQ(suitClassFromChar('p'), 2u);
    EXPECT_EQ(possibleSuitPairs(0), 0x7BDEu);
    // Repeated ranks share a bit: two aces and a five give 0x1000 | 0x0008.
    EXPECT_EQ(cardMaskValues(cards("AhAd5c")), 0x1008u);
    EXPECT_EQ(comboSuitClass(cards("5h5c")), 2u);
    EXPECT_EQ(comboSuitClass(cards("5h6h")), 0u);
}

TEST(Conversion, CardTextToMasks)
{
    EXPECT_EQ(cardTextToMasks("AhKd"), (std::vector<BoardType>{getIndexByCards("Ah"), getIndexByCards("Kd")}));
    EXPECT_TRUE(cardTextToMasks("").empty());

    Range::HandRange queens;
    HandRangeStringManipulator(&queens).Set("QsQc");
    // A range adds the cards common to all its combinations, so a single combination adds both.
    // Comparing vectors also fixes the order: text cards first, then range cards.
    EXPECT_EQ(cardTextToMasks("AhKd", &queens), (std::vector<BoardType>{getIndexByCards("Ah"), getIndexByCards("Kd"),
                                                                        getIndexByCards("Qs"), getIndexByCards("Qc")}));
    EXPECT_EQ(cardTextToMask("", &queens), cards("QsQc"));

    Range::HandRange twoCombos; // share only the ace of hearts
    HandRangeStringManipulator(&twoCombos).Set("AhKd,AhQc");
    EXPECT_EQ(cardTextToMasks("", &twoCombos), std::vector<BoardType>{getIndexByCards("Ah")});
    const Range::HandRange empty;
    EXPECT_TRUE(cardTextToMasks("", &empty).empty());

    // Half a card and lower-case ranks throw; they are not skipped.
    EXPECT_THROW(cardTextToMasks("AhK"), std::runtime_error);
    EXPECT_THROW(cardTextToMask("ahkd"), std::runtime_error);
}

} // namespace
