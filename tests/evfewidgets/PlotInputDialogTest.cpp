/*
 * Checks the dialog that asks which quantities, variants and range to plot: its size with and
 * without help, its default choices, its limits and its refusal of a range with nothing in it.
 * Most tests fill the dialog through its setters and read it back without showing it. The refusal
 * test runs it through Prompter::exec, where a script prepared beforehand plays the user.
 */
#include "evfe/widgets/PlotInputDialog.h"
#include "foundation/dialogs/Prompter.h"

#include "support/WindowFit.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class PlotInputDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void heightFollowsTheHelp()
    {
        // The form's sizes are the least; the font may ask for more.
        QApplication::setFont(QFont("Sans Serif", 9));
        PlotInputDialog withoutHelp(nullptr, false);
        QVERIFY(withoutHelp.height() >= 410);
        PlotInputDialog withHelp(nullptr, true);
        QVERIFY(withHelp.width() >= 436 && withHelp.height() >= 526);
        QVERIFY(withHelp.height() > withoutHelp.height());
        // isVisibleTo asks whether the help would show if the dialog did. isVisible would be false
        // in any case, since neither dialog is on screen.
        QVERIFY(!withoutHelp.findChild<QWidget*>("explanationWidget")->isVisibleTo(&withoutHelp));
        QVERIFY(!(withHelp.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(withHelp.windowTitle(), QString("Plot Graph for Variables"));
        // Hiding the help gives its space back: the dialog must shrink to exactly the height of
        // one built without help.
        withHelp.findChild<QPushButton*>("hideExplanationButton")->click();
        QCOMPARE(withHelp.height(), withoutHelp.height());
        QVERIFY(!withHelp.showsHelp());
    }

    // OK is off until both lists have a choice, and an empty list does not count as one. Filling a
    // list selects its first entry, so OK comes on without a click.
    void okNeedsBothQuantities()
    {
        PlotInputDialog dialog(nullptr, false);
        auto* ok = dialog.findChild<QPushButton*>("okButton");
        dialog.setYAxisVariables({"Overall EV Player1"});
        QVERIFY(!ok->isEnabled());
        dialog.setXAxisVariables({});
        QVERIFY(!ok->isEnabled());
        dialog.setXAxisVariables({"Deadmoney", "Effective Stacksize Player1"});
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.xAxisVariable(), QString("Deadmoney"));
        QCOMPARE(dialog.yAxisVariable(), QString("Overall EV Player1"));
    }

    void oneVariantAtATime()
    {
        PlotInputDialog dialog(nullptr, false);
        dialog.setVariants({"All Variants", "Main Variant", "Other"});
        QCOMPARE(dialog.selectedVariants(), QStringList{"All Variants"});
        // The first variant is selected by default. Selecting the third must drop it, so the
        // answer holds one name and not two.
        dialog.findChild<QListWidget*>("variantList")->item(2)->setSelected(true);
        QCOMPARE(dialog.selectedVariants(), QStringList{"Other"});
    }

    void rangesAndTheHiddenStep()
    {
        PlotInputDialog dialog(nullptr, false);
        // 600 is cut to the upper limit of 500, and the -3 below is raised to 0. The step stays at
        // 1, as its box cannot be edited.
        dialog.setIterateTo(600.0f);
        QCOMPARE(dialog.iterateTo(), 500.0);
        auto* from = dialog.findChild<QDoubleSpinBox*>("iterateFrom");
        from->setValue(-3);
        QCOMPARE(dialog.iterateFrom(), 0.0);
        QCOMPARE(dialog.stepSize(), 1.0);
        QVERIFY(!dialog.findChild<QDoubleSpinBox*>("stepSize")->isEnabled());
    }

    // OK with a range that holds nothing to plot says so and keeps the dialog open for a better one.
    void emptyOrReversedRangesAreRefused_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("refused");
        QTest::addRow("reversed") << 20.0 << 5.0 << true;
        QTest::addRow("of no width") << 5.0 << 5.0 << true;
        QTest::addRow("from 0 to 0") << 0.0 << 0.0 << true;
        QTest::addRow("ascending") << 5.0 << 20.0 << false;
        // The boxes work to two decimals, so 5.00 to 5.01 is the narrowest range that still
        // ascends.
        QTest::addRow("a hundredth wide") << 5.0 << 5.01 << false;
    }
    void emptyOrReversedRangesAreRefused()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, refused);
        PlotInputDialog dialog(nullptr, false);
        dialog.setXAxisVariables({"Deadmoney"});
        dialog.setYAxisVariables({"Overall EV Player1"});
        dialog.setVariants({"All Variants"});
        Prompter::Script script;
        bool stayedOpen = false;
        // Runs while the dialog is open inside Prompter::exec, so the reference to stayedOpen is
        // still valid. The Return key presses OK; had the dialog accepted the range, result()
        // would be 1 instead of 0.
        script.act([from, to, refused, &stayedOpen](QDialog* shown) {
            shown->findChild<QDoubleSpinBox*>("iterateFrom")->setValue(from);
            shown->findChild<QDoubleSpinBox*>("iterateTo")->setValue(to);
            QTest::keyClick(shown->findChild<QDoubleSpinBox*>("iterateTo"), Qt::Key_Return);
            if (refused) {
                // Still open: the range can be mended, or the dialog cancelled.
                stayedOpen = shown->result() == 0;
                shown->findChild<QPushButton*>("cancelButton")->click();
            }
            return QVariant();
        });
        // The message box opens while the step above is still handling the Return key, so its
        // answer has to be in the script before exec starts. An accepted range asks nothing more.
        if (refused)
            script.answer(QMessageBox::Ok);
        QCOMPARE(Prompter::exec(dialog), int(refused ? QDialog::Rejected : QDialog::Accepted));
        QVERIFY(script.allAnswered());
        // The dialog itself counts as the first question, and a refused range adds the message box
        // as the second, found at index 1.
        QCOMPARE(script.asked.size(), std::size_t(refused ? 2 : 1));
        if (refused) {
            QVERIFY(stayedOpen);
            QCOMPARE(script.asked[1].title, QString("Plot Range Invalid"));
            // The numbers are formatted with the user's locale, so the expected text is built the
            // same way. For 20 and 5 it names 20 and 5 with two decimals, in the order they were
            // entered.
            QVERIFY2(script.asked[1].text.startsWith(
                         QString("There is nothing to plot from %1 to %2.")
                             .arg(QLocale().toString(from, 'f', 2), QLocale().toString(to, 'f', 2))),
                     qPrintable(script.asked[1].text));
        }
    }

    void textsFit_data() { addFontRows(); }

    // Every caption, button and choice whole, the help included, from a small desktop font to a large one.
    void textsFit()
    {
        QFETCH(int, points);
        // Made before the dialog, so that the dialog is laid out with this font.
        const ApplicationFont font(points);
        PlotInputDialog dialog(nullptr, true);
        dialog.setXAxisVariables({"Deadmoney", "Effective Stacksize Player1", "Effective Stacksize Player2"});
        dialog.setYAxisVariables({"Overall EV Player1", "Player2 3-bets:EV Player 2"});
        dialog.setVariants({"Main Variant"});
        QStringList misfits = shownMisfits(dialog);
        // List entries are measured one by one: the text's width in the list's font must fit the
        // viewport, which is the list without frame and scroll bar. Misfits are collected, so that
        // one failure names them all.
        for (QListWidget* list : dialog.findChildren<QListWidget*>())
            for (int row = 0; row < list->count(); ++row)
                if (list->viewport()->width() < list->fontMetrics().horizontalAdvance(list->item(row)->text()))
                    misfits << list->item(row)->text();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
    }
};

QTEST_MAIN(PlotInputDialogTest)
#include "PlotInputDialogTest.moc"
