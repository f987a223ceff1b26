/*
 * Checks the verdict of XmlNestingGuard on raw XML text: whether its elements nest more deeply
 * than a given limit. Each row carries a text, a limit and the expected answer, and one test runs
 * them all; the long rows repeat a small piece many times.
 */
#include "common/XmlNestingGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct NestingCase
{
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::size_t limit;
    // Strictly deeper: two nested elements are not deeper than limit 2, but are deeper than limit
    // 1.
    bool deeper;
};

class XmlNestingGuardTest : public ::testing::TestWithParam<NestingCase>
{
};

TEST_P(XmlNestingGuardTest, CountsLevelsAsTheParserRecurses)
{
    EXPECT_EQ(XmlNestingGuard::isNestedDeeperThan(GetParam().text.c_str(), GetParam().limit), GetParam().deeper);
}

// Each decoy piece opens one level, so 2000 of them must exceed defaultLimit; raising it to 2000
// or more would fail those rows. TextBeforeTheRoot and BrokenTagFirst hold as many openings, so
// false there shows that the walk stopped early.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlNestingGuardTest,
    ::testing::Values(
        NestingCase{"AtTheLimit", "<a><b>x</b></a>", 2, false}, NestingCase{"OneBeyond", "<a><b>x</b></a>", 1, true},
        // An empty-element tag adds no recursion.
        NestingCase{"EmptyElementTag", "<a><b/></a>", 1, false},
        NestingCase{"ClosedLevelsDoNotCount", "<a><b></b><c></c></a>", 2, false},
        NestingCase{"ByteOrderMark", "\xEF\xBB\xBF<a><b></b></a>", 1, true},
        NestingCase{"UnclosedOpeningTags", repeated("<a>", 100000), XmlNestingGuard::defaultLimit, true},
        // What the parser would stop at first ends the walk: it never reaches the depth behind it.
        NestingCase{"TextBeforeTheRoot", "x" + repeated("<a>", 2000), XmlNestingGuard::defaultLimit, false},
        NestingCase{"BrokenTagFirst", "<a><>" + repeated("<a>", 2000), XmlNestingGuard::defaultLimit, false},
        // Decoys that a count of '<' and '/' would take for closing tags.
        NestingCase{"ClosingTagInAttribute", repeated("<f n=\"/></a>\">", 2000), XmlNestingGuard::defaultLimit, true},
        NestingCase{"QuoteInOtherQuotes", repeated("<f n='\"'>", 2000), XmlNestingGuard::defaultLimit, true},
        NestingCase{"CommentInstructionAndCData", repeated("<f><!-- </f> --><?pi </f> ?><![CDATA[</f>]]>", 2000),
                    XmlNestingGuard::defaultLimit, true},
        NestingCase{"DoctypeWithBrackets", repeated("<f><!DOCTYPE d [ <!ENTITY e '>'> ]>", 2000),
                    XmlNestingGuard::defaultLimit, true}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

} // namespace
