#include "evfe/widgets/PlotInputDialog.h"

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
        PlotInputDialog withoutHelp(nullptr, false);
        QCOMPARE(withoutHelp.height(), 410);
        PlotInputDialog withHelp(nullptr, true);
        QCOMPARE(withHelp.size(), QSize(436, 526));
        QVERIFY(!(withHelp.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(withHelp.windowTitle(), QString("Plot Graph for Variables"));
        withHelp.findChild<QPushButton*>("hideExplanationButton")->click();
        QCOMPARE(withHelp.height(), 410);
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
};

QTEST_MAIN(PlotInputDialogTest)
#include "PlotInputDialogTest.moc"
