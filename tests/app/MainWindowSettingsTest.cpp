// Two copies of the program sharing one settings file: each close and each colour-coding OK writes only what that copy
// changed, so both copies' changes stay, whichever finishes first, but for borders that would cross; a settings file
// that does not read whole is told of at every start, naming the copy kept of it; one that is a FIFO is told of and
// never replaced.

#include "MainWindowTestSupport.h"

#include "app/Velmarquint.h"
#include "common/SettingsFile.h"
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "evfe/widgets/EvColors.h"
#include "handstrength/HandStrengthBits.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"

#include <QColor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

#include "support/OddFiles.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

QVariant stored(const QString& key)
{
    return QSettings("Morvath", "Velmarquint").value(key);
}

void setBorders(QDialog& dialog, const std::vector<double>& values)
{
    for (std::size_t k = 0; k < values.size(); ++k)
        dialog.findChild<QDoubleSpinBox*>(QString("border%1").arg(k + 1))->setValue(values[k]);
}

} // namespace

class MainWindowSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        const QString file = nativeSettingsFileName();
        QFile::remove(file);
        for (const QString& copy : QFileInfo(file).dir().entryList({"*-unreadable-*"}, QDir::Files))
            QFile::remove(QFileInfo(file).dir().filePath(copy));
    }

    void optionsOfBothCopiesStay_data()
    {
        QTest::addColumn<bool>("firstClosesFirst");
        QTest::newRow("first closes first") << true;
        QTest::newRow("second closes first") << false;
    }

    // The close used to write every option from memory, so the copy closing last undid the other's change.
    void optionsOfBothCopiesStay()
    {
        QFETCH(bool, firstClosesFirst);
        auto first = std::make_unique<Velmarquint>();
        auto second = std::make_unique<Velmarquint>();
        action(first.get(), "actionShow_Tab_Explanations")->setChecked(false);
        action(second.get(), "actionCheck_for_Updates_at_Startup")->setChecked(false);
        action(second.get(), "actionShow_EV_of_Single_Reactions")->setChecked(true);
        QVERIFY((firstClosesFirst ? first : second)->close());
        QVERIFY((firstClosesFirst ? second : first)->close());

        QCOMPARE(stored("optionmenu/showTabExplanations"), QVariant(false));
        QCOMPARE(stored("optionmenu/checkForUpdates"), QVariant(false));
        QCOMPARE(stored("optionmenu/EV_FE_ShowEVOfSingleReactions"), QVariant(true));
        const auto next = std::make_unique<Velmarquint>();
        QVERIFY(!action(next.get(), "actionShow_Tab_Explanations")->isChecked());
        QVERIFY(!action(next.get(), "actionCheck_for_Updates_at_Startup")->isChecked());
    }

    void coloursOfBothCopiesStay_data() { optionsOfBothCopiesStay_data(); }

    void coloursOfBothCopiesStay()
    {
        QFETCH(bool, firstClosesFirst);
        Prompter::Script script;
        script.answer(QColor(1, 2, 3));
        EV_FE_CalculationsColorCodingDialog first;
        EV_FE_CalculationsColorCodingDialog second;
        first.findChild<QDoubleSpinBox*>("border1")->setValue(-30);
        second.findChild<QPushButton*>("color2")->click();
        second.findChild<QDoubleSpinBox*>("border6")->setValue(7);
        (firstClosesFirst ? first : second).accept();
        (firstClosesFirst ? second : first).accept();
        QVERIFY(script.allAnswered());

        QCOMPARE(stored("EV_Colors/border1").toFloat(), -30.0f);
        QCOMPARE(stored("EV_Colors/color2").value<QColor>(), QColor(1, 2, 3));
        QCOMPARE(stored("EV_Colors/border6").toFloat(), 7.0f);
        // An OK without a change writes nothing.
        const QByteArray file = fileBytes(nativeSettingsFileName());
        EV_FE_CalculationsColorCodingDialog unchanged;
        unchanged.accept();
        QCOMPARE(fileBytes(nativeSettingsFileName()), file);
    }

    void bordersOfTwoCopiesNeverCross_data() { optionsOfBothCopiesStay_data(); }

    // One copy moves border 2 up to 1, the other border 3 down to 0: joined they would cross (-10, 1, 0, 10), a band
    // never shown and an OK refused for borders nobody set. The later copy's borders are stored whole; colours join.
    void bordersOfTwoCopiesNeverCross()
    {
        QFETCH(bool, firstClosesFirst);
        {
            EV_FE_CalculationsColorCodingDialog setUp;
            setUp.findChild<QRadioButton*>("enableFourBorders")->click();
            setBorders(setUp, {-10, -5, 5, 10});
            setUp.accept();
        }
        Prompter::Script script;
        script.answer(QColor(1, 2, 3));
        EV_FE_CalculationsColorCodingDialog first;
        EV_FE_CalculationsColorCodingDialog second;
        setBorders(first, {-10, 1});
        second.findChild<QPushButton*>("color2")->click();
        setBorders(second, {-10, -5, 0});
        (firstClosesFirst ? first : second).accept();
        (firstClosesFirst ? second : first).accept();
        QVERIFY(script.allAnswered());

        const std::vector<float> later =
            firstClosesFirst ? std::vector<float>{-10, -5, 0, 10} : std::vector<float>{-10, 1, 5, 10};
        for (std::size_t k = 0; k < later.size(); ++k)
            QCOMPARE(stored(QString("EV_Colors/border%1").arg(k + 1)).toFloat(), later[k]);
        QVERIFY(std::isnan(stored("EV_Colors/border5").toFloat()));
        QCOMPARE(stored("EV_Colors/color2").value<QColor>(), QColor(1, 2, 3));
        Prompter::Script none;
        EV_FE_CalculationsColorCodingDialog next;
        next.accept();
        QCOMPARE(next.result(), int(QDialog::Accepted));
        QVERIFY(none.asked.empty());
    }

    void aColourThatDoesNotReadIsToldOfAndNotUsed_data()
    {
        QTest::addColumn<QByteArray>("color3");
        // Stored as it was after an OK that did not change it; a line that does not read is kept aside instead.
        QTest::addColumn<bool>("kept");
        QTest::newRow("a text") << QByteArray("no colour") << true;
        QTest::newRow("an unknown colour model") << QByteArray("@Variant(\\0\\0\\0\\x43\\t\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)")
                                         << false;
    }

    // Colour 3 (from -10 to below -5) does not read: told of at start, never used, and an OK that changes only
    // border 1 does not write a default over a text that is still there.
    void aColourThatDoesNotReadIsToldOfAndNotUsed()
    {
        QFETCH(QByteArray, color3);
        QFETCH(bool, kept);
        const QString file = nativeSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("[EV_Colors]\ncolor3=" + color3 + "\n");
        written.close();

        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        auto window = std::make_unique<Velmarquint>();
        QTRY_VERIFY(script.allAnswered());
        QCOMPARE(script.asked[0].title, QString("Settings Not Read"));
        QCOMPARE(evColorFor(-7), QColor(255, 128, 0));

        {
            EV_FE_CalculationsColorCodingDialog dialog;
            setBorders(dialog, {-30});
            dialog.accept();
        }
        QCOMPARE(stored("EV_Colors/border1").toFloat(), -30.0f);
        QCOMPARE(script.asked.size(), std::size_t(1));
        if (kept)
            QCOMPARE(stored("EV_Colors/color3").toString(), QString::fromLatin1(color3));
        QCOMPARE(evColorFor(-7), QColor(255, 128, 0));
        window.reset();
    }

    // A file that reads whole, where what the program reads it through was refused (no private copy of it could be
    // read): told of with the reason, and nothing is told once the read works.
    void aRefusedReadOfAFileThatReadsIsToldOf()
    {
        const QString file = nativeSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("[optionmenu]\ncheckForUpdates=false\n");
        written.close();

        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        tellOfUnreadableSettings(file, false, nullptr, "Its private copy was taken away while it was read");
        QCOMPARE(script.asked.size(), std::size_t(1));
        QCOMPARE(script.asked[0].title, QString("Settings Not Read"));
        QVERIFY2(script.asked[0].text.contains("could not be read: Its private copy was taken away while it was read."),
                 qPrintable(script.asked[0].text));
        tellOfUnreadableSettings(file, false, nullptr, ProgramSettings().refusal());
        QCOMPARE(script.asked.size(), std::size_t(1));
        QVERIFY(QFileInfo(file).dir().entryList({"*-unreadable-*"}, QDir::Files).isEmpty());
    }

    // Velmarquint.conf as a FIFO: the start used to block for good in QSettings' constructor. The window opens with
    // its defaults; the file is told of, as is the first write refused (the options the start sets), each with the
    // reason, and no write replaces it.
    void aSettingsFileThatIsAFifoIsToldOfAndNeverReplaced()
    {
        const QString file = nativeSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(makeOddFile(file, OddKind::Fifo));
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Ok);
        auto window = std::make_unique<Velmarquint>();
        QTRY_VERIFY(script.allAnswered());
        QStringList titles;
        for (const auto& asked : script.asked) {
            titles << asked.title;
            QVERIFY2(asked.text.contains("It is a FIFO (a named pipe), not a file"), qPrintable(asked.text));
        }
        titles.sort();
        QCOMPARE(titles, QStringList({"Settings Not Read", "Settings Not Saved"}));
        QVERIFY(action(window.get(), "actionShow_Tab_Explanations")->isChecked());

        action(window.get(), "actionShow_Tab_Explanations")->setChecked(false);
        QVERIFY(window->close());
        QCOMPARE(script.asked.size(), std::size_t(2));
        QVERIFY(S_ISFIFO(nodeAt(file).mode));
    }

    // The first stored length of the schema list changed: told at this start and the next, of the same copy.
    void aDamagedSchemaListIsToldOfAtEveryStart()
    {
        {
            HandGroupSchemaPool pool;
            HandGroupSchemaEntry row;
            row.key = HandStrengthKey(handstrength::flagBits({7}), 0);
            pool.addSchema({"Mine", {HandStrengthGroup({row}, DetailHandEvaluations(), "G")}});
            QVERIFY(pool.save().error.isEmpty());
        }
        const QString file = nativeSettingsFileName();
        QByteArray bytes = fileBytes(file);
        const int length = bytes.indexOf("@ByteArray(\\0\\0\\0\\x10") + 17;
        QVERIFY(length > 17);
        bytes[length] = '1';
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();

        const QByteArray value = bytes.mid(length - 17, 40);
        for (int start = 0; start < 2; ++start) {
            Prompter::Script script;
            script.answer(QMessageBox::Ok);
            auto window = std::make_unique<Velmarquint>();
            QTRY_VERIFY(script.allAnswered());
            QCOMPARE(script.asked.size(), std::size_t(1));
            QCOMPARE(script.asked[0].title, QString("Settings Not Read"));
            const QString text = script.asked[0].text;
            const int from = text.indexOf("kept as \"") + 9;
            QVERIFY2(from > 9, qPrintable(text));
            const QString copy = text.mid(from, text.indexOf('"', from) - from);
            QVERIFY2(fileBytes(copy).contains(value), qPrintable(copy));
            // The close that writes the window state over the damaged file tells of the copy once more.
            script.answer(QMessageBox::Ok);
            QVERIFY(window->close());
            window.reset();
            QVERIFY(fileBytes(file).contains(value));
        }
    }
    void aSettingsFileThatHoldsNothingIsToldOfWithACopy_data()
    {
        QTest::addColumn<QByteArray>("nothing");
        QTest::newRow("no byte") << QByteArray();
        QTest::newRow("one blank line") << QByteArray("\n");
    }

    // The program never writes such a file: it is no first start, and is told of with the copy kept of it.
    void aSettingsFileThatHoldsNothingIsToldOfWithACopy()
    {
        QFETCH(QByteArray, nothing);
        const QString file = nativeSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QCOMPARE(empty.write(nothing), qint64(nothing.size()));
        empty.close();

        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        auto window = std::make_unique<Velmarquint>();
        QTRY_VERIFY(script.allAnswered());
        QCOMPARE(script.asked[0].title, QString("Settings Not Read"));
        const QString text = script.asked[0].text;
        QVERIFY2(text.contains("held nothing") || text.contains("holds nothing"), qPrintable(text));
        const int from = text.indexOf("kept as \"") + 9;
        QVERIFY2(from > 9, qPrintable(text));
        const QString copy = text.mid(from, text.indexOf('"', from) - from);
        QCOMPARE(fileBytes(copy), nothing);
        // Written once, the file reads: the close tells of nothing more.
        QVERIFY(window->close());
        QCOMPARE(script.asked.size(), std::size_t(1));
        window.reset();
        QCOMPARE(fileBytes(copy), nothing);
        QCOMPARE(QFileInfo(file).dir().entryList({"*-unreadable-*"}, QDir::Files).size(), 1);
    }

    // A file that begins with a byte-order mark: its colour, a stream spelled in escapes, is read as stored and the
    // file is not told of (it was at every start, and the colour left unused).
    void aSettingsFileWithAByteOrderMarkIsReadWithItsColours()
    {
        const QString file = nativeSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile marked(file);
        QVERIFY(marked.open(QIODevice::WriteOnly));
        // Colour 3 as green (0, 128, 0): model 1 (RGB), then alpha, red, green, blue and padding, 16 bits each.
        marked.write("\xef\xbb\xbf[EV_Colors]\n"
                     "color3=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\x80\\x80\\0\\0\\0\\0)\n");
        marked.close();

        Prompter::Script none;
        auto window = std::make_unique<Velmarquint>();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(none.asked.empty());
        QCOMPARE(evColorFor(-7), QColor(0, 128, 0));
        window.reset();
    }
};

QTEST_MAIN(MainWindowSettingsTest)
#include "MainWindowSettingsTest.moc"
