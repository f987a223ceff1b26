// The shared strict layer of the XML readers: what the conforming reader refuses before rapidxml sees a text, and
// the texts writers may put into a document.

#include "common/XmlStrictReading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Gate
{
    // Ends up in the test's name, so it must be unique in the list and a valid identifier part.
    const char* name;
    std::string text;
    const char* error; // empty: the text parses
};

class XmlWellFormedGate : public ::testing::TestWithParam<Gate>
{
};

TEST_P(XmlWellFormedGate, DecidesBeforeTheTreeIsBuilt)
{
    // rapidxml nodes point into the parsed text instead of copying it, so source is declared first
    // and outlives document.
    XmlReading::SourceText source(GetParam().text);
    XmlReading::Document document;
    // parse returns its refusal as text, empty on success, so one comparison pins the outcome, the
    // wording and the place.
    EXPECT_EQ(source.parse(document), GetParam().error);
}

// Columns count from 1. A syntax error gives the place where the reader stood when it gave up, not
// where the fault began: in DoubledAttribute, column 16 is the closing bracket of the tag. Bytes
// that are no UTF-8 are placed at the first bad byte, column 4 after a three-character tag.
// AboveUnicode encodes 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    XmlReading, XmlWellFormedGate,
    ::testing::Values(
        Gate{"Plain", "<a x=\"1\"><b>v</b><!-- c --><?p i?></a>", ""},
        Gate{"DeclarationInUtf8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a/>", ""},
        Gate{"ByteOrderMark", "\xEF\xBB\xBF<a/>", ""}, Gate{"CharacterReferences", "<a>&#65;&#x10000;&lt;</a>", ""},
        Gate{"NoRoot", "<!-- only -->\n", "The XML holds no root element."},
        Gate{"CutInsideAnElement", "<a><b>", "Malformed XML at line 1, column 7: the text ends inside an element."},
        Gate{"UndefinedEntity", "<a>&b;</a>", "Malformed XML at line 1, column 6: Entity 'b' not declared."},
        Gate{"NulReference", "<a>&#0;</a>", "Malformed XML at line 1, column 7: Invalid character reference."},
        Gate{"DoubledAttribute", "<a x=\"1\" x=\"2\"/>",
             "Malformed XML at line 1, column 16: Attribute 'x' redefined."},
        Gate{"SecondRoot", "<a/><a/>", "Malformed XML at line 1, column 8: Extra content at end of document."},
        Gate{"Overlong", "<a>\xC0\xAF</a>", "The XML holds bytes that are no UTF-8 text at line 1, column 4."},
        Gate{"CutCharacter", "<a>\xE2\x82</a>", "The XML holds bytes that are no UTF-8 text at line 1, column 4."},
        Gate{"AboveUnicode", "<a>\xF4\x90\x80\x80</a>",
             "The XML holds bytes that are no UTF-8 text at line 1, column 4."},
        Gate{"DocumentType", "<!DOCTYPE a>\n<a/>",
             "The XML holds a document type declaration at line 1, column 12, which Velmarquint's files never hold."},
        Gate{"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
             "The XML declares the encoding \"ISO-8859-1\" at line 1, column 43, but Velmarquint's files are in "
             "UTF-8."}),
    [](const ::testing::TestParamInfo<Gate>& info) { return info.param.name; });

struct Value
{
    const char* name;
    std::string element;
    std::string text; // the value read, or the refusal with its place
};

class XmlValueText : public ::testing::TestWithParam<Value>
{
};

// A value is its text however the markup writes it: CDATA sections are text, blanks around them too.
TEST_P(XmlValueText, ReadsAsTheTextItStandsFor)
{
    XmlReading::SourceText source(GetParam().element);
    XmlReading::Document document;
    // The markup itself must be well-formed, so a refusal further down comes from textOf; going on
    // after a failed parse could dereference a missing root.
    ASSERT_EQ(source.parse(document), "");
    try {
        EXPECT_EQ(XmlReading::textOf(*XmlReading::firstChildElement(document)), GetParam().text);
    } catch (const XmlReading::MarkupError& refused) {
        // A refused element carries its message in the same field as a value, so a row expecting a
        // value fails here if textOf throws, and a row expecting a refusal fails above if it does
        // not.
        EXPECT_EQ(source.told(refused, false), GetParam().text);
    }
}

// Entities are decoded outside a section and kept literally inside one: EntitiesBesideASection
// turns the first reference into a single character but leaves the same four characters in the
// section alone. In CommentInside the tag takes columns 1 to 3 and the letter column 4, so the
// comment is told at column 5.
INSTANTIATE_TEST_SUITE_P(
    XmlReading, XmlValueText,
    ::testing::Values(Value{"Plain", "<v>4.5</v>", "4.5"}, Value{"Section", "<v><![CDATA[4.5]]></v>", "4.5"},
                      Value{"EmptySection", "<v><![CDATA[]]></v>", ""},
                      Value{"TextAndSections", "<v>a<![CDATA[<b>]]>c<![CDATA[&amp;]]></v>", "a<b>c&amp;"},
                      Value{"BlanksAroundASection", "<v> <![CDATA[x]]>\n\t</v>", " x\n\t"},
                      Value{"BlanksBetweenSections", "<v><![CDATA[a]]> \n <![CDATA[b]]></v>", "a \n b"},
                      Value{"EntitiesBesideASection", "<v>&lt;<![CDATA[&lt;]]>&#9;</v>", "<&lt;\t"},
                      Value{"SectionAfterALineBreak", "<v>\n<![CDATA[x]]></v>", "\nx"},
                      Value{"CommentInside", "<v>a<!--c-->b</v>",
                            "Markup where \"v\" holds only text at line 1, column 5."},
                      Value{"InstructionInside", "<v>\n<?p?><![CDATA[x]]></v>",
                            "Markup where \"v\" holds only text at line 2, column 1."}),
    [](const ::testing::TestParamInfo<Value>& info) { return info.param.name; });

// The text nests four levels, so limit 4 passes. With limit 2 the first element too deep is c; its
// tag opens at column 4 of the second line and the place told is its name, column 5.
TEST(XmlReading, NestingTooDeepIsToldWithThePlaceOfTheFirstElementTooDeep)
{
    XmlReading::SourceText source("<a>\n<b><c><d></d></c></b></a>");
    EXPECT_EQ(source.nestingError(4), "");
    EXPECT_EQ(source.nestingError(2), "The XML is nested too deeply at line 2, column 5.");
}

TEST(XmlText, WritersReplaceWhatXmlCannotHold)
{
    EXPECT_TRUE(XmlReading::isXmlText("caf\xC3\xA9 \t\r\n\xF0\x9F\x83\x8F"));
    EXPECT_EQ(XmlReading::xmlTextOf("caf\xC3\xA9"), "caf\xC3\xA9");
    // Ill-formed bytes are replaced one by one, so the three bytes of an encoded surrogate give
    // three replacement characters; U+FFFF is well-formed UTF-8 but no XML character and gives
    // one. The first text needs its explicit length to keep the NUL, and its expected literal is
    // split because the b would otherwise be read as part of the hex escape.
    const std::pair<std::string, std::string> replaced[] = {
        {std::string("a\0b", 3), "a\xEF\xBF\xBD"
                                 "b"},
        {"a\x01", "a\xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEF\xBF\xBF", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},
    };
    for (const auto& [text, held] : replaced) {
        EXPECT_FALSE(XmlReading::isXmlText(text)) << text;
        EXPECT_EQ(XmlReading::xmlTextOf(text), held) << text;
        // The replacement must itself be acceptable, or a writer would still put out text that the
        // reader refuses.
        EXPECT_TRUE(XmlReading::isXmlText(XmlReading::xmlTextOf(text))) << text;
    }
}

} // namespace
