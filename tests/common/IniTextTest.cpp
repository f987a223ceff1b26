// Settings files read line by line and values set in them, checked against QSettings' own reader and writer.

#include "common/IniStreamValues.h"
#include "common/IniText.h"
#include "common/SettingsFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes + "0a1F,;=\"\\ ";
}

class IniTextTest : public testing::Test
{
protected:
    QString path(const char* name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// What QSettings wrote itself, changed in one group: it reads every value back, and all other lines keep their bytes.
TEST_F(IniTextTest, ValuesSetLineByLineReadBackThroughQSettings)
{
    const QString file = path("written.conf");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("top", 1);
        settings.setValue("mainwindow/size", QSize(3, 4));
        settings.setValue("mainwindow/kept", "as it was");
        settings.setValue("optionmenu/flag", false);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    const QByteArray before = fileBytes(file);
    ASSERT_TRUE(parseIni(before).whole);

    const std::vector<std::pair<QString, QVariant>> values = {
        {"size", QSize(640, 480)},
        {"pos", QPoint(-5, 7)},
        {"rect", QRect(1, 2, 3, 4)},
        {"maximized", true},
        {"count", -42},
        {"border", 0.1 + 0.2},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"bytes", everyByte()},
        {"empty bytes", QByteArray()},
        {"text", QString::fromUtf8(" lead, semi; eq= quote\" back\\ tab\t é \u263a @ trail ")},
        {"at", "@ByteArray(not bytes)"},
        {"list", QStringList{"a", "b,c"}},
        {"date", QDate(2026, 12, 15)},
        {"nested/key", 7},
    };
    const QByteArray after = withIniValues(before, "mainwindow", values);
    EXPECT_TRUE(parseIni(after).whole);
    ASSERT_TRUE(replaceFileBytes(file, after));

    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.status(), QSettings::NoError);
    EXPECT_EQ(settings.value("top").toInt(), 1);
    EXPECT_EQ(settings.value("mainwindow/kept").toString(), "as it was");
    EXPECT_EQ(settings.value("optionmenu/flag").toBool(), false);
    settings.beginGroup("mainwindow");
    for (const auto& [key, value] : values) {
        const QVariant read = settings.value(key);
        if (key == "nan")
            EXPECT_TRUE(std::isnan(read.toFloat()));
        else if (key == "border")
            EXPECT_EQ(read.toDouble(), value.toDouble());
        else if (value.userType() == QMetaType::Int || value.userType() == QMetaType::Bool)
            EXPECT_EQ(read.toString(), value.toString()) << key.toStdString();
        else
            EXPECT_EQ(read, value) << key.toStdString();
    }
    // The lines of the other groups and the key before the changed one are untouched.
    const int sizeLine = before.indexOf("size=");
    EXPECT_EQ(after.left(sizeLine), before.left(sizeLine));
    const int nextGroup = before.indexOf("[optionmenu]");
    EXPECT_TRUE(after.endsWith(before.mid(nextGroup)));
}

TEST_F(IniTextTest, ANewGroupAndTheTopLevelAreAdded)
{
    const QString file = path("new.conf");
    QByteArray bytes = withIniValues(QByteArray(), "HandSelection", {{"tree", QByteArray("\x00\x01)", 3)}});
    bytes = withIniValues(bytes, QString(), {{"releaseNoteVersion", 1.5f}});
    bytes = withIniValues(bytes, "General", {{"odd", "group"}});
    EXPECT_TRUE(parseIni(bytes).whole);
    ASSERT_TRUE(replaceFileBytes(file, bytes));
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("HandSelection/tree").toByteArray(), QByteArray("\x00\x01)", 3));
    EXPECT_EQ(settings.value("releaseNoteVersion").toFloat(), 1.5f);
    EXPECT_EQ(settings.value("General/odd").toString(), "group");
    EXPECT_EQ(*iniByteArray(parseIni(bytes).find("HandSelection", "tree")->value), QByteArray("\x00\x01)", 3));
}

// A settings file with lines that do not read is kept aside, once, before it is written without them.
TEST_F(IniTextTest, AFileThatDoesNotReadWholeIsKeptAsideBeforeItIsWritten)
{
    const QString file = path("Velmarquint.conf");
    const QByteArray damaged = "[optionmenu]\nshowHintTooltips<false\ncheckForUpdates=true\n[mainwindow\nsize=1\n"
                               "[HandSelection]\nx=1\ny=@ByteArray(cut";
    ASSERT_TRUE(replaceFileBytes(file, damaged));
    const QDate today(2026, 12, 15);
    SettingsFileWrite written = writeSettingsValues(file, "optionmenu", {{"checkForUpdates", false}}, today);
    EXPECT_TRUE(written.error.isEmpty());
    EXPECT_EQ(written.copy, path("Velmarquint-unreadable-2026-12-15.conf"));
    EXPECT_EQ(fileBytes(written.copy), damaged);
    EXPECT_EQ(fileBytes(file), "[optionmenu]\ncheckForUpdates=false\n[HandSelection]\nx=1\n");

    written = writeSettingsValues(file, "optionmenu", {{"showHintTooltips", true}}, today);
    EXPECT_TRUE(written.error.isEmpty());
    EXPECT_TRUE(written.copy.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the file and its one copy
}

// Lines that QSettings passes over or reads as something else than what was written.
TEST(IniTextWhole, EveryLineThatDoesNotReadIsFound)
{
    const QByteArray good = "[HandSelection]\nHandSelectionTreeNew=@ByteArray(\\0\\x1)\n";
    ASSERT_TRUE(parseIni(good).whole);
    ASSERT_EQ(*iniByteArray(parseIni(good).lines.at(0).value), QByteArray("\0\x01", 2));
    const char* damaged[] = {
        "[HandSelection\nHandSelectionTreeNew=@ByteArray()\n",       // heading without "]"
        "[HandSelection]\x0bHandSelectionTreeNew=@ByteArray()\n",    // line end changed
        "[HandSelection]\nHandSelectionTreeNew<@ByteArray()\n",      // no "="
        "[HandSelection]\nHandSelection TreeNew=@ByteArray()\n",     // a name QSettings never writes
        "[HandSelection]\nHandSelectionTreeNew=@ByteArray(\\q)\n",   // unknown escape
        "[HandSelection]\nHandSelectionTreeNew=\"@ByteArray()\n",    // quote left open
        "[HandSelection]\nHandSelectionTreeNew=@ByteArray()\\\n",    // escape at the end
        "[HandSelection]\nHandSelectionTreeNew=@ByteArray()",        // cut before the line end
        "[HandSelection]\nx=1\nx=2\n",                               // a key twice
        "; a comment\n",
        "[Hand%Selection]\nx=1\n",                                   // escape that does not close
    };
    for (const char* text : damaged)
        EXPECT_FALSE(parseIni(text).whole) << text;
    EXPECT_TRUE(parseIni("[g]\nlist=a, \"b,c\"\n").whole);
    EXPECT_FALSE(iniByteArray("@ByteArray(,)"));
    EXPECT_FALSE(iniByteArray("@ByteArray(\\x100)"));
    EXPECT_FALSE(iniByteArray("@Variant()"));
}


// Every file that this reader counts as whole reads to QSettings as the same keys with the same values: each value
// of ours, alone in a file, reads to QSettings as it reads in the whole file.
void expectReadAlikeByQSettings(const QByteArray& bytes, QTemporaryDir& folder, int& files)
{
    const IniText text = parseIni(bytes);
    if (!text.whole)
        return;
    const QString whole = folder.filePath(QStringLiteral("whole-%1.conf").arg(files++));
    ASSERT_TRUE(replaceFileBytes(whole, bytes));
    QSettings settings(whole, QSettings::IniFormat);
    QStringList ours;
    for (const IniLine& line : text.lines) {
        const QString key = line.group.isEmpty() ? line.key : line.group + '/' + line.key;
        ours << key;
        // The group's heading as written, then the line as it is in the file.
        QByteArray alone = withIniValues(QByteArray(), line.group, {{"k", 1}});
        alone.truncate(alone.indexOf('\n') + 1);
        alone += bytes.mid(line.begin, line.end - line.begin);
        const QString single = folder.filePath(QStringLiteral("alone-%1.conf").arg(files++));
        ASSERT_TRUE(replaceFileBytes(single, alone));
        // Looked up first in a copy of its own as well: QSettings reads a group when a key first asks for it, and
        // what it finds can depend on what it read before.
        const QString fresh = folder.filePath(QStringLiteral("fresh-%1.conf").arg(files++));
        ASSERT_TRUE(replaceFileBytes(fresh, bytes));
        const QVariant inAlone = QSettings(single, QSettings::IniFormat).value(key);
        QSettings first(fresh, QSettings::IniFormat);
        EXPECT_TRUE(first.contains(key)) << key.toStdString() << " in " << bytes.toPercentEncoding().constData();
        for (const QVariant& inWhole : {first.value(key), settings.value(key)}) {
            // A changed type in a stored variant reads as an unknown type, which does not compare.
            EXPECT_TRUE(inWhole == inAlone ||
                        (inWhole.userType() == inAlone.userType() && !QMetaType::isRegistered(inWhole.userType())))
                << key.toStdString() << " in " << bytes.toPercentEncoding().constData();
        }
    }
    QStringList theirs = settings.allKeys();
    ours.sort();
    theirs.sort();
    EXPECT_EQ(ours, theirs) << bytes.toPercentEncoding().constData();
}

// A lone "\r" ends a line for QSettings, and ";" outside quotes ends what it reads of one: such a file does not read
// whole here, so it is kept aside and written without those lines, which then read alike to both.
TEST_F(IniTextTest, BothReadersSplitLinesAlike)
{
    const char* disagreeing[] = {
        "[Options]\nk=a\rm=b\n",    // QSettings reads "m" too
        "top=1\r[%General]\nx=1\n", // and puts "x" under "General"
        "[g]\nk=a;b\n",             // and reads "a" alone
        "[g]\nk=\"a\nb\"\n",        // a quote across the line end
        "[g]\nk=a\\\r\nm=b\n",      // an escaped line end
        "[g]\n\\k=1\n",             // it lists "g//k" and finds nothing for it
        "[g]\nk\\=1\n",             // the "=" escaped: no key at all
        "[g]\nk%2F=1\nm=2\n",       // an escaped "/" ends the key with an empty part
        "a\\b=1\n[z]\nq=1\n",       // a nested key at the top level, missed until every group was read
        "[g]\nk=1\n[g\\h]\nx=1\n",  // a group of nested names hides "g/k" from a first lookup
        "EV_Colors\\color3=1\n[EV_Colors]\ncolor3=2\n", // one key twice, the one read depends on the lookups
        "[a]\nb%2Fc=1\nb\\c=2\n",                       // the same key twice through an escape
        "\xef\xbb\xbfk=1\n[g]\nm=2\n",                  // a byte-order mark before a key becomes part of it
        "\xef\xbb\xbf[g]\nk=\xc3\xa9\nm=2\n",           // after a byte-order mark, bytes above ASCII read as UTF-8
    };
    int files = 0;
    for (const char* text : disagreeing) {
        EXPECT_FALSE(parseIni(text).whole) << text;
        const QByteArray cleaned = withoutSkippedLines(text);
        EXPECT_TRUE(parseIni(cleaned).whole) << text;
        expectReadAlikeByQSettings(cleaned, folder, files);
    }
    EXPECT_TRUE(parseIni("[g]\r\nk=\"a;b\"\r\n\r\n").whole);

    // One changed bit at every offset of a file as the program writes it: whole to both, or not whole.
    QByteArray file = withIniValues(QByteArray(), "optionmenu", {{"flag", true}, {"text", "a;b, c=\"d\""}});
    file = withIniValues(file, "EV_Colors", {{"color1", QDate(2026, 12, 15)}, {"border1", -20.0f}}, IniSum::Checked);
    file = withIniValues(file, "HandSelection", {{"pool", QByteArray("\0\x03V\r\n;,", 8)}}, IniSum::Checked);
    file = withIniValues(file, QString(), {{"size", QSize(3, 4)}});
    ASSERT_TRUE(parseIni(file).whole);
    for (int offset = 0; offset < file.size(); ++offset) {
        for (const int bit : {offset % 8, (offset * 3 + 5) % 8}) {
            QByteArray changed = file;
            changed[offset] = char(changed[offset] ^ (1 << bit));
            expectReadAlikeByQSettings(changed, folder, files);
        }
    }
}

// A file that begins with a byte-order mark reads as QSettings reads it, and a write keeps the mark and every heading.
TEST_F(IniTextTest, AByteOrderMarkReadsAsQSettingsReadsIt)
{
    const QByteArray marked =
        "\xef\xbb\xbf[optionmenu]\nshowHintTooltips=false\ncheckForUpdates=false\n[mainwindow]\nmaximized=true\n";
    ASSERT_TRUE(parseIni(marked).whole);
    int files = 0;
    expectReadAlikeByQSettings(marked, folder, files);

    QByteArray written = withIniValues(marked, "optionmenu", {{"showPlotExplanation", false}});
    written = withIniValues(written, "EV_Colors", {{"border1", -8.0}}, IniSum::Checked);
    written = withIniValues(written, QString(), {{"releaseNoteVersion", 1.5}});
    EXPECT_TRUE(written.startsWith("\xef\xbb\xbf"));
    EXPECT_TRUE(written.contains("[optionmenu]\nshowHintTooltips=false\ncheckForUpdates=false\nshowPlotExplanation"));
    EXPECT_TRUE(parseIni(written).whole);
    EXPECT_EQ(withoutSkippedLines(written), written);
    expectReadAlikeByQSettings(written, folder, files);
    ASSERT_TRUE(replaceFileBytes(path("marked.conf"), written));
    QSettings settings(path("marked.conf"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("optionmenu/showHintTooltips").toString(), "false");
    EXPECT_EQ(settings.value("mainwindow/maximized").toString(), "true");
    EXPECT_EQ(settings.value("EV_Colors/border1").toDouble(), -8.0);
    EXPECT_EQ(settings.value("releaseNoteVersion").toDouble(), 1.5);
}

// QSettings decodes the data stream in "@Variant(...)" and trusts it: a list that claims 2^31 items makes it throw
// std::bad_alloc, a colour of an unknown colour model is undefined behaviour in QColor. Such a line is found however the value
// spells it, and what QSettings may read of the file holds every other value.
TEST_F(IniTextTest, AStoredStreamQSettingsMustNotDecodeIsFound)
{
    const QByteArray colour = "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x1\\x1\\x2\\x2\\x3\\x3\\0\\0)";
    const QByteArray unreadable[] = {
        "@Variant(\\0\\0\\0\\t\\x80\\0\\0\\0)",                          // a list of 2^31 items
        "@Variant(\\0\\0\\0\\v\\x80\\0\\0\\0)",                          // a text list of as many
        "@Variant(\\0\\0\\0\\f\\x7f\\xff\\xff\\xff)",                    // bytes that are not there
        "@Variant(\\0\\0\\0\\x43\\t\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)", // a colour of model 9
        "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\0\\0\\0\\0\\0)",   // a colour cut short
        "@Variant(\\0\\0\\0\\x87\\x7f\\xc0\\0\\0\\0)",                   // a byte after the float
        "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QFont\\0)",                 // a type the program never stores
        "\\x40Variant(\\0\\0\\0\\t\\x80\\0\\0\\0)",                      // the "@" as an escape
        "\"a\", @Variant(\\0\\0\\0\\t\\x80\\0\\0\\0)",                   // an item of a list
        "@Variant(\\0\\0\\0\\t\\x80\\0\\0\\0\\\n)",                      // closed after an escaped line end
        "@DateTime(\\0\\0\\0\\t\\0\\x80\\0\\0\\0)",                      // a list in the newer form
        "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\0\\0\\x1\\0\\0\\0\\0\\x3\\0\\0\\0\\x4Mars)", // a time zone
    };
    for (const QByteArray& value : unreadable) {
        const QByteArray file = "[EV_Colors]\ncolor1=" + value + "\ncolor2=" + colour + "\n[optionmenu]\nflag=true\n";
        EXPECT_FALSE(parseIni(file).whole) << value.constData();
        ASSERT_EQ(unsafeIniValues(file).size(), 1u) << value.constData();
        const QByteArray readable = withoutUnsafeIniValues(file);
        EXPECT_TRUE(unsafeIniValues(readable).empty());
        EXPECT_TRUE(parseIni(withoutSkippedLines(file)).whole);
        ASSERT_TRUE(replaceFileBytes(path("readable.conf"), readable));
        QSettings settings(path("readable.conf"), QSettings::IniFormat);
        EXPECT_FALSE(settings.contains("EV_Colors/color1")) << value.constData();
        EXPECT_EQ(settings.value("EV_Colors/color2").userType(), int(QMetaType::QColor));
        EXPECT_EQ(settings.value("optionmenu/flag").toString(), "true");
    }
    // What the program stores, and the forms QSettings writes for the types a value of the program could have.
    const QByteArray readable[] = {
        colour,
        "@Variant(\\0\\0\\0\\x87\\x7f\\xc0\\0\\0)",
        "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\0\\0\\x1\\0\\0\\0\\0\\x1)",
        iniValueText(QStringList{"a", "b,c"}),
        iniValueText(QVariantList{1, 2.5, QStringList{"x"}, QByteArray("\0\1", 2), QVariantList{QDate(2026, 1, 2)}}),
        iniValueText(QDate(2026, 12, 15)),
        iniValueText(QRect(1, 2, 3, 4)),
    };
    for (const QByteArray& value : readable) {
        const QByteArray file = "[g]\nk=" + value + "\n";
        EXPECT_TRUE(unsafeIniValues(file).empty()) << value.constData();
        EXPECT_TRUE(parseIni(file).whole) << value.constData();
    }
}

// A changed byte that makes an escape take in the letter after it still reads, as another byte array: it is not read.
TEST(IniTextWhole, AByteArrayReadsOnlyAsWritten)
{
    const QByteArray written = iniValueText(QByteArray("\x03VQsum"));
    ASSERT_EQ(written, "@ByteArray(\\x3VQsum)");
    EXPECT_EQ(iniByteArray(written), QByteArray("\x03VQsum"));
    EXPECT_FALSE(iniByteArray("@ByteArray(\\x3FQsum)"));
    EXPECT_FALSE(iniByteArray("@ByteArray(\\xA)"));
}

} // namespace
