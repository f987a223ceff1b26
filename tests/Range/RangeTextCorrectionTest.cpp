/*
 * Checks how typed hand range text is corrected into canonical tokens, which tokens are reported
 * as left out, how corrected text expands into single classes and combinations, and how many
 * combinations a range then holds. Table-driven suites compare one input with a literal answer.
 * The random test has no fixed answers, so it chains the stages and checks properties instead:
 * correction is stable, expansion yields only plain tokens, and a range survives being printed and
 * read back. A last test feeds very long text.
 */
#include "Range/HandRange.h"
#include "Range/text/RangeTextCorrection.h"
#include "Range/text/RangeTextExpansion.h"
#include "Range/text/RangeTextManipulator.h"

#include "TextCase.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/split.hpp>

#include <random>
#include <string>
#include <vector>

namespace {

using Range::HandRange;

class Correction : public testing::TestWithParam<TextCase>
{
};

TEST_P(Correction, Corrects)
{
    std::string text = GetParam().input;
    // Correction rewrites its argument in place, hence the local copy of the input.
    correctRangeString(text);
    EXPECT_EQ(text, GetParam().expected);
}

// Sorting happens only when a token needed fixing. "AKs,KK" keeps its order and so does the same
// list with stray blanks, but "AKs,,KK" has an empty token and becomes "KK,AKs". Likewise the
// lower-case a in "ahKd,QQ,..." reorders the whole list, with pairs in front and single
// combinations at the end.
INSTANTIATE_TEST_SUITE_P(
    Examples, Correction,
    testing::Values(TextCase{"", ""}, TextCase{"aks , 22 - 55", "22-55,AKs"}, TextCase{"AKs,,KK", "KK,AKs"},
                    TextCase{"AKs,KK", "AKs,KK"}, TextCase{" AKs,\tKK\n", "AKs,KK"}, TextCase{"55-22", "22-55"},
                    TextCase{"A5s-A2s", "A2s-A5s"}, TextCase{"A5s-A5s", "A5s"}, TextCase{"a2S-A5s", "A2s-A5s"},
                    TextCase{"2as-5As", "A2s-A5s"}, TextCase{"A2-A5", "A2s-A5s,A2o-A5o"},
                    TextCase{"A5-A2", "A2s-A5s,A2o-A5o"}, TextCase{"A9+", "A9s+,A9o+"}, TextCase{"9a+", "A9s+,A9o+"},
                    TextCase{"a9S+", "A9s+"}, TextCase{"9As+", "A9s+"}, TextCase{"77+", "77+"}, TextCase{"ka", "AK"},
                    TextCase{"KAs", "AKs"}, TextCase{"t9O", "T9o"}, TextCase{"KdAh", "AhKd"}, TextCase{"AhAd", "AdAh"},
                    TextCase{"AcAs", "AsAc"}, TextCase{"xhKD", "KdXh"}, TextCase{"XxXx", "XxXx"},
                    TextCase{"AhKd,QQ,22-44,A9s+,KQo,AK", "AhKd,QQ,22-44,A9s+,KQo,AK"},
                    TextCase{"ahKd,QQ,22-44,A9s+,KQo,AK", "QQ,22-44,AK,A9s+,KQo,AhKd"},
                    TextCase{"kQo,AKo,AKs,T9s,99", "99,AKs,AKo,KQo,T9s"}));

// A span needs ends of the same kind: "A2s-A5o" mixes suited with offsuit, "A2s-K5s" changes the
// high card and "AA-AK" joins a pair to a non-pair. A bad token takes nothing else with it, so
// "QQ,zz,JJ" keeps both pairs.
INSTANTIATE_TEST_SUITE_P(Removed, Correction,
                         testing::Values(TextCase{"A2s-A5o", ""}, TextCase{"A2s-K5s", ""}, TextCase{"22-A5", ""},
                                         TextCase{"22s-55s", ""}, TextCase{"AA-AK", ""}, TextCase{"A2s-AAs", ""},
                                         TextCase{"22s+", ""}, TextCase{"AAs", ""}, TextCase{"A", ""},
                                         TextCase{"AKsAKsAK", ""}, TextCase{"Group", ""}, TextCase{"AX", ""},
                                         TextCase{"Ah+d", ""}, TextCase{"A2-A5-A7", ""}, TextCase{"A2s-5", ""},
                                         TextCase{"AhKz", ""}, TextCase{"1d2d", ""}, TextCase{",,,", ""},
                                         TextCase{"AK-", ""}, TextCase{"QQ,zz,JJ", "QQ,JJ"}));

// An empty dropped field means that no token was reported, not that the text stayed the same: the
// gap in "AKs,,KK" disappears without a report.
struct DropCase
{
    const char* input;
    const char* corrected;
    // Each left-out token followed by its reason: "c" no cards, "s" broken span, "f" no hand form; ";" between.
    const char* dropped;
};

// GoogleTest prints parameters through this operator; without it a failing case would show up as
// raw bytes. The input alone identifies the case.
std::ostream& operator<<(std::ostream& stream, const DropCase& c)
{
    return stream << '"' << c.input << '"';
}

std::string droppedText(const std::vector<DroppedRangeToken>& dropped)
{
    std::string text;
    for (const DroppedRangeToken& token : dropped) {
        // The last branch takes whatever is neither of the first two reasons, so a reason added to
        // the enumeration would also print as 'f' until it gets its own letter.
        const char reason = token.reason == DroppedRangeToken::Reason::NotCards     ? 'c'
                            : token.reason == DroppedRangeToken::Reason::BrokenSpan ? 's'
                                                                                    : 'f';
        text += (text.empty() ? "" : ";") + token.token + ' ' + reason;
    }
    return text;
}

class CorrectionReport : public testing::TestWithParam<DropCase>
{
};

TEST_P(CorrectionReport, NamesEveryTokenLeftOutAndCorrectsAsBefore)
{
    std::string text = GetParam().input;
    // This call also corrects text, so the comparison of text has to follow it.
    EXPECT_EQ(droppedText(correctRangeStringReporting(text)), GetParam().dropped);
    EXPECT_EQ(text, GetParam().corrected);
    // Starts again from the raw input, because text is already corrected and would only show that
    // a second correction changes nothing.
    std::string plain = GetParam().input;
    correctRangeString(plain);
    EXPECT_EQ(plain, text);
}

// Tokens are reported without their blanks but in the typed case: "a k x" comes back as "akx".
// That one is 'f' and not 'c' because x is readable as a suit wildcard, while the Z in "ZZ+" is no
// card at all.
INSTANTIATE_TEST_SUITE_P(
    Tokens, CorrectionReport,
    testing::Values(DropCase{"AKx", "", "AKx f"}, DropCase{"ZZ+", "", "ZZ+ c"},
                    DropCase{"AKx,QQ,ZZ+", "QQ", "AKx f;ZZ+ c"}, DropCase{"a k x , q q", "QQ", "akx f"},
                    DropCase{"AAs,22s+,A", "", "AAs f;22s+ f;A f"}, DropCase{"1d2d,AhKz", "", "1d2d c;AhKz c"},
                    DropCase{"Group", "", "Group c"}, DropCase{"A2s-A5o,22-A5", "", "A2s-A5o s;22-A5 s"},
                    DropCase{"2as-5Ks", "", "2as-5Ks s"}, DropCase{"A2s-5,KK", "KK", "A2s-5 s"},
                    DropCase{"AKs,,KK", "KK,AKs", ""}, DropCase{"A9+", "A9s+,A9o+", ""},
                    DropCase{"A5-A2", "A2s-A5s,A2o-A5o", ""}, DropCase{"aks , 22 - 55", "22-55,AKs", ""},
                    DropCase{"xhKD", "KdXh", ""}, DropCase{"", "", ""}));

class Expansion : public testing::TestWithParam<TextCase>
{
};

TEST_P(Expansion, Expands)
{
    EXPECT_EQ(expandRangeString(GetParam().input), GetParam().expected);
}

// A plus stops at the highest class of its kind: "A9s+" runs the kicker from 9 up to K, giving
// five tokens, and "AA+" is just "AA". Wildcards are expanded literally, so "AxAd" includes the
// impossible "AdAd". Results put the higher card first, which turns the ace of "KdXh" into "AhKd".
// "AK" is not split into suited and offsuit.
INSTANTIATE_TEST_SUITE_P(
    Examples, Expansion,
    testing::Values(TextCase{"", ""}, TextCase{"22-44,A9s+,AhKd", "AhKd,22,33,44,A9s,ATs,AJs,AQs,AKs"},
                    TextCase{"AxAd", "AdAd,AdAh,AdAc,AdAs"}, TextCase{"AA+", "AA"}, TextCase{"AKs+", "AKs"},
                    TextCase{"QQ+", "QQ,KK,AA"}, TextCase{"A2o-A4o", "A2o,A3o,A4o"}, TextCase{"22-22", "22"},
                    TextCase{"KdXh", "Kd2h,Kd3h,Kd4h,Kd5h,Kd6h,Kd7h,Kd8h,Kd9h,KdTh,KdJh,KdQh,KdKh,AhKd"},
                    TextCase{"AK,KQs,76o", "AK,KQs,76o"}));

// The name can be shared with the fixture above, since the parameterized tests run under the
// prefixed suite name Examples/Expansion.
TEST(Expansion, WildcardOfEverything)
{
    const std::string expanded = expandRangeString("XxXx");
    std::vector<std::string> tokens;
    boost::algorithm::split(tokens, expanded, [](char c) { return c == ','; });
    // 52 × 52 = 2704 ordered card pairs: expansion keeps both orders and a card paired with
    // itself. The range below merges the orders and drops the doubles, leaving 52 × 51 / 2 = 1326.
    EXPECT_EQ(tokens.size(), 2704u);
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked("XxXx");
    EXPECT_EQ(range.GetComboCount(), 1326u);
}

struct CountCase
{
    const char* text;
    unsigned combinations;
};

class CheckedCounts : public testing::TestWithParam<CountCase>
{
};

// Counts worked out by hand: pairs 6, suited 4, offsuit 12 combinations.
TEST_P(CheckedCounts, SelectsTheCombinationsTheTextStandsFor)
{
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked(GetParam().text);
    // CountCase has no stream operator, so the text is added to the failure message by hand.
    EXPECT_EQ(range.GetComboCount(), GetParam().combinations) << GetParam().text;
}

// "A9+" covers five kickers, 9 to K, at 16 combinations each, which makes 80. "AhXx" pairs one
// card with the 51 others, and "AxAx" shrinks from 16 suit pairs to 6 real ones. "AhKd,KdAh,ahkd"
// names one hand three times and counts once.
INSTANTIATE_TEST_SUITE_P(Texts, CheckedCounts,
                         testing::Values(CountCase{"A9+", 80}, CountCase{"22+", 78}, CountCase{"22-55,aks", 28},
                                         CountCase{"AK", 16}, CountCase{"AxKx", 16}, CountCase{"AhXx", 51},
                                         CountCase{"AxAx", 6}, CountCase{"AhAh", 0}, CountCase{"Xx2d", 51},
                                         CountCase{"AhKd,KdAh,ahkd", 1}, CountCase{"A2-A5", 64},
                                         CountCase{"nonsense", 0}, CountCase{"QQ+,AKs+", 22}));

// Random typing: mostly range characters, some arbitrary bytes.
std::string randomText(std::mt19937& generator)
{
    static const std::string alphabet = "AKQJT98765432akqjtXxdhscoSOpP+-,, \t";
    std::uniform_int_distribution<int> length(0, 30);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    // Drawn as int because the standard does not allow char as the distribution's type. Values
    // above 127 turn negative where char is signed, so the parser also meets characters that are
    // no valid argument for functions such as std::toupper.
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text;
    for (int i = length(generator); i > 0; --i)
        text += percent(generator) < 95 ? alphabet[pick(generator)] : static_cast<char>(anyByte(generator));
    return text;
}

// Accepts what expansion may produce: a class of two values, the same with s or o, or two full
// cards. Spans, pluses and wildcards fail.
bool isPlainToken(const std::string& token)
{
    static const std::string values = "AKQJT98765432";
    static const std::string suits = "dhsc";
    const auto value = [](char c) { return values.find(c) != std::string::npos; };
    const auto suit = [](char c) { return suits.find(c) != std::string::npos; };
    // Relies on values running from high to low: a smaller index is a higher card. A character not
    // in the list would give npos, so the callers test value() first.
    const auto notLower = [](char a, char b) { return values.find(a) <= values.find(b); };
    switch (token.size()) {
    case 2:
        return value(token[0]) && value(token[1]) && notLower(token[0], token[1]);
    case 3:
        // A pair cannot be suited or offsuit, so equal values are refused here though the
        // two-character form allows them.
        return value(token[0]) && value(token[1]) && token[0] != token[1] && notLower(token[0], token[1]) &&
               (token[2] == 's' || token[2] == 'o');
    case 4:
        // Suits are not compared, because a wildcard can expand to the same card twice.
        return value(token[0]) && suit(token[1]) && value(token[2]) && suit(token[3]) && notLower(token[0], token[2]);
    default:
        return false;
    }
}

TEST(RangeTextFuzz, CorrectionAndExpansionNeverFailOnRandomText)
{
    // The fixed seed repeats the same texts on each run, but the standard leaves the
    // distributions' algorithm open, so another standard library may produce different ones.
    std::mt19937 generator(20261214);
    for (int round = 0; round < 4000; ++round) {
        const std::string typed = randomText(generator);
        std::string corrected = typed;
        correctRangeString(corrected);

        std::string again = corrected;
        correctRangeString(again);
        ASSERT_EQ(again, corrected) << "correction is not idempotent for \"" << typed << "\"";

        const std::string expanded = expandRangeString(corrected);
        // Splitting an empty string gives one empty token, which isPlainToken would reject.
        if (!expanded.empty()) {
            std::vector<std::string> tokens;
            boost::algorithm::split(tokens, expanded, [](char c) { return c == ','; });
            for (const std::string& token : tokens)
                ASSERT_TRUE(isPlainToken(token)) << '"' << token << "\" from \"" << typed << '"';
        }

        HandRange range;
        // Takes the raw text, not the corrected one, so the range's own correction is exercised
        // too.
        HandRangeStringManipulator(&range).SetChecked(typed);
        ASSERT_LE(range.GetComboCount(), 1326u);
        HandRange again2;
        // Printing and reading back must lose nothing, whatever was typed.
        HandRangeStringManipulator(&again2).SetChecked(range.ToString());
        ASSERT_EQ(again2.GetSelections(), range.GetSelections()) << '"' << typed << '"';
    }
}

// Pasted text may be long: many bad tokens and repeated wildcards must not make the work explode.
TEST(RangeTextFuzz, LongPastedText)
{
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "zz,";
    // Expanding each XxXx separately would make 2000 × 2704 = 5,408,000 tokens, though the first
    // one already fills the range.
    for (int i = 0; i < 2000; ++i)
        text += "XxXx,Ax2x,";
    text += "AA";
    HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    EXPECT_EQ(range.GetComboCount(), 1326u);
}

} // namespace
