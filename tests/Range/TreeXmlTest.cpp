/*
 * Checks the XML form of a range tree in both directions: the exact bytes written, the tree that a
 * document reads into, and the message and place with which a bad document is refused. Trees are
 * built through the Add calls or from records, passed through CreateMemento, RestoreFromMemento or
 * InsertFromMemento, and compared as text from the helpers. With wholeTreeId a restore replaces
 * the whole tree, with a node id just that node and its subtree. The refusal tests also compare
 * the tree before and after, because a failed read must change nothing.
 */
#include "TreeTestSupport.h"

#include "Range/tree/TreeXml.h"

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

using namespace Range;
using namespace TreeTest;

namespace {

// Binary mode keeps the line endings as stored, which the byte comparisons need. VQ_TEST_DATA has
// to name the test data directory at compile time. A file that does not open fails the expectation
// and yields an empty string, so the test runs on and fails in its comparison too.
std::string readFixture(const std::string& name)
{
    std::ifstream file(std::string(VQ_TEST_DATA) + "/trees/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Folder Mine (0) with Opens (1); Full Range (2) with the block group Value (3, pair 0) and the overwrite group
// "Bluff & <semi>" (4, pair 1).
void buildSmallTree(Tree& tree)
{
    // The order of these calls fixes the ids 0 to 4 that the later calls and the expected text
    // use.
    tree.AddFolder(topLevelParentId, "Mine", appendPosition);
    tree.AddRange(0, "Opens", false, RangeColor(), appendPosition);
    tree.AddRange(topLevelParentId, "Full Range", false, RangeColor(), appendPosition);
    tree.AddExclusiveRange(2, "Value", insertModeBlock, true, RangeColor(), appendPosition);
    tree.AddExclusiveRange(2, "Bluff & <semi>", insertModeOverwrite, true, RangeColor(), appendPosition);
    setText(tree.GetRange(1), "AA,KK");
    // The parent gets its hands before its groups 3 and 4, because a sub-range can hold only what
    // its parent holds; set the other way round, the groups would lose theirs.
    setText(tree.GetRange(2), "AA,KK,QQ,AKs");
    setText(tree.GetRange(3), "AA,KK");
    setText(tree.GetRange(4), "AKs");
}

// Both groups were added with a default RangeColor, yet they show p0 and p1: the tree itself hands
// out the palette pairs, in the order of adding.
const char* const smallTreeById = "0 Mine:folder; 1 Opens:sub:-:KK+ <0; 2 Full Range:sub:-:QQ+,AKs; "
                                  "3 Value:block:p0:KK+ <2; 4 Bluff & <semi>:overwrite:p1:AKs <2";

} // namespace

TEST(TreeXml, WholeTreeMatchesTheHandWrittenDocument)
{
    Tree tree;
    buildSmallTree(tree);
    // Stops here if the builder went wrong, so that a difference in the document below can only
    // come from the writing.
    ASSERT_EQ(describeById(tree), smallTreeById);
    EXPECT_EQ(tree.CreateMemento(wholeTreeId), readFixture("small_tree.vqt"));
}

// Equal bytes after reading and writing show more than the equal description does: attribute
// order, indentation and line ends are kept as well.
TEST(TreeXml, HandWrittenDocumentReadsBackAndWritesTheSameBytes)
{
    const std::string document = readFixture("small_tree.vqt");
    Tree tree;
    tree.RestoreFromMemento(document, wholeTreeId);
    EXPECT_EQ(describeById(tree), smallTreeById);
    EXPECT_EQ(tree.CreateMemento(wholeTreeId), document);
}

TEST(TreeXml, NodeMementoHoldsTheNodeWithItsSubtree)
{
    Tree tree;
    buildSmallTree(tree);
    // Opens lies in the folder Mine, but the memento of node 1 leaves the folder out and puts the
    // range directly under the root. Flags that are false are still written, while the colour
    // attributes are left out when no colour is used.
    EXPECT_EQ(tree.CreateMemento(1), "<VelmarquintTree version=\"1.20204997\">\n"
                                     "\t<range name=\"Opens\" text=\"KK+\" usesColor=\"false\" exclusive=\"false\"/>\n"
                                     "</VelmarquintTree>\n\n");
    Tree empty;
    // A tree without nodes still gives a root, as an empty-element tag, so even this memento is a
    // document with one root element.
    EXPECT_EQ(empty.CreateMemento(wholeTreeId), "<VelmarquintTree version=\"1.20204997\"/>\n\n");
}

// Both kinds of quote, "&" and "<" stand in the names, one name holding both quotes at once.
// Comparing the trees and not the document leaves the spelling of the escapes open.
TEST(TreeXml, NamesWithQuotesAndMarkupRoundTrip)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "say \"hi\" & it's <ok>", appendPosition);
    tree.AddRange(0, "it's", false, RangeColor(), appendPosition);
    tree.AddRange(0, "\"quoted\"", false, RangeColor(), appendPosition);
    Tree copy;
    copy.RestoreFromMemento(tree.CreateMemento(wholeTreeId), wholeTreeId);
    EXPECT_EQ(describeById(copy), describeById(tree));
}

// One row of the reader table: a document that must read, with the tree it must give.
struct ReaderCase
{
    // Becomes part of the test's name in GoogleTest, so it has to be unique in the table and made
    // of letters and digits.
    const char* name;
    const char* document;
    const char* expected; // describeById of the tree read
};

class TreeXmlReader : public ::testing::TestWithParam<ReaderCase>
{
};

// The folder "replaced" is there to disappear: no expected text has it, so a restore that added to
// the old nodes would fail every row, even the one with an empty root.
TEST_P(TreeXmlReader, ReadsTheDocumentAsExpected)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "replaced", appendPosition);
    tree.RestoreFromMemento(GetParam().document, wholeTreeId);
    EXPECT_EQ(describeById(tree), GetParam().expected);
    expectTreeInvariants(tree);
}

// The first rows fix what a missing attribute means. Without "exclusive" a range directly under
// another range is an overwrite group, and elsewhere a plain range; an exclusive range without
// "insertMode" overwrites. Reading also applies the tree's own rules: in
// LaterBlockSiblingIsFilteredByEarlierOnes b asks for AA,KK, but a already holds AA and b is a
// block group, so b keeps KK.
const ReaderCase readerCases[] = {
    {"RangeWithoutExclusiveAtTopLevelIsPlain", R"(<T><range name="r" text="AA"/></T>)", "0 r:sub:-:AA"},
    {"RangeWithoutExclusiveUnderFolderIsPlain", R"(<T><folder name="f"><range name="r" text="AA"/></folder></T>)",
     "0 f:folder; 1 r:sub:-:AA <0"},
    {"RangeWithoutExclusiveUnderRangeOverwrites",
     R"(<T><range name="p" text="AA,KK"><range name="c" text="AA"/></range></T>)",
     "0 p:sub:-:KK+; 1 c:overwrite:-:AA <0"},
    {"InsertModes",
     R"(<T><range name="p" text="AA"><range name="a" exclusive="true" insertMode="block"/>)"
     R"(<range name="b" exclusive="true" insertMode="overwrite"/><range name="d" exclusive="true"/></range></T>)",
     "0 p:sub:-:AA; 1 a:block:-: <0; 2 b:overwrite:-: <0; 3 d:overwrite:-: <0"},
    {"ExclusiveFalseIsAPlainSubRange",
     R"(<T><range name="p" text="AA"><range name="c" exclusive="false" text="AA"/></range></T>)",
     "0 p:sub:-:AA; 1 c:sub:-:AA <0"},
    {"NoColour", R"(<T><range name="r" usesColor="false"/></T>)", "0 r:sub:-:"},
    {"PaletteColour", R"(<T><range name="r" usesColor="true" colorFrom="252,112,91" colorTo="232,112,101"/></T>)",
     "0 r:sub:p0:"},
    {"ColourBounds", R"(<T><range name="r" usesColor="true" colorFrom="0,255,007" colorTo="10,20,30"/></T>)",
     "0 r:sub:0,255,7/10,20,30:"},
    {"CorrectedRangeTextReads", R"(<T><range name="r" text="kk+, aks"/></T>)", "0 r:sub:-:KK+,AKs"},
    {"RootNameDeclarationCommentsAndInstructionsDoNotMatter",
     R"(<?xml version="1.0" encoding="UTF-8"?><!-- saved --><Other version="9"><range name="r" text="kk+"/>)"
     R"(<!-- x --><?editor note?></Other><!-- end -->)",
     "0 r:sub:-:KK+"},
    {"ByteOrderMark", "\xEF\xBB\xBF<VelmarquintTree><folder name=\"f\"/></VelmarquintTree>", "0 f:folder"},
    {"EntitiesAreTranslated", R"(<T><folder name="a&amp;b &lt;c&gt; &#65;&quot;"/></T>)", "0 a&b <c> A\":folder"},
    {"LaterBlockSiblingIsFilteredByEarlierOnes",
     R"(<T><range name="p" text="AA,KK"><range name="a" exclusive="true" insertMode="block" text="AA"/>)"
     R"(<range name="b" exclusive="true" insertMode="block" text="AA,KK"/></range></T>)",
     "0 p:sub:-:KK+; 1 a:block:-:AA <0; 2 b:block:-:KK <0"},
    {"EmptyRoot", "<VelmarquintTree version=\"1.20204997\"/>", ""},
    // A folder holds no hands: the ranges in it answer to nobody above it.
    {"RangeInAFolderUnderARangeIsFree",
     R"(<T><range name="p" text="AA"><folder name="f"><range name="r" text="KK"/></folder></range></T>)",
     "0 p:sub:-:AA; 1 f:folder <0; 2 r:sub:-:KK <1"},
};

// Takes the row's name in place of an index, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(RangeTree, TreeXmlReader, ::testing::ValuesIn(readerCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// One row of the refusal table: a document that must not read, with the message it must give.
struct BadDocument
{
    const char* name;
    // A std::string, since two rows hold NUL bytes and give their length: "<T><ra", the NUL,
    // "nge/>" and "</T>" make 6 + 1 + 5 + 4 = 16. A plain char pointer would end at the first NUL.
    std::string document;
    // Only the start of the message is compared, so a row may stop before a column or a wording
    // that it leaves open.
    const char* messageStart;
};

class TreeXmlBadDocument : public ::testing::TestWithParam<BadDocument>
{
protected:
    // Runs one read and expects a RangeSerializeError with the row's message. Other exception
    // types are not caught here and reach GoogleTest as a failure of the test.
    void expectRefused(const std::function<void()>& read)
    {
        try {
            read();
            // FAIL returns from the function, which is allowed only because it returns void.
            FAIL() << "document accepted";
        } catch (const Exception::RangeSerializeError& error) {
            // With start position 0, rfind can match only at the beginning, so 0 means "starts
            // with" and a miss gives npos.
            EXPECT_EQ(std::string(error.what()).rfind(GetParam().messageStart, 0), 0u) << error.what();
        }
    }
};

// Each document goes the three ways into the tree: over the whole tree, onto node 1 and as a child
// of node 0. All three must refuse with the same message start, so faults of the document have to
// be found before questions such as how many nodes it holds. The tree has hands, an exclusive
// group and a grandchild, so half-done work would show in its description. As each step checks
// that nothing changed, the next starts from the same tree.
TEST_P(TreeXmlBadDocument, IsRefusedAndLeavesTheTreeAsItWas)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    setText(tree.GetRange(0), "AA,KK");
    tree.AddExclusiveRange(0, "group", insertModeBlock, true, RangeColor(), appendPosition);
    tree.AddRange(1, "kept", false, RangeColor(), appendPosition);
    setText(tree.GetRange(1), "KK");
    const std::string before = describeById(tree);
    const std::string document = GetParam().document;

    expectRefused([&] { tree.RestoreFromMemento(document, wholeTreeId); });
    EXPECT_EQ(describeById(tree), before);
    expectRefused([&] { tree.RestoreFromMemento(document, 1); });
    EXPECT_EQ(describeById(tree), before);
    expectRefused([&] { tree.InsertFromMemento(document, 0, appendPosition); });
    EXPECT_EQ(describeById(tree), before);
}

// Lines and columns count from 1, and a tab is one column. An element or attribute is placed at
// the first letter of its name: in "<T><b/></T>" the root tag fills columns 1 to 3, "<" is column
// 4 and "b" column 5. A tag mismatch is placed behind the closing name instead: on the line with
// "</rangf>" two tabs, the 16 characters of the opening tag, "</" and the name fill 25 columns, so
// it is reported at 26. A changed document therefore needs its columns counted anew.
INSTANTIATE_TEST_SUITE_P(
    RangeTree, TreeXmlBadDocument,
    ::testing::Values(
        BadDocument{"Empty", "", "File to read is not existing or empty."},
        BadDocument{"WhitespaceOnly", " \n\t\r\n ", "The XML holds no root element."},
        BadDocument{"CommentOnly", "<!-- nothing here -->", "The XML holds no root element."},
        BadDocument{"DeclarationOnly", "<?xml version=\"1.0\"?>\n", "The XML holds no root element."},
        BadDocument{"Unclosed", "<VelmarquintTree><range name=\"a\">", "Malformed XML at line 1, "},
        BadDocument{"NotXml", "AA,KK", "Malformed XML at line 1, column 1: Start tag expected."},
        BadDocument{"BrokenAttribute", "<T><range name=\"a/></T>", "Malformed XML at line 1, "},
        BadDocument{"NulInsideATag", std::string("<T><ra\0nge/></T>", 16), "Malformed XML at line 1, "},
        BadDocument{"ClosingTagOfAnotherElement",
                    "<T>\n\t<folder name=\"f\">\n\t\t<range name=\"r\"></rangf>\n\t</folder>\n</T>",
                    "Malformed XML at line 3, column 26: Opening and ending tag mismatch."},
        BadDocument{"ClosingTagOfTheParent", "<T><folder name=\"f\"><folder name=\"g\"></folder></T>",
                    "Malformed XML at line 1, column 50: Opening and ending tag mismatch."},
        BadDocument{"UnknownElement", "<T><b/></T>", "Unknown element \"b\" in \"T\" at line 1, column 5."},
        BadDocument{"FolderNameIsCaseSensitive", "<T>\n<Folder name=\"x\"/></T>",
                    "Unknown element \"Folder\" in \"T\" at line 2, column 2."},
        BadDocument{"UnknownFolderAttribute", "<T><folder title=\"X\"/></T>",
                    "Unknown attribute \"title\" of \"folder\" at line 1, column 12."},
        BadDocument{"UnknownRangeAttribute", "<T><range weight=\"3\" name=\"r\"/></T>",
                    "Unknown attribute \"weight\" of \"range\" at line 1, column 11."},
        BadDocument{"UnknownRootAttribute", "<T versjon=\"1\"><range name=\"r\"/></T>",
                    "Unknown attribute \"versjon\" of \"T\" at line 1, column 4."},
        BadDocument{"TextBesideElements", "<T><range name=\"p\" text=\"AA\">some text<range name=\"c\"/></range></T>",
                    "Text where \"range\" holds only elements at line 1, column 30."},
        BadDocument{"TextInTheRoot", "<T>=range name=\"p\"/></T>",
                    "Text where \"T\" holds only elements at line 1, column 4."},
        BadDocument{"CdataInARange", "<T><range name=\"p\"><![CDATA[x]]></range></T>",
                    "Text where \"range\" holds only elements at line 1, column "},
        BadDocument{"UnknownElementOfALaterVersion",
                    "<VelmarquintTree version=\"1.3\"><range name=\"p\"><weight/></range></VelmarquintTree>",
                    "Unknown element \"weight\" in \"range\" at line 1, column 49. The file may have been "
                    "written by a later version of Velmarquint."},
        BadDocument{"FolderWithoutName", "<T><folder/></T>", "\"folder\" at line 1, column 5 has no \"name\"."},
        BadDocument{"DeepFolderWithoutName", "<T><range name=\"r\"><range name=\"s\"><folder/></range></range></T>",
                    "\"folder\" at line 1, column 37 has no \"name\"."},
        // Markup that is not well-formed XML 1.0.
        BadDocument{"DoubledAttribute", "<T><range name=\"A\" text=\"KK\" name=\"B\" text=\"AA\"/></T>",
                    "Malformed XML at line 1, column "},
        BadDocument{"UndefinedEntity", "<T><folder name=\"a&foo;\"/></T>", "Malformed XML at line 1, "},
        BadDocument{"NulCharacterReference", "<T><folder name=\"a&#0;b\"/></T>", "Malformed XML at line 1, "},
        BadDocument{"RawBracketInAnAttribute", "<T><folder name=\"a<b\"/></T>", "Malformed XML at line 1, "},
        BadDocument{"SecondRoot", "<T><folder name=\"f\"/></T>\n<T><folder name=\"g\"/></T>",
                    "Malformed XML at line 2, "},
        BadDocument{"InvalidUtf8", "<T>\n<folder name=\"Caf\xE9\"/></T>",
                    "The XML holds bytes that are no UTF-8 text at line 2, column 18."},
        BadDocument{"EncodedSurrogate", "<T><folder name=\"\xED\xA0\x80\"/></T>",
                    "The XML holds bytes that are no UTF-8 text at line 1, column 18."},
        BadDocument{"DeclaredEntity", "<!DOCTYPE T [<!ENTITY e \"AA\">]><T><range name=\"r\" text=\"&e;\"/></T>",
                    "The XML holds a document type declaration at line 1, "},
        BadDocument{"OtherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><T/>",
                    "The XML declares the encoding \"ISO-8859-1\" at line 1, "},
        BadDocument{"Utf16", std::string("<\0T\0/\0>\0", 8), "Malformed XML at line 1, "},
        // Values that do not read whole or lie outside their range.
        BadDocument{"UsesColorInCapitals", "<T><range name=\"r\" usesColor=\"TRUE\"/></T>",
                    "\"usesColor\" of \"range\" at line 1, column 20 holds \"TRUE\", which is neither "
                    "\"true\" nor \"false\"."},
        BadDocument{"ExclusiveAsOne", "<T><range name=\"r\" exclusive=\"1\"/></T>",
                    "\"exclusive\" of \"range\" at line 1, column 20 holds \"1\""},
        BadDocument{"ExclusiveWithABlank", "<T><range name=\"r\" exclusive=\" true\"/></T>",
                    "\"exclusive\" of \"range\" at line 1, column 20 holds \" true\""},
        BadDocument{"EmptyFlag", "<T><range name=\"r\" exclusive=\"\"/></T>",
                    "\"exclusive\" of \"range\" at line 1, column 20 holds \"\""},
        BadDocument{"InsertModeInCapitals", "<T><range name=\"r\" exclusive=\"true\" insertMode=\"Overwrite\"/></T>",
                    "\"insertMode\" of \"range\" at line 1, column 37 holds \"Overwrite\", which is "
                    "neither \"overwrite\" nor \"block\"."},
        BadDocument{"InsertModeOfAPlainRange", "<T><range name=\"r\" exclusive=\"false\" insertMode=\"block\"/></T>",
                    "\"insertMode\" of \"range\" at line 1, column 38 belongs only to an exclusive "
                    "range."},
        BadDocument{"NegativeColour",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"-1,0,0\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"-1,0,0\", which is no "
                    "colour of three numbers from 0 to 255 joined by \",\"."},
        BadDocument{"FractionalColour",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"1.5,2,3\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"1.5,2,3\""},
        BadDocument{"ColourAbove255",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"1,2,3\" colorTo=\"256,0,0\"/></T>",
                    "\"colorTo\" of \"range\" at line 1, column 55 holds \"256,0,0\""},
        BadDocument{"NanColour", "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"nan\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"nan\""},
        BadDocument{"ColourWithOtherSeparators",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"10;20;30\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"10;20;30\""},
        BadDocument{"ColourOfFourParts",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"1,2,3,4\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"1,2,3,4\""},
        BadDocument{"ColourOfTwoParts",
                    "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"10,20\" colorTo=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 37 holds \"10,20\""},
        BadDocument{"ColourWithoutUsesColor", "<T><range name=\"r\" colorFrom=\"1,2,3\"/></T>",
                    "\"colorFrom\" of \"range\" at line 1, column 20 belongs only to a range that uses "
                    "a colour."},
        BadDocument{"UsesColorWithoutColours", "<T><range name=\"r\" usesColor=\"true\" colorFrom=\"1,2,3\"/></T>",
                    "\"range\" at line 1, column 5 uses a colour but lacks \"colorFrom\" or "
                    "\"colorTo\"."},
        BadDocument{"RangeTextWithGarbage",
                    "<T><folder name=\"f\"><range name=\"r\" text=\"KK+garbage\"/></folder></T>",
                    "The range \"r\" at line 1, column 37 holds the range text \"KK+garbage\", of which "},
        // A sub-range holds nothing its parent lacks; the tree would drop the rest.
        BadDocument{"SubRangeOutsideItsParent",
                    "<T><range name=\"p\" text=\"QQ+,AKs\">\n<range name=\"g\" text=\"KK+,JJ,AKo\"/></range></T>",
                    "The range \"g\" at line 2, column 17 holds JJ,AKo, which its parent range does not hold."},
        BadDocument{"GroupOutsideItsParentButInsideTheTop",
                    "<T><range name=\"top\" text=\"QQ+\"><range name=\"p\" text=\"KK+\">"
                    "<range name=\"g\" exclusive=\"true\" insertMode=\"block\" text=\"QQ\"/></range></range></T>",
                    "The range \"g\" at line 1, column 112 holds QQ, which its parent range does not hold."},
        BadDocument{"SecondSubRangeOutsideItsParent",
                    "<T><range name=\"p\" text=\"AA\"><range name=\"a\" text=\"AA\"/><range name=\"b\" "
                    "text=\"KK\"/></range></T>",
                    "The range \"b\" at line 1, column 73 holds KK, which its parent range does not hold."},
        BadDocument{"RangeTextWithAnUnreadableToken",
                    "<T><range name=\"p\" text=\"QQ+,AKz\"><range name=\"g\" text=\"QQ\"/></range></T>",
                    "The range \"p\" at line 1, column 20 holds the range text \"QQ+,AKz\", of which "
                    "\"AKz\" cannot be read."}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

// A restore onto a node needs exactly one element, of the node's own kind. A folder for a range,
// no element and two elements are tried in turn on the same tree, which must stay as it was after
// each.
TEST(TreeXml, NodeRestoreRefusesAnotherKindBeforeTouchingTheSubtree)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    tree.AddRange(0, "child", false, RangeColor(), appendPosition);
    const std::string before = describeById(tree);
    try {
        tree.RestoreFromMemento(R"(<T><folder name="f"/></T>)", 0);
        FAIL() << "a folder restored onto a range";
    } catch (const Exception::RangeSerializeError& error) {
        EXPECT_STREQ(error.what(), "Node to overwrite is of other type (range/folder) than read node.");
    }
    EXPECT_EQ(describeById(tree), before);
    // The root alone is a valid document for a whole tree, as the row EmptyRoot shows, but gives
    // nothing to put in place of node 0.
    EXPECT_THROW(tree.RestoreFromMemento("<T/>", 0), Exception::RangeSerializeError);
    EXPECT_EQ(describeById(tree), before);
    try {
        // Both elements are ranges like node 0, so it is their number that is refused, not their
        // kind.
        tree.RestoreFromMemento(R"(<T><range name="a"/><range name="b"/></T>)", 0);
        FAIL() << "two nodes restored onto one";
    } catch (const Exception::RangeSerializeError& error) {
        EXPECT_STREQ(error.what(), "The XML holds more than the one node to restore.");
    }
    EXPECT_EQ(describeById(tree), before);
}

// The restored node takes name, hands, colour and children from the document, but stays what it
// was towards its parent and siblings: place, exclusiveness and insert mode come from the tree.
TEST(TreeXml, NodeRestoreKeepsKindAndBindingsAndReplacesChildren)
{
    Tree tree;
    tree.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    setText(tree.GetRange(0), "AA,KK,QQ");
    tree.AddExclusiveRange(0, "G1", insertModeBlock, true, RangeColor(), appendPosition);
    tree.AddExclusiveRange(0, "G2", insertModeOverwrite, true, RangeColor(), appendPosition);
    tree.AddRange(1, "old child", false, RangeColor(), appendPosition);
    // G2 now owns QQ, which the document below also claims for G1; that conflict is what tells a
    // block group from an overwriting one.
    setText(tree.GetRange(2), "QQ");

    // The document calls the range plain, yet node 1 must stay exclusive. The kid's AA,QQ lies
    // within the QQ+ of its parent in the document, so nothing is refused. Only when the node
    // gives up QQ and is left with AA,KK does the kid shrink to AA.
    tree.RestoreFromMemento(R"(<T><range name="new" text="QQ+" usesColor="true" colorFrom="1,2,3" colorTo="4,5,6")"
                            R"( exclusive="false"><range name="kid" text="AA,QQ"/></range></T>)",
                            1);
    // Still a block group: it refuses G2's QQ. The kid (no "exclusive" under a range) overwrites.
    EXPECT_EQ(describeById(tree),
              "0 Full:sub:-:QQ+; 1 new:block:1,2,3/4,5,6:KK+ <0; 2 G2:overwrite:p1:QQ <0; 3 kid:overwrite:-:AA <1");
    expectTreeInvariants(tree);
}

// Replacing the children of a node can change its own id, when one of them has a lower one. The
// restore has to keep hold of the node itself and not of the number it was called with.
TEST(TreeXml, NodeRestoreFollowsTheNodeAcrossRenumbering)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "top", appendPosition);
    tree.AddFolder(0, "low child", appendPosition);
    tree.AddFolder(0, "target", appendPosition);
    // Puts "low child" (1) under "target" (2), so the child has the lower id. Once the restore
    // removes it, the target moves from 2 to 1 and the new children become 2 and 3.
    tree.MoveNode(1, 2, appendPosition);
    tree.RestoreFromMemento(R"(<T><folder name="restored"><folder name="a"/><folder name="b"/></folder></T>)", 2);
    EXPECT_EQ(describeById(tree), "0 top:folder; 1 restored:folder <0; 2 a:folder <1; 3 b:folder <1");
    expectTreeInvariants(tree);
}

// A memento of one tree must serve another, with groups, insert modes and colours intact.
// describeShape is used because the ids differ between the two trees and do not matter.
TEST(TreeXml, SubtreeCopiesIntoAnotherTree)
{
    Tree source;
    buildSmallTree(source);
    Tree target;
    target.AddRange(topLevelParentId, "Target", false, RangeColor(), appendPosition);
    // JJ+,AKs covers all hands of the subtree to come, QQ+,AKs. A parent that held less would cut
    // the copied ranges.
    setText(target.GetRange(0), "AA,KK,QQ,JJ,AKs");
    target.AddRange(0, "first", false, RangeColor(), appendPosition);
    // Position 0 puts the copy before "first", which the expected shape shows as the last child.
    target.InsertFromMemento(source.CreateMemento(2), 0, 0);
    EXPECT_EQ(describeShape(target),
              "Target:sub:-:JJ+,AKs{Full Range:sub:-:QQ+,AKs{Value:block:p0:KK+, Bluff & <semi>:overwrite:p1:AKs}, "
              "first:sub:-:}");
    expectTreeInvariants(target);
}

TEST(TreeXml, InsertPutsEveryElementAtThePosition)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "parent", appendPosition);
    tree.AddFolder(0, "existing", appendPosition);
    // Each element goes in at the given position in turn: A at 0, then B at 0 before it, which
    // reverses them. With appendPosition, below, each goes behind the last and the order C,D is
    // kept.
    tree.InsertFromMemento(R"(<T><folder name="A"/><folder name="B"/></T>)", 0, 0);
    EXPECT_EQ(childNames(tree, 0), "B,A,existing");
    tree.InsertFromMemento(R"(<T><folder name="C"/><folder name="D"/></T>)", 0, appendPosition);
    EXPECT_EQ(childNames(tree, 0), "B,A,existing,C,D");

    // A parent is required here: unlike AddFolder and AddRange, InsertFromMemento does not take
    // topLevelParentId, and says so before the tree changes.
    const std::string before = describeById(tree);
    try {
        tree.InsertFromMemento(R"(<T><folder name="E"/></T>)", topLevelParentId, 0);
        FAIL() << "inserted at top level";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "InsertFromMemento at top level not supported.");
    }
    EXPECT_EQ(describeById(tree), before);
}

// Calls the colour functions directly, without a document around them. writeColor puts commas and
// no blanks between the numbers, and readColor gives the three numbers or nullopt.
TEST(TreeXml, Colours)
{
    EXPECT_EQ(writeColor(252, 112, 91), "252,112,91");
    EXPECT_EQ(writeColor(0, 0, 0), "0,0,0");
    using Components = std::array<std::uint32_t, 3>;
    // The brackets around Components{...} are needed: the preprocessor would otherwise split the
    // macro argument at the commas inside the braces.
    EXPECT_EQ(readColor("252,112,91"), (Components{252, 112, 91}));
    EXPECT_EQ(readColor("0,0,0"), (Components{0, 0, 0}));
    EXPECT_EQ(readColor("255,255,255"), (Components{255, 255, 255}));
    // The text has to read whole as three plain numbers from 0 to 255: blanks, signs, fractions
    // and a trailing comma are refused. 99999999999 does not fit into 32 bits, so it also catches
    // a reader that lets a number wrap round into the range.
    for (const char* text : {"10;20;30", " 10,20,30", "10 ,20,30", "10,x,30", "x,20,30", "10,20", "10,20,30,",
                             "256,1,2", "1000,1,2", "99999999999,1,2", "-1,0,0", "+1,0,0", "1.5,2,3", "", "nan"})
        EXPECT_EQ(readColor(text), std::nullopt) << text;
}

namespace {

// Wraps `depth` elements into each other inside a root "T", which is not counted. nested(2, "<f>",
// "</f>") gives "<T><f><f></f></f></T>". All levels share one closing text, so open and close have
// to fit together.
std::string nested(std::size_t depth, const std::string& open, const std::string& close)
{
    std::string document = "<T>";
    for (std::size_t level = 0; level < depth; ++level) {
        document += open;
    }
    for (std::size_t level = 0; level < depth; ++level) {
        document += close;
    }
    return document + "</T>";
}

} // namespace

// The refusal has to come from a scan of the text that uses no stack per level, as the parser must
// not be reached with 100000 levels.
TEST(TreeXml, DeepNestingIsRefusedBeforeParsing)
{
    // Deep enough to overflow the stack of a recursive parser; each opening tag hides a decoy of the kind a sloppy
    // depth count would take for a closing one.
    const std::pair<const char*, const char*> disguises[] = {
        {"<folder name=\"f\">", "</folder>"},
        {"<folder name=\"/></a>\">", "</folder>"},
        {"<folder name='\"'>", "</folder>"},
        {"<f\"x>", "</f\"x>"},
        {"<f><!-- </f> --><?pi </f> ?><![CDATA[</f>]]>", "</f>"},
        {"<f><!DOCTYPE d [ <!ENTITY e '>'> ]>", "</f>"},
    };
    // Some rows are not well-formed, such as the quote in the name f"x or a DOCTYPE inside an
    // element. They must still be refused for their depth and not for that fault, which shows that
    // the depth is checked first. In f"x a count that took the quote for the start of a value
    // would skip the tags up to the next quote.
    for (const auto& [open, close] : disguises) {
        Tree tree;
        tree.AddFolder(topLevelParentId, "kept", appendPosition);
        try {
            // The byte order mark in front must not throw the scan off either.
            tree.RestoreFromMemento("\xEF\xBB\xBF" + nested(100000, open, close), wholeTreeId);
            // ADD_FAILURE does not return, unlike FAIL, so the remaining disguises are still
            // tried.
            ADD_FAILURE() << open;
        } catch (const Exception::RangeSerializeError& error) {
            // The column is left open, since it depends on the length of the opening text in each
            // row.
            EXPECT_EQ(std::string(error.what()).rfind("The XML is nested too deeply at line 1, column ", 0), 0u)
                << error.what();
        }
        EXPECT_EQ(describeById(tree), "0 kept:folder") << open;
    }
}

// The other side of the limit: 500 levels have to read, be written and read again.
TEST(TreeXml, ModerateNestingReads)
{
    Tree tree;
    tree.RestoreFromMemento(nested(500, "<folder name=\"f\">", "</folder>"), wholeTreeId);
    EXPECT_EQ(tree.GetNodeCount(), 500u);
    // Depths count from 0, so the last of 500 folders in one chain lies at 499.
    EXPECT_EQ(tree.GetSubtreeWithDepths(tree.GetNode(0)).back().second, 499u);
    Tree copy;
    copy.RestoreFromMemento(tree.CreateMemento(wholeTreeId), wholeTreeId);
    EXPECT_EQ(describeById(copy), describeById(tree));
}

TEST(TreeXml, InsertAndRestoreNeverMakeATreeTooDeepToReadBack)
{
    // A chain of folders as deep as a tree may be: levels 0 to maxTreeDepth - 1.
    Tree tree;
    // Builds the tree from records and not from XML, so the starting point does not rest on the
    // reader under test.
    tree.RestoreInternalMemento(folderChain(maxTreeDepth), wholeTreeId);
    // In a folderChain id and level are the same, so this is both the id of the last folder and
    // the deepest level allowed.
    const std::uint32_t deepest = maxTreeDepth - 1;
    const std::string before = describeById(tree);
    // Checks the tree after each refusal, which lets the calls below share one tree.
    const auto expectTooDeep = [&](const std::function<void()>& change) {
        try {
            change();
            ADD_FAILURE() << "the tree grew too deep";
        } catch (const Exception::RangeSerializeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("The XML is nested too deeply at line ", 0), 0u) << error.what();
        }
        EXPECT_EQ(describeById(tree), before);
    };
    // The document is flat, but x would lie at level maxTreeDepth: the level of the target counts
    // along with the depth of the document. In the next two calls x itself still fits at the
    // deepest level and its child y is the one too many.
    expectTooDeep([&] { tree.InsertFromMemento(R"(<T><folder name="x"/></T>)", deepest, appendPosition); });
    expectTooDeep(
        [&] { tree.InsertFromMemento(R"(<T><folder name="x"><folder name="y"/></folder></T>)", deepest - 1, 0); });
    expectTooDeep([&] { tree.RestoreFromMemento(R"(<T><folder name="x"><folder name="y"/></folder></T>)", deepest); });
    // A document whose own leaf lies one level too deep, even as an empty-element tag.
    expectTooDeep([&] {
        Tree copy;
        // The outer folders are written with a separate closing tag, so the empty-element form
        // occurs once, at the leaf. Giving that leaf a child makes the document one level deeper
        // than a tree may be.
        std::string document = tree.CreateMemento(wholeTreeId);
        const std::string leaf = "<folder name=\"f\"/>";
        document.replace(document.find(leaf), leaf.size(), "<folder name=\"f\"><folder name=\"x\"/></folder>");
        copy.RestoreFromMemento(document, wholeTreeId);
    });

    // Up to the limit everything goes, and the tree still reads back from its own mementos.
    tree.InsertFromMemento(R"(<T><folder name="x"/></T>)", deepest - 1, appendPosition);
    // A folder without children in place of the deepest node adds no level, so this passes where x
    // with its child y was refused.
    tree.RestoreFromMemento(R"(<T><folder name="y"/></T>)", deepest);
    Tree copy;
    copy.RestoreFromMemento(tree.CreateMemento(wholeTreeId), wholeTreeId);
    EXPECT_EQ(describeById(copy), describeById(tree));
    // The second way of saving, by records, must give the same tree as the XML at full depth.
    copy.RestoreInternalMemento(tree.CreateInternalMemento(wholeTreeId), wholeTreeId);
    EXPECT_EQ(describeById(copy), describeById(tree));
}

// One bit of a folder's name in a saved library ('l' to 'm'): the folder and the ranges in it must not vanish.
TEST(TreeXml, AFolderWithADamagedNameIsRefusedWithItsPlace)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "Opens", appendPosition);
    tree.AddRange(0, "UTG", false, RangeColor(), appendPosition);
    tree.AddRange(0, "BTN", false, RangeColor(), appendPosition);
    const std::string saved = tree.CreateMemento(wholeTreeId);
    const std::size_t tag = saved.find("<folder name=\"Opens\">");
    // Has to stop the test here, because the position is used as an index below.
    ASSERT_NE(tag, std::string::npos);
    std::string openingDamaged = saved;
    // The tag starts with "<fo", so offset 3 is the "l". Its code 0x6C becomes 0x6D, which is "m",
    // and the name turns into "fomder".
    openingDamaged[tag + 3] ^= 0x01;
    ASSERT_EQ(openingDamaged.substr(tag, 7), "<fomder");
    std::string bothDamaged = openingDamaged;
    // With the closing tag changed as well, the document is well-formed again, and only the check
    // for unknown elements can catch it.
    bothDamaged.replace(bothDamaged.find("</folder>"), 9, "</fomder>");

    const std::pair<std::string, const char*> cases[] = {
        {openingDamaged, "Malformed XML at line 5, column 10: Opening and ending tag mismatch."},
        {bothDamaged, "Unknown element \"fomder\" in \"VelmarquintTree\" at line 2, column 3."},
    };
    for (const auto& [document, message] : cases) {
        Tree read;
        read.AddFolder(topLevelParentId, "kept", appendPosition);
        try {
            read.RestoreFromMemento(document, wholeTreeId);
            ADD_FAILURE() << document;
        } catch (const Exception::RangeSerializeError& error) {
            EXPECT_STREQ(error.what(), message);
        }
        EXPECT_EQ(describeById(read), "0 kept:folder");
    }
}

// XML cannot hold control characters or bytes that are no UTF-8; a name that came with them (pasted, or from an
// older library) is written with U+FFFD in their place, so that every memento reads back.
TEST(TreeXml, NamesXmlCannotHoldAreWrittenSoThatTheyReadBack)
{
    Tree tree;
    // The length 5 is needed to keep the NUL and the "b" behind it; without it the string would
    // end after "z".
    tree.AddFolder(topLevelParentId, std::string("a\x01z\0b", 5), appendPosition);
    // The byte E9 is no UTF-8 on its own. EF BF BF is well-formed UTF-8 for U+FFFF, but XML does
    // not allow that character, so both are replaced. The tab is allowed and must stay.
    tree.AddRange(0, "caf\xE9 \xEF\xBF\xBF\t", false, RangeColor(), appendPosition);
    const std::string memento = tree.CreateMemento(wholeTreeId);
    Tree copy;
    copy.RestoreFromMemento(memento, wholeTreeId);
    // The literal is split before "b" on purpose: "b" is a hex digit, and "\xBDb" would be read as
    // one escape.
    EXPECT_EQ(describeById(copy), "0 a\xEF\xBF\xBDz\xEF\xBF\xBD"
                                  "b:folder; 1 caf\xEF\xBF\xBD \xEF\xBF\xBD\t:sub:-: <0");
    // The replacement happens once: the names read back hold only what XML can carry, so writing
    // them again changes nothing.
    EXPECT_EQ(copy.CreateMemento(wholeTreeId), memento);
    // The tree itself still has the raw name, since writing does not change it. Restoring node 1
    // from its own memento brings the replaced name into the tree.
    tree.RestoreFromMemento(tree.CreateMemento(1), 1);
    EXPECT_EQ(rangeNode(tree, 1).GetName(), "caf\xEF\xBF\xBD \xEF\xBF\xBD\t");
}

// A conforming reader turns a tab, line feed or carriage return in an attribute value into a blank; written as
// character references, every name reads back as it was.
TEST(TreeXml, NamesWithTabsAndLineBreaksReadBackAsWritten)
{
    Tree tree;
    tree.AddFolder(topLevelParentId, "two\nlines", appendPosition);
    tree.AddRange(0, "tab\there\r\n", false, RangeColor(), appendPosition);
    const std::string memento = tree.CreateMemento(wholeTreeId);
    // Tab, line feed and carriage return become &#9;, &#10; and &#13; inside the names only; the
    // tabs and line feeds that lay out the document stay plain.
    EXPECT_EQ(memento, "<VelmarquintTree version=\"1.20204997\">\n"
                       "\t<folder name=\"two&#10;lines\">\n"
                       "\t\t<range name=\"tab&#9;here&#13;&#10;\" text=\"\" usesColor=\"false\" exclusive=\"false\"/>\n"
                       "\t</folder>\n"
                       "</VelmarquintTree>\n\n");
    Tree copy;
    copy.RestoreFromMemento(memento, wholeTreeId);
    EXPECT_EQ(describeById(copy), describeById(tree));
}

// The place of a tree too deep is the element that would lie too deep.
TEST(TreeXml, ATreeTooDeepIsRefusedAtItsFirstElementTooDeep)
{
    Tree tree;
    tree.RestoreInternalMemento(folderChain(maxTreeDepth), wholeTreeId);
    try {
        tree.InsertFromMemento("<T>\n<folder name=\"x\"/></T>", maxTreeDepth - 1, appendPosition);
        ADD_FAILURE() << "the tree grew too deep";
    } catch (const Exception::RangeSerializeError& error) {
        EXPECT_STREQ(error.what(), "The XML is nested too deeply at line 2, column 2.");
    }
}
