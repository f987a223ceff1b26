#include "evfe/widgets/PlotInputDialog.h"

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
        QVERIFY(!withoutHelp.findChild<QWidget*>("explanationWidget")->isVisibleTo(&withoutHelp));
        QVERIFY(!(withHelp.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(withHelp.windowTitle(), QString("Plot Graph for Variables"));
        withHelp.findChild<QPushButton*>("hideExplanationButton")->click();
        QCOMPARE(withHelp.height(), withoutHelp.height());
        QVERIFY(!withHelp.showsHelp());
    }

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
        dialog.findChild<QListWidget*>("variantList")->item(2)->setSelected(true);
        QCOMPARE(dialog.selectedVariants(), QStringList{"Other"});
    }

    void rangesAndTheHiddenStep()
    {
        PlotInputDialog dialog(nullptr, false);
        dialog.setIterateTo(600.0f);
        QCOMPARE(dialog.iterateTo(), 500.0);
        auto* from = dialog.findChild<QDoubleSpinBox*>("iterateFrom");
        from->setValue(-3);
        QCOMPARE(dialog.iterateFrom(), 0.0);
        QCOMPARE(dialog.stepSize(), 1.0);
        QVERIFY(!dialog.findChild<QDoubleSpinBox*>("stepSize")->isEnabled());
    }

    void textsFit_data() { addFontRows(); }

    // Every caption, button and choice whole, the help included, from a small desktop font to a large one.
    void textsFit()
    {
        QFETCH(int, points);
        const ApplicationFont font(points);
        PlotInputDialog dialog(nullptr, true);
        dialog.setXAxisVariables({"Deadmoney", "Effective Stacksize Player1", "Effective Stacksize Player2"});
        dialog.setYAxisVariables({"Overall EV Player1", "Player2 3-bets:EV Player 2"});
        dialog.setVariants({"Main Variant"});
        QStringList misfits = shownMisfits(dialog);
        for (QListWidget* list : dialog.findChildren<QListWidget*>())
            for (int row = 0; row < list->count(); ++row)
                if (list->viewport()->width() < list->fontMetrics().horizontalAdvance(list->item(row)->text()))
                    misfits << list->item(row)->text();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
    }
};

QTEST_MAIN(PlotInputDialogTest)
#include "PlotInputDialogTest.moc"
