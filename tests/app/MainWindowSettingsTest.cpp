// Two copies of the program sharing one settings file: each close and each colour-coding OK writes only what that copy
// changed, so both copies' changes stay, whichever finishes first; a settings file that does not read whole is told
// of at every start, naming the copy kept of it.

#include "MainWindowTestSupport.h"

#include "app/Velmarquint.h"
#include "common/SettingsFile.h"
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "handstrength/HandStrengthBits.h"
#include "input/Prompter.h"

#include <QColor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

QVariant stored(const QString& key)
{
    return QSettings("Morvath", "Velmarquint").value(key);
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
        const QByteArray file = readFile(nativeSettingsFileName());
        EV_FE_CalculationsColorCodingDialog unchanged;
        unchanged.accept();
        QCOMPARE(readFile(nativeSettingsFileName()), file);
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
        QByteArray bytes = readFile(file);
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
            QVERIFY2(readFile(copy).contains(value), qPrintable(copy));
            // The close that writes the window state over the damaged file tells of the copy once more.
            script.answer(QMessageBox::Ok);
            QVERIFY(window->close());
            window.reset();
            QVERIFY(readFile(file).contains(value));
        }
    }
};

QTEST_MAIN(MainWindowSettingsTest)
#include "MainWindowSettingsTest.moc"
