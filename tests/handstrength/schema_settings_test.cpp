// The schemas, custom sums and colour coding in the real settings file of the test's private folder: a changed bit
// anywhere is read as stored or told of with the file kept aside, and two copies of the program keep each other's
// changes.

#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/HandStrengthBits.h"
#include "handstrength/SchemaPoolSettings.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using handstrength::flagBits;

namespace {

const QDate today(2026, 12, 15);

HandGroupSchemaData schemaNamed(const std::string& name, std::uint64_t required)
{
    HandGroupSchemaEntry row;
    row.key = HandStrengthKey(required, flagBits({0}), "row");
    return {name, {HandStrengthGroup({row}, DetailHandEvaluations(), "G")}};
}

HandGroupTickSchemaPool::HandGroupTickSchema sumNamed(const std::string& name, std::uint64_t required)
{
    return {name, {HandStrengthKey(required, 0)}};
}

std::vector<std::string> namesOf(const HandGroupSchemaPool& pool)
{
    std::vector<std::string> names;
    for (const auto& schema : pool.getSchemas())
        names.push_back(schema.name);
    return names;
}

std::vector<std::string> namesOf(const HandGroupTickSchemaPool& pool)
{
    std::vector<std::string> names;
    for (const auto& schema : pool.getSchemas())
        if (!HandGroupTickSchemaPool::isBuiltIn(schema))
            names.push_back(schema.name);
    return names;
}

// The values QSettings reads from the groups that hold the player's work (the check sums are none of it).
std::map<QString, QVariant> workIn(const QString& fileName)
{
    std::map<QString, QVariant> values;
    QSettings settings(fileName, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        if ((key.startsWith("EV_Colors/") || key.startsWith("HandSelection/")) && !key.endsWith("/checkSum"))
            values[key] = settings.value(key);
    return values;
}

// The values of `work` as read from another file; a key it does not hold (a changed check sum's name) is passed over.
std::map<QString, QVariant> sameKeysIn(const QString& fileName, const std::map<QString, QVariant>& work)
{
    std::map<QString, QVariant> values;
    QSettings settings(fileName, QSettings::IniFormat);
    for (const auto& entry : work)
        values[entry.first] = settings.value(entry.first);
    return values;
}

class SchemaSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every copy aside is synced to the disk: in memory when the system offers a folder there.
        if (memory.isValid()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, memory.path());
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(memory.path()));
        }
        file = schemapool::storedFileName();
        QDir folder = QFileInfo(file).dir();
        folder.removeRecursively();
        folder.mkpath(".");
    }

    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", configFolder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QFile::decodeName(configFolder));
    }

    void removeCopies() const
    {
        const QDir folder = QFileInfo(file).dir();
        for (const QString& copy : folder.entryList({"*-unreadable-*"}, QDir::Files))
            QFile::remove(folder.filePath(copy));
    }

    QTemporaryDir memory{QStringLiteral("/dev/shm/vq-settings-XXXXXX")};
    const QByteArray configFolder = qgetenv("XDG_CONFIG_HOME");
    QString file;
};

// One changed bit at every offset of a small settings file holding a custom schema, a custom sum and a colour coding,
// as the program writes it: every value of the player's work reads as stored, or the user is told at start with the
// file kept aside byte for byte, and an unedited pool does not write over it.
TEST_F(SchemaSettings, AChangedBitAnywhereIsReadAsStoredOrToldWithACopyKept)
{
    ASSERT_TRUE(writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today).error.isEmpty());
    ASSERT_TRUE(writeSettingsValues(file, "EV_Colors",
                                    {{"colorCoding", true}, {"border1", -20.0f}, {"color1", QColor(128, 0, 0)},
                                     {"border2", 3.5f}, {"color2", QColor(0, 255, 0)}},
                                    today, IniSum::Checked)
                    .error.isEmpty());
    {
        HandGroupSchemaPool schemas;
        schemas.addSchema(schemaNamed("Mine", flagBits({7})));
        schemas.setDefaultName("Mine");
        ASSERT_TRUE(schemas.save().error.isEmpty());
        HandGroupTickSchemaPool sums;
        sums.addSchema(sumNamed("Sum", flagBits({3, 63})));
        ASSERT_TRUE(sums.save().error.isEmpty());
    }
    ASSERT_TRUE(writeSettingsValues(file, "mainwindow", {{"maximized", false}}, today).error.isEmpty());
    const QByteArray stored = fileBytes(file);
    const HandGroupSchemaPool schemasStored;
    const HandGroupTickSchemaPool sumsStored;
    ASSERT_EQ(namesOf(schemasStored), (std::vector<std::string>{"Standard", "Mine"}));
    ASSERT_EQ(namesOf(sumsStored), std::vector<std::string>{"Sum"});
    const std::map<QString, QVariant> work = workIn(file);
    ASSERT_EQ(work.at("EV_Colors/color2").value<QColor>(), QColor(0, 255, 0));

    QTemporaryDir readings;
    int told = 0;
    int cases = 0;
    for (int offset = 0; offset < stored.size(); ++offset) {
        for (const int bit : {offset % 8, (offset * 5 + 3) % 8}) {
            QByteArray damaged = stored;
            damaged[offset] = char(damaged[offset] ^ (1 << bit));
            removeCopies();
            ASSERT_TRUE(replaceFileBytes(file, damaged));
            const std::string where = " at offset " + std::to_string(offset) + ", bit " + std::to_string(bit);

            HandGroupSchemaPool schemas;
            HandGroupTickSchemaPool sums;
            const UnreadableSettings start =
                keepUnreadableSettings(file, schemas.storedUnreadable() || sums.storedUnreadable(), today);
            if (start.unreadable) {
                ++told;
                ASSERT_FALSE(start.copy.isEmpty()) << where;
                ASSERT_EQ(fileBytes(start.copy), damaged) << where;
                // "Edit Schemas…" and OK without a change writes nothing over it.
                ASSERT_TRUE(schemas.save().error.isEmpty());
                ASSERT_TRUE(sums.save().error.isEmpty());
                ASSERT_EQ(fileBytes(file), damaged) << where;
                continue;
            }
            ASSERT_EQ(schemas.encode(), schemasStored.encode()) << where;
            ASSERT_EQ(sums.encode(), sumsStored.encode()) << where;
            // QSettings reads a copy of its own name, so that it never answers from what it cached of another.
            const QString copy = readings.filePath(QString::number(++cases) + ".conf");
            ASSERT_TRUE(QFile::copy(file, copy));
            ASSERT_EQ(sameKeysIn(copy, work), work) << where;
        }
    }
    EXPECT_GT(told, stored.size());
}

// The example of the lost schemas: the first stored length changed. The pool shows "Standard" alone, the user is
// told at start, and OK without a change stores nothing over the value.
TEST_F(SchemaSettings, AStoredLengthChangedIsToldAndNeverReplacedByTheBuiltIn)
{
    HandGroupSchemaPool written;
    written.addSchema(schemaNamed("Mine", flagBits({7})));
    ASSERT_TRUE(written.save().error.isEmpty());
    QByteArray bytes = fileBytes(file);
    const int length = bytes.indexOf("@ByteArray(\\0\\0\\0\\x10") + 17;
    ASSERT_GT(length, 17);
    bytes[length] = '1';
    ASSERT_TRUE(replaceFileBytes(file, bytes));

    HandGroupSchemaPool pool;
    EXPECT_TRUE(pool.storedUnreadable());
    EXPECT_EQ(namesOf(pool), std::vector<std::string>{"Standard"});
    EXPECT_TRUE(keepUnreadableSettings(file, pool.storedUnreadable(), today).unreadable);
    ASSERT_TRUE(pool.save().error.isEmpty());
    EXPECT_EQ(fileBytes(file), bytes);
}

// Copy A and copy B both read the settings; one adds an entry and changes another, the other removes one and adds
// its own; whichever saves first, every change is stored, and an unchanged save stores nothing.
class TwoCopies : public SchemaSettings, public testing::WithParamInterface<bool>
{
};

TEST_P(TwoCopies, KeepEachOthersSchemas)
{
    const bool adderFirst = GetParam();
    {
        HandGroupSchemaPool seed;
        seed.addSchema(schemaNamed("S1", flagBits({1})));
        seed.addSchema(schemaNamed("S2", flagBits({2})));
        ASSERT_TRUE(seed.save().error.isEmpty());
    }
    HandGroupSchemaPool adder;
    HandGroupSchemaPool remover;
    adder.addSchema(schemaNamed("S3", flagBits({3})));
    adder.getSchemas()[1] = schemaNamed("S1", flagBits({11}));
    remover.removeSchema(2);
    remover.addSchema(schemaNamed("S4", flagBits({4})));
    remover.setDefaultName("S4");

    HandGroupSchemaPool& first = adderFirst ? adder : remover;
    HandGroupSchemaPool& second = adderFirst ? remover : adder;
    ASSERT_TRUE(first.save().error.isEmpty());
    ASSERT_TRUE(second.save().error.isEmpty());
    const QByteArray stored = fileBytes(file);
    // Saved again without a change: nothing is written, so a later copy's change stays too.
    ASSERT_TRUE(first.save().error.isEmpty());
    EXPECT_EQ(fileBytes(file), stored);

    const HandGroupSchemaPool read;
    std::vector<std::string> names = namesOf(read);
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Standard", "S1", "S3", "S4"}));
    EXPECT_EQ(read.findSchema("S1")->groups[0].entries[0].key.required, flagBits({11}));
    EXPECT_EQ(read.getDefaultName(), "S4");
    // The second to save holds the joined list.
    EXPECT_EQ(second.encode(), read.encode());
}

TEST_P(TwoCopies, KeepEachOthersCustomSums)
{
    const bool adderFirst = GetParam();
    {
        HandGroupTickSchemaPool seed;
        seed.addSchema(sumNamed("T1", flagBits({1})));
        seed.addSchema(sumNamed("T2", flagBits({2})));
        ASSERT_TRUE(seed.save().error.isEmpty());
    }
    HandGroupTickSchemaPool adder;
    HandGroupTickSchemaPool remover;
    adder.addSchema(sumNamed("T3", flagBits({3})));
    adder.getSchemas()[3] = sumNamed("T1", flagBits({11}));
    remover.removeSchema(4);
    remover.addSchema(sumNamed("T4", flagBits({4})));

    HandGroupTickSchemaPool& first = adderFirst ? adder : remover;
    HandGroupTickSchemaPool& second = adderFirst ? remover : adder;
    ASSERT_TRUE(first.save().error.isEmpty());
    ASSERT_TRUE(second.save().error.isEmpty());

    const HandGroupTickSchemaPool read;
    std::vector<std::string> names = namesOf(read);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"T1", "T3", "T4"}));
    EXPECT_EQ(*read.findSchema("T1"), sumNamed("T1", flagBits({11})));
    EXPECT_EQ(second.encode(), read.encode());
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoCopies, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AdderSavesFirst" : "RemoverSavesFirst");
                         });

} // namespace
