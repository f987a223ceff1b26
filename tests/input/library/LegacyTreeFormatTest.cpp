// The older QDataStream form of the library, read from fixtures written here field by field from its layout.

#include "input/model/LegacyTreeFormat.h"

#include "Range/tree/RangeSerializeError.h"
#include "Range/TreeTestSupport.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace {

// One group record of a range. The parent is an index into the same range's records, counted from
// 0, and -1 stands for the range itself; entries of a block count their parents differently.
struct Group
{
    QString name;
    QString text;
    qint32 parent;
};

// One block's entries, each written field by field.
class Block
{
public:
    explicit Block(const QString& folderName) : m_out(&m_bytes, QIODevice::WriteOnly)
    {
        m_out << folderName << true << false;
    }
    // Parent 0 is the block's own folder, and n is the n-th entry of the block, counted from 1.
    // Returning the block lets entries be chained in the order in which they are numbered.
    Block& folder(qint32 parent, const QString& name)
    {
        m_out << QString("folder") << parent << name << false << true;
        return *this;
    }
    Block& range(qint32 parent, const QString& name, const QString& text, const std::vector<Group>& groups = {})
    {
        // The number of groups goes before the records, so the reader has to trust or check it
        // before it has seen any of them.
        m_out << QString("item") << parent << name << text << static_cast<qint32>(groups.size());
        for (const Group& group : groups) {
            m_out << group.name << group.text << group.parent;
        }
        return *this;
    }
    // Any raw fields after the ones above.
    QDataStream& stream() { return m_out; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    // Must be declared before m_out: members are built in this order, and the stream opens a
    // buffer on these bytes in the constructor.
    QByteArray m_bytes;
    QDataStream m_out;
};

// Takes pointers because a Block cannot be copied, as its QDataStream cannot. Each block goes out
// as a QByteArray, its length first.
QByteArray legacyStream(const std::vector<const Block*>& blocks)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const Block* block : blocks) {
        out << block->bytes();
    }
    return bytes;
}

std::string readShape(const QByteArray& bytes)
{
    Range::Tree tree;
    QDataStream in(bytes);
    readLegacyTree(in, tree);
    TreeTest::expectTreeInvariants(tree);
    return TreeTest::describeShape(tree);
}

} // namespace

TEST(LegacyTreeFormat, BlocksBecomeTopLevelFoldersAndParentsCountEntries)
{
    Block mine("Mine");
    // "Wide" names parent 2, the second entry, and so lands in "Calls". "Loose" names 0 and lands
    // in "Mine" beside the folders.
    mine.folder(0, "Opens").folder(0, "Calls").range(2, "Wide", "AA,KK").range(0, "Loose", "AKs");
    Block other("Other");
    // Parent numbers start again in each block, so 0 means "Other" here.
    other.range(0, "Any", "22");
    EXPECT_EQ(readShape(legacyStream({&mine, &other})),
              "Mine:folder{Opens:folder, Calls:folder{Wide:sub:-:KK+}, Loose:sub:-:AKs}; Other:folder{Any:sub:-:22}");
}

TEST(LegacyTreeFormat, GroupsAreCreatedBreadthFirstWithColoursInCreationOrder)
{
    Block block("Mine");
    // The records have the indexes 0 to 4. B names 0 and goes under A; "Lost" names 7, which does
    // not exist; "Self" has index 4 and names itself, so its chain never ends at the range.
    block.range(0, "Player", "AA,KK,QQ,JJ,AKs",
                {{"A", "AA,KK", -1}, {"B", "AA", 0}, {"C", "QQ", -1}, {"Lost", "JJ", 7}, {"Self", "JJ", 4}});
    Range::Tree tree;
    QDataStream in(legacyStream({&block}));
    readLegacyTree(in, tree);
    TreeTest::expectTreeInvariants(tree);
    // Created A, C, then B under A; records whose parent chain never reaches the range are skipped.
    EXPECT_EQ(TreeTest::describeById(tree), "0 Mine:folder; 1 Player:sub:-:JJ+,AKs <0; 2 A:overwrite:p0:KK+ <1; "
                                            "3 C:overwrite:p1:QQ <1; 4 B:overwrite:p2:AA <2");
}

TEST(LegacyTreeFormat, TextsAreReadCheckedSoThatAnyTextIsSafe)
{
    Block block("Mine");
    // Lower-case "aks" is read as AKs, and "junk" is left out without spoiling the tokens beside
    // it.
    block.range(0, "Spans", "QQ+").range(0, "Mixed", "aks, 72o, junk");
    EXPECT_EQ(readShape(legacyStream({&block})), "Mine:folder{Spans:sub:-:QQ+, Mixed:sub:-:AKs,72o}");
}

TEST(LegacyTreeFormat, GroupsBeyondTheFreeColoursHaveNoColour)
{
    std::vector<Group> groups;
    // One group more than there are colours: G0 to G15 take p0 to p15, and G16 gets none.
    for (int i = 0; i < 17; ++i) {
        groups.push_back({QString("G%1").arg(i), QString(), -1});
    }
    Block block("Mine");
    block.range(0, "Player", "AA", groups);
    Range::Tree tree;
    QDataStream in(legacyStream({&block}));
    readLegacyTree(in, tree);
    // The folder, the range and 17 groups. The groups start at id 2, so a group's colour is its id
    // minus 2.
    ASSERT_EQ(tree.GetNodeCount(), 19u);
    for (std::uint32_t id = 2; id < 18; ++id) {
        EXPECT_EQ(TreeTest::colorText(TreeTest::rangeNode(tree, id).GetColor()), "p" + std::to_string(id - 2));
    }
    EXPECT_EQ(TreeTest::describeNode(*tree.GetNode(18)), "G16:overwrite:-:");
}

TEST(LegacyTreeFormat, AnEmptyStreamAddsNothing)
{
    Range::Tree tree;
    // The braces matter: with QByteArray() the line would declare a function and not a stream.
    QDataStream in(QByteArray{});
    readLegacyTree(in, tree);
    EXPECT_EQ(tree.GetNodeCount(), 0u);
}

// Holds a function and not the bytes, so a fixture is built when its test runs and not while the
// parameters are being registered.
struct DamagedLegacy
{
    std::string description;
    std::function<QByteArray()> bytes;
};

class DamagedLegacyTest : public testing::TestWithParam<DamagedLegacy>
{
};

TEST_P(DamagedLegacyTest, IsRefused)
{
    Range::Tree tree;
    QDataStream in(GetParam().bytes());
    EXPECT_THROW(readLegacyTree(in, tree), Range::Exception::RangeSerializeError);
}

namespace {

// Puts the entry into a sound block with a correct length, so the entry is the one thing the
// reader can object to.
QByteArray withEntry(const std::function<void(Block&)>& write)
{
    Block block("Mine");
    write(block);
    return legacyStream({&block});
}

QByteArray chainOfFolders(int depth)
{
    Block block("Mine");
    for (int level = 0; level < depth; ++level) {
        // Level 0 goes into the block's folder and each later one into the entry before it. With
        // the block's folder, the chain is depth + 1 folders deep, so maxTreeDepth entries go one
        // level too far.
        block.folder(level, "Deeper");
    }
    return legacyStream({&block});
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    LegacyTreeFormat, DamagedLegacyTest,
    testing::Values(
        DamagedLegacy{"parent names a later entry", [] { return withEntry([](Block& b) { b.folder(1, "Ahead"); }); }},
        DamagedLegacy{"parent negative", [] { return withEntry([](Block& b) { b.folder(-1, "Up"); }); }},
        DamagedLegacy{"parent is a range",
                      [] { return withEntry([](Block& b) { b.range(0, "R", "AA").folder(1, "Inside"); }); }},
        DamagedLegacy{"group count negative",
                      [] {
                          return withEntry([](Block& b) {
                              b.stream() << QString("item") << qint32(0) << QString("R") << QString("AA") << qint32(-1);
                          });
                      }},
        DamagedLegacy{"group count 2^31 - 1",
                      [] {
                          // No group record follows, so the reader has to fail at the end of the
                          // data and must not reserve memory by this count.
                          return withEntry([](Block& b) {
                              b.stream() << QString("item") << qint32(0) << QString("R") << QString("AA")
                                         << qint32(0x7FFFFFFF);
                          });
                      }},
        DamagedLegacy{"entry cut short",
                      [] { return withEntry([](Block& b) { b.stream() << QString("item") << qint32(0); }); }},
        DamagedLegacy{"block longer than the stream",
                      [] {
                          QByteArray bytes = withEntry([](Block& b) { b.folder(0, "A"); });
                          // The length in front still counts the byte that was cut off, so the
                          // block claims one byte more than the stream has.
                          return bytes.left(bytes.size() - 1);
                      }},
        DamagedLegacy{"block length 2^32 - 2", [] { return QByteArray::fromHex("FFFFFFFE0000"); }},
        DamagedLegacy{"folders nested without end",
                      [] { return chainOfFolders(static_cast<int>(Range::maxTreeDepth)); }}),
    [](const testing::TestParamInfo<DamagedLegacy>& info) { return testName(info.param.description); });
