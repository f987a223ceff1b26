/*
 * Checks how the pools of schemas and custom sums are stored and read back. Expected bytes are
 * spelled out field by field, so a change of the stored format shows up even when writing and
 * reading still agree with each other. Other tests go through the real settings: a pool saves, and
 * a newly built one reads the values on construction. Damaged bytes must leave a pool with its
 * built-in entries alone.
 */
#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/HandStrengthBits.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "support/TestName.h"
#include "support/StoredSettings.h"

#include <gtest/gtest.h>

using handstrength::flagBits;

namespace {

// Settings go to the test program's private folder (tests/support); start every test from an empty store.
class SchemaPools : public ::testing::Test
{
protected:
    // Clearing before the test guards against values left by an interrupted run, and clearing
    // after it leaves nothing for the next one.
    void SetUp() override { removeNativeSettingsFile(); }
    void TearDown() override { removeNativeSettingsFile(); }
};

// Spaces serve only to group the fields: "00000002 0053" becomes six bytes.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// QString as QDataStream writes it: a byte count, then UTF-16 big-endian.
const char* const kMine = "00000008 004d 0069 006e 0065";
const char* const kSchema = "0000000c 0073 0063 0068 0065 006d 0061";

// The default name comes first without a tag; after it, each tag says what follows. A position
// holds the key's name, the required and excluded masks in 8 bytes each, the parent index in 4 and
// the shown flag in 1. Bit 7 alone is 0x80, bits 63 and 9 give 0x8000000000000200, and the parent
// index -1 of a top-level row is ffffffff.
QByteArray goldenSchemaPool()
{
    return hex(kMine) + hex(kSchema) + hex("00000002 0053") // "S"
           + hex("0000000a 0067 0072 006f 0075 0070") + hex("00000002 0047") // "group" "G"
           + hex("00000010 0070 006f 0073 0069 0074 0069 006f 006e")       // "position"
           + hex("00000000")                                                // empty name
           + hex("0000000000000080 0000000000000000 ffffffff 01")           // {7}, top level, shown
           + hex("00000010 0070 006f 0073 0069 0074 0069 006f 006e") + hex("00000002 0078") // "x"
           + hex("8000000000000200 0000000000000001 00000000 00");          // {63, 9} excl {0}, under row 0
}

HandGroupSchemaData smallSchema()
{
    // This row keeps its default parent index and shown flag, which the golden bytes expect to be
    // -1 and true.
    HandGroupSchemaEntry pair;
    pair.key = HandStrengthKey(flagBits({7}), 0);
    HandGroupSchemaEntry child;
    child.key = HandStrengthKey(flagBits({63, 9}), flagBits({0}), "x");
    child.parentIndex = 0;
    child.shown = false;
    child.hits1 = 12; // counts are never stored
    child.share1 = 0.5f;
    return {"S", {HandStrengthGroup({pair, child}, DetailHandEvaluations(), "G")}};
}

TEST_F(SchemaPools, MissingSettingsGiveOnlyTheBuiltIns)
{
    HandGroupSchemaPool schemas;
    ASSERT_EQ(schemas.getSchemas().size(), 1u);
    EXPECT_EQ(schemas.getSchemas()[0].name, "Standard");
    EXPECT_EQ(schemas.getDefaultName(), "Standard");
    for (const auto& group : schemas.getSchemas()[0].groups)
        EXPECT_TRUE(group.evaluations.categories.empty());

    HandGroupTickSchemaPool sums;
    ASSERT_EQ(sums.getSchemas().size(), 3u);
    EXPECT_EQ(sums.getSchemas()[0].name, "Nothing");
    EXPECT_TRUE(sums.getSchemas()[0].handStrengths.empty());
    EXPECT_EQ(sums.getSchemas()[1].handStrengths.size(), 8u);
    const auto& draws = sums.getSchemas()[2];
    EXPECT_EQ(draws.name, "Mediocre and Strong Draws");
    ASSERT_EQ(draws.handStrengths.size(), 11u);
    // The built-in list holds the same key at positions 1 and 4, and its size of 11 counts both.
    EXPECT_EQ(draws.handStrengths[1], draws.handStrengths[4]);
    EXPECT_EQ(draws.handStrengths[0], HandStrengthKey(flagBits({26, 27}), 0x433e00));
}

TEST_F(SchemaPools, SchemaPoolWritesTheGoldenBytes)
{
    HandGroupSchemaPool pool;
    pool.setDefaultName("Mine");
    pool.addSchema(smallSchema());
    HandGroupSchemaData standardCopy = pool.getSchemas()[0];
    pool.addSchema(standardCopy); // a user schema named "Standard" is never written
    // Comparing hex text instead of raw bytes makes a failure readable.
    EXPECT_EQ(pool.encode().toHex(' '), goldenSchemaPool().toHex(' '));
}

TEST_F(SchemaPools, SchemaPoolRoundTripsThroughTheSettings)
{
    {
        HandGroupSchemaPool pool;
        // No schema has this name, yet the pool must store it and give it back unchanged.
        pool.setDefaultName("Nowhere");
        pool.addSchema(smallSchema());
        pool.save();
    }
    // The first pool is gone by now, so whatever this one holds beyond the built-in schema comes
    // from the settings.
    HandGroupSchemaPool pool;
    EXPECT_EQ(pool.getDefaultName(), "Nowhere");
    ASSERT_EQ(pool.getSchemas().size(), 2u);
    const auto* read = pool.findSchema("S");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->groups.size(), 1u);
    const auto& rows = read->groups[0].entries;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].key, HandStrengthKey(flagBits({63, 9}), flagBits({0})));
    // Key equality looks at the masks alone, so the name needs a check of its own.
    EXPECT_EQ(rows[1].key.name, "x");
    EXPECT_EQ(rows[1].parentIndex, 0);
    EXPECT_FALSE(rows[1].shown);
    // The 12 hits and the share of 0.5 set in smallSchema come back as zero.
    EXPECT_EQ(rows[1].hits1, 0u);
    EXPECT_EQ(rows[1].share1, 0.0f);
    EXPECT_EQ(pool.findSchema("Standard"), &pool.getSchemas()[0]);
}

TEST_F(SchemaPools, TickPoolWritesTheGoldenBytesAndReadsThemBack)
{
    HandGroupTickSchemaPool pool;
    pool.addSchema({"Made Hands", {HandStrengthKey(1, 0)}}); // built-in name: not written
    pool.addSchema({"T", {HandStrengthKey(flagBits({63}), 2, "names are not kept")}});
    // Unlike the schema pool, this format starts with no default name and keeps no key names; each
    // key is just its two masks, 16 bytes in all.
    const QByteArray golden = hex(kSchema) + hex("00000002 0054") +
                              hex("00000018 0068 0061 006e 0064 0053 0074 0072 0065 006e 0067 0074 0068") +
                              hex("8000000000000000 0000000000000002");
    EXPECT_EQ(pool.encode().toHex(' '), golden.toHex(' '));

    pool.save();
    HandGroupTickSchemaPool read;
    // Three built-in sums and "T" make four; the added "Made Hands" did not reach the settings.
    ASSERT_EQ(read.getSchemas().size(), 4u);
    const auto* t = read.findSchema("T");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->handStrengths.size(), 1u);
    EXPECT_EQ(t->handStrengths[0], HandStrengthKey(flagBits({63}), 2));
    EXPECT_TRUE(t->handStrengths[0].name.empty());
}

TEST_F(SchemaPools, SavingSaysWhetherTheSettingsFileWasWritten)
{
    HandGroupSchemaPool schemas;
    schemas.addSchema(smallSchema());
    HandGroupTickSchemaPool sums;
    sums.addSchema({"T", {HandStrengthKey(1, 0)}});
    EXPECT_TRUE(schemas.save().error.isEmpty());
    EXPECT_TRUE(sums.save().error.isEmpty());

    // A folder where the file should be.
    const QString file = QSettings("Morvath", "Velmarquint").fileName();
    // The file has to go first, because a folder cannot be made at a path that a file holds. With
    // the folder there, writing the settings must fail.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    // An unchanged pool writes nothing when saved and so could not fail. Removing the first entry
    // after the built-ins, index 1 here and index 3 for the sums, gives each pool something to
    // write.
    schemas.removeSchema(1);
    sums.removeSchema(3);
    EXPECT_FALSE(schemas.save().error.isEmpty());
    EXPECT_FALSE(sums.save().error.isEmpty());
    ASSERT_TRUE(QDir(file).removeRecursively());
}

TEST(TickSchema, EqualByNameAndKeyMasks)
{
    using TickSchema = HandGroupTickSchemaPool::HandGroupTickSchema;
    const TickSchema sum{"T", {HandStrengthKey(1, 2)}};
    EXPECT_EQ(sum, (TickSchema{"T", {HandStrengthKey(1, 2, "a key name is not kept")}}));
    EXPECT_NE(sum, (TickSchema{"U", {HandStrengthKey(1, 2)}}));
    EXPECT_NE(sum, (TickSchema{"T", {HandStrengthKey(1, 0)}}));
    // The number of keys counts as well: the same key listed twice is not equal to the key listed
    // once.
    EXPECT_NE(sum, (TickSchema{"T", {HandStrengthKey(1, 2), HandStrengthKey(1, 2)}}));
}

struct CorruptCase
{
    const char* what;
    QByteArray bytes;
};

// Takes the parameter interface instead of TestWithParam, because SchemaPools already derives from
// testing::Test and brings the clearing of the settings.
class CorruptSchemaPool : public SchemaPools, public ::testing::WithParamInterface<CorruptCase>
{
};

TEST_P(CorruptSchemaPool, FallsBackToTheBuiltIns)
{
    HandGroupSchemaPool pool;
    // Nothing read before the damage may remain: in the cut record the default name "Mine" is
    // still whole, yet the pool must return to "Standard".
    EXPECT_FALSE(pool.decode(GetParam().bytes));
    ASSERT_EQ(pool.getSchemas().size(), 1u);
    EXPECT_EQ(pool.getDefaultName(), "Standard");
    HandGroupTickSchemaPool sums;
    // The same bytes go to the pool of custom sums, which must refuse them too and keep its three
    // built-ins.
    EXPECT_FALSE(sums.decode(GetParam().bytes));
    EXPECT_EQ(sums.getSchemas().size(), 3u);
}

// The first case loses the last 3 bytes, that is the shown flag and half of the parent index. The
// second keeps 10 bytes: the length of 4 and 6 of the 8 text bytes it announces. A length of 3
// cannot be right for UTF-16, which uses two bytes per unit, and 7ffffff0 promises far more than
// the two bytes that follow.
INSTANTIATE_TEST_SUITE_P(
    SchemaPools, CorruptSchemaPool,
    ::testing::Values(CorruptCase{"cut in a record", goldenSchemaPool().left(goldenSchemaPool().size() - 3)},
                      CorruptCase{"cut in a string", goldenSchemaPool().left(10)},
                      CorruptCase{"odd string length", hex("00000003 0041 00")},
                      CorruptCase{"string longer than the data", hex("7ffffff0 0041")},
                      CorruptCase{"random bytes", QByteArray("\x01\x02\x03\x04\x05\x06\x07", 7)}),
    [](const auto& info) { return testName(info.param.what); });

TEST_F(SchemaPools, UnknownTagsArePassedOver)
{
    HandGroupSchemaPool written;
    written.setDefaultName("Standard");
    written.addSchema(smallSchema());
    QByteArray bytes = written.encode();
    // An unknown tag "?" right after the default name "Standard" (4 + 16 bytes).
    bytes.insert(20, hex("00000002 003f"));
    HandGroupSchemaPool pool;
    pool.decode(bytes);
    ASSERT_EQ(pool.getSchemas().size(), 2u);
    // The unknown tag carries no data, so the next string is again a tag. Finding both rows shows
    // that the reader did not lose its place.
    EXPECT_EQ(pool.getSchemas()[1].groups[0].entries.size(), 2u);
}

} // namespace
