/*
 * Drives the color coding dialog through its named child widgets and checks both what it shows and
 * what it leaves in the settings. The usual path is to seed the settings if needed, build a
 * dialog, click and fill widgets, call accept() or reject(), then read the keys back or build a
 * second dialog over the same settings. The settings are therefore the state shared by the steps
 * of one test, and they are emptied before the next begins. Message boxes and color choices are
 * answered by a script prepared before the dialog asks.
 */
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "foundation/dialogs/Prompter.h"

#include "support/WindowFit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

#include <cmath>

namespace {
// Opens the settings anew on each call and returns an invalid QVariant for a key that was never
// written. Tests use isValid() to tell "not saved" from a saved value such as false or 0.
QVariant stored(const char* key)
{
    QSettings settings("Morvath", "Velmarquint");
    return settings.value(QString("EV_Colors/") + key);
}

// Finds a widget by object name and type together, so a right name on a widget of another type
// also counts as missing. It ends the whole run through qFatal because QVERIFY returns without a
// value and cannot be used in a function that returns a pointer.
template <typename T> T* child(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(name);
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

void setBorders(QDialog& dialog, std::initializer_list<double> values)
{
    // Widget names count from 1: {-5, 0, 5} fills border1 to border3 and leaves border4 to border6
    // as they were. setValue also works on disabled boxes, so borders out of use can be filled
    // too.
    int k = 1;
    for (double value : values)
        child<QDoubleSpinBox>(dialog, qPrintable(QString("border%1").arg(k++)))->setValue(value);
}
} // namespace

// QtTest runs the private slots as tests, except init(), which it calls before every test and
// every data row, and the _data slots, which supply the rows of the test they are named after.
class ColorCodingDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh settings file: removing the group alone would leave the record of the summed groups naming it.
    void init() { QFile::remove(QSettings("Morvath", "Velmarquint").fileName()); }

    void formAsDesigned()
    {
        EV_FE_CalculationsColorCodingDialog dialog;
        QCOMPARE(dialog.objectName(), QString("EV_FE_ColorCodingDialog"));
        QVERIFY(dialog.width() >= 341 && dialog.height() >= 281);
        QCOMPARE(dialog.windowTitle(), QString("EV/FE Calculations: Color Coding"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // With no settings stored, all six borders are in use. They part the scale into seven
        // bands, hence a color7 but no border7.
        QVERIFY(child<QRadioButton>(dialog, "enableSixBorders")->isChecked());
        // Defaults of the settings, not of the form, fill the spin boxes.
        QCOMPARE(child<QDoubleSpinBox>(dialog, "border1")->value(), -20.0);
        QCOMPARE(child<QDoubleSpinBox>(dialog, "border6")->value(), 5.0);
        QCOMPARE(child<QPushButton>(dialog, "color7")->styleSheet(),
                 QString("border:1px solid #767676;background-color:#00c000"));
    }

    void threeBordersSaveAndReopen()
    {
        // Seeds a color for a band that three borders leave out of use, to show later that saving
        // neither replaces nor drops it. The temporary QSettings is gone before the dialog is
        // built.
        QSettings("Morvath", "Velmarquint").setValue("EV_Colors/color4", QColor(9, 9, 9));
        {
            EV_FE_CalculationsColorCodingDialog dialog;
            child<QRadioButton>(dialog, "enableThreeBorders")->click();
            QVERIFY(!child<QDoubleSpinBox>(dialog, "border4")->isEnabled());
            QVERIFY(!child<QPushButton>(dialog, "color6")->isEnabled());
            // The topmost band takes color7 however many borders are in use, so three borders use
            // colors 1, 2, 3 and 7.
            QVERIFY(child<QPushButton>(dialog, "color7")->isEnabled());
            setBorders(dialog, {-5, 0, 5});
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(stored("border3").toDouble(), 5.0);
        // A border out of use is stored as NaN, not left out. A missing key would convert to 0 and
        // fail here, so this also proves that the key was written.
        for (const char* key : {"border4", "border5", "border6"})
            QVERIFY2(std::isnan(stored(key).toFloat()), key);
        QCOMPARE(stored("color4").value<QColor>(), QColor(9, 9, 9));
        // color5 was never seeded, and accepting must not write a color for a band out of use.
        QVERIFY(!stored("color5").isValid());

        // The bands out of use keep their colours, each in a bordered swatch, and show borders above the last one
        // in use (their usual ones, -1, 1 and 5, are not).
        EV_FE_CalculationsColorCodingDialog reopened;
        QVERIFY(child<QRadioButton>(reopened, "enableThreeBorders")->isChecked());
        QCOMPARE(child<QDoubleSpinBox>(reopened, "border3")->value(), 5.0);
        // Counted up from border3: 5 + 1 = 6, then 7 and 8. Of the colors, the first is the seeded
        // (9, 9, 9) and the other two are defaults.
        const double shownBorders[] = {6, 7, 8};
        const char* const shownColors[] = {"#090909", "#c0ff00", "#00ff00"};
        for (int k = 4; k <= 6; ++k) {
            auto* border = child<QDoubleSpinBox>(reopened, qPrintable(QString("border%1").arg(k)));
            QCOMPARE(border->value(), shownBorders[k - 4]);
            QVERIFY(!border->isEnabled());
            QCOMPARE(child<QPushButton>(reopened, qPrintable(QString("color%1").arg(k)))->styleSheet(),
                     QString("border:1px solid #767676;background-color:") + shownColors[k - 4]);
        }
    }

    // Band 6 taken out of use and into use again, in two visits: its border and colour are what they were, and OK
    // stores them, not the dialog's own grey.
    void aBandTakenBackKeepsItsBorderAndColour_data()
    {
        QTest::addColumn<QColor>("band6");
        // An invalid color marks the row that seeds nothing, so the dialog has to fall back on its
        // default for band 6.
        QTest::newRow("the default colour") << QColor();
        QTest::newRow("a colour of the player's") << QColor(1, 2, 3);
    }
    void aBandTakenBackKeepsItsBorderAndColour()
    {
        QFETCH(QColor, band6);
        if (band6.isValid())
            QSettings("Morvath", "Velmarquint").setValue("EV_Colors/color6", band6);
        const QColor expected = band6.isValid() ? band6 : QColor(0, 255, 0);
        {
            EV_FE_CalculationsColorCodingDialog dialog;
            child<QRadioButton>(dialog, "enableFiveBorders")->click();
            dialog.accept();
        }
        QVERIFY(std::isnan(stored("border6").toFloat()));
        EV_FE_CalculationsColorCodingDialog reopened;
        QVERIFY(child<QRadioButton>(reopened, "enableFiveBorders")->isChecked());
        child<QRadioButton>(reopened, "enableSixBorders")->click();
        // The stored NaN must not reach the spin box. The usual 5 can return as it is because
        // border5 stands at 1, below it.
        QCOMPARE(child<QDoubleSpinBox>(reopened, "border6")->value(), 5.0);
        QVERIFY(child<QPushButton>(reopened, "color6")->isEnabled());
        QCOMPARE(child<QPushButton>(reopened, "color6")->styleSheet(),
                 "border:1px solid #767676;background-color:" + expected.name());
        reopened.accept();
        QCOMPARE(stored("border6").toFloat(), 5.0f);
        QCOMPARE(stored("color6").value<QColor>(), expected);
        // border5 was in use on both visits and must come through them unchanged.
        QCOMPARE(stored("border5").toFloat(), 1.0f);
    }

    void bordersThatDoNotAscend_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("coding");
        QTest::addColumn<bool>("refused");
        // All rows enter 1, 1, 2, where the equal pair already breaks the order. Only the first
        // row refuses it: the second has coding off, and the third uses border1 alone, which has
        // nothing to be compared with.
        QTest::newRow("three borders in use") << "enableThreeBorders" << true << true;
        QTest::newRow("coding off") << "enableThreeBorders" << false << false;
        QTest::newRow("one border in use") << "enableOneBorder" << true << false;
    }
    void bordersThatDoNotAscend()
    {
        QFETCH(QString, radio);
        QFETCH(bool, coding);
        QFETCH(bool, refused);
        // The answer is queued only where a message is expected, and before accept(), which does
        // not return until the message has been answered.
        Prompter::Script script;
        if (refused)
            script.answer(QMessageBox::Ok);
        EV_FE_CalculationsColorCodingDialog dialog;
        child<QRadioButton>(dialog, qPrintable(radio))->click();
        setBorders(dialog, {1, 1, 2});
        child<QCheckBox>(dialog, "enableColorCoding")->setChecked(coding);
        dialog.accept();
        QVERIFY(script.allAnswered());
        if (refused) {
            QCOMPARE(script.asked.size(), std::size_t(1));
            QCOMPARE(script.asked[0].title, QString("Borders Invalid"));
            QCOMPARE(script.asked[0].text, QString("Your specified borders do not succeed each other. Please make "
                                                   "sure that the limits follow an ascending order."));
            // Rejected is also the result a dialog starts with, so the missing colorCoding key
            // below is the firmer proof that accept() stopped before saving.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!stored("colorCoding").isValid());
        } else {
            QVERIFY(script.asked.empty());
            QCOMPARE(stored("colorCoding").toBool(), coding);
            // With coding off, the switch itself is saved but the borders are not, so border1 is
            // present just when coding is on.
            QCOMPARE(stored("border1").isValid(), coding);
        }
    }

    void colorChosenOrCancelled()
    {
        Prompter::Script script;
        script.answer(QColor(1, 2, 3));
        // An invalid color is what a cancelled choice gives. The second click must therefore leave
        // the swatch at #010203, and accept() must store that color.
        script.answer(QColor());
        EV_FE_CalculationsColorCodingDialog dialog;
        auto* button = child<QPushButton>(dialog, "color2");
        button->click();
        QCOMPARE(button->styleSheet(), QString("border:1px solid #767676;background-color:#010203"));
        button->click();
        QCOMPARE(button->styleSheet(), QString("border:1px solid #767676;background-color:#010203"));
        dialog.accept();
        QCOMPARE(stored("color2").value<QColor>(), QColor(1, 2, 3));
    }

    void cancelSavesNothing()
    {
        Prompter::Script script;
        script.answer(QColor(1, 2, 3));
        EV_FE_CalculationsColorCodingDialog dialog;
        // The color is really picked before the dialog is rejected, so a swatch that saved at
        // once, without waiting for accept(), would be caught.
        child<QPushButton>(dialog, "color1")->click();
        dialog.reject();
        QVERIFY(!stored("color1").isValid());
    }

    void textsFit_data() { addFontRows(); }

    void textsFit()
    {
        QFETCH(int, points);
        // Created before the dialog so that the dialog is built with this font in place, and, as
        // locals go in reverse order, destroyed after it.
        const ApplicationFont font(points);
        EV_FE_CalculationsColorCodingDialog dialog;
        const QStringList misfits = shownMisfits(dialog);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(ColorCodingDialogTest)
#include "ColorCodingDialogTest.moc"
