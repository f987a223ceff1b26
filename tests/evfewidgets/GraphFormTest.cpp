/*
 * Checks the chart window GraphForm with curves whose values are easy to predict. A LineVariant
 * feeds a GraphData, addGraphData hands that to the form, and the form draws it as a graph, names
 * it in the legend and fits the axes and their range boxes to it. Control also runs back: a new
 * bound in a key box resamples the data, and a changed variant reported to the data refits the
 * value axis. The form takes over the GraphData and destroys it with itself, while the variant
 * belongs to the test and is created before the form.
 */
#include "evfe/LineTemplates.h"
#include "evfe/widgets/GraphData.h"
#include "evfe/widgets/GraphForm.h"

#include "support/WindowFit.h"

#include <qcustomplot.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// A bet line whose fold reaction wins the pot: the EV of that fold equals the pot, a line through the origin.
LineVariant foldLine(const char* name)
{
    // Stacks, sizes and equities stay as the template sets them, because the EV of the fold
    // depends on the pot alone.
    LineVariant variant = makeBaseLineVariant(ActionSequence::BetFold, "Player1", name);
    for (LineAction& action : variant.LineActions)
        action.effectiveCombinations = 1.0f;
    return variant;
}

int foldOutput(const LineVariant& variant)
{
    // Twice the action's index is the output number of the bettor's EV. A line without a fold
    // would give -1; the BetFold lines used here have one.
    for (std::size_t i = 0; i < variant.LineActions.size(); ++i)
        if (variant.LineActions[i].action == ActionType::Fold)
            return int(2 * i);
    return -1;
}

QCPRange range(QCPAxis* axis)
{
    return axis->range();
}
} // namespace

class GraphFormTest : public QObject
{
    Q_OBJECT

private slots:
    void curveColours()
    {
        // Curves are numbered from 1, while the plot counts its graphs from 0. 15 and 40 share one
        // colour, which 14 does not have yet.
        QCOMPARE(GraphForm::curveColor(1), QColor(255, 0, 0));
        QCOMPARE(GraphForm::curveColor(14), QColor(128, 0, 128));
        QCOMPARE(GraphForm::curveColor(15), QColor(192, 164, 128));
        QCOMPARE(GraphForm::curveColor(40), QColor(192, 164, 128));
    }

    // Ranges come from every point, and always hold 0.
    void rangesCoverAllPoints()
    {
        LineVariant first = foldLine("First");
        LineVariant second = foldLine("Second");
        GraphForm form;
        // Keys and values run from 2 to 10, so the lower bound of 0 on both axes comes from the
        // rule that 0 is included and not from the points.
        form.addGraphData(new GraphData(first, 0, foldOutput(first), 2.0f, 10.0f, 1.0f));
        QCOMPARE(range(form.plot()->xAxis), QCPRange(0, 10));
        QCOMPARE(range(form.plot()->yAxis), QCPRange(0, 10));
        form.addGraphData(new GraphData(second, 0, foldOutput(second), 0.0f, 20.0f, 1.0f));
        QCOMPARE(form.plot()->graphCount(), 2);
        QCOMPARE(form.plot()->graph(1)->pen().color(), QColor(0, 192, 0));
        QCOMPARE(form.plot()->graph(1)->name(), QString("Second"));
        QCOMPARE(range(form.plot()->xAxis).upper, 20.0);
        // The boxes have to agree with the axes, since the range is edited through them.
        QCOMPARE(form.findChild<QDoubleSpinBox*>("keyUpperBound")->value(), 20.0);
        QCOMPARE(form.findChild<QDoubleSpinBox*>("valueUpperBound")->value(), 20.0);
    }

    // Each curve is named in the legend, which lies above the axis rectangle, off the curves.
    void legendNamesTheVariantsClearOfTheCurves_data() { addFontRows(); }
    void legendNamesTheVariantsClearOfTheCurves()
    {
        QFETCH(int, points);
        // Declared before the form, so the form is built after it and destroyed before it.
        const ApplicationFont font(points);
        LineVariant first = foldLine("Main Variant");
        LineVariant second = foldLine("Smaller Bet");
        GraphForm form;
        form.addGraphData(new GraphData(first, 0, foldOutput(first), 0.0f, 10.0f, 1.0f));
        form.addGraphData(new GraphData(second, 0, foldOutput(second), 0.0f, 10.0f, 1.0f));
        const QCPLegend* legend = form.plot()->legend;
        QVERIFY(legend->visible());
        QCOMPARE(legend->itemCount(), 2);
        QStringList names;
        // The cast holds because the legend's items were made for graphs; an item of another kind,
        // such as a title, would make it invalid.
        for (int i = 0; i < legend->itemCount(); ++i)
            names << static_cast<QCPPlottableLegendItem*>(legend->item(i))->plottable()->name();
        QCOMPARE(names, (QStringList{"Main Variant", "Smaller Bet"}));
        const QStringList misfits = shownMisfits(form);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
        // outerRect includes the legend's margins, while rect of the axis rectangle is the inner
        // area where the curves are drawn, without the tick labels.
        QVERIFY(!legend->outerRect().intersects(form.plot()->axisRect()->rect()));
    }

    // A change of the variant that moves its values (the pot from 10 to 20 under a series over the bet's size)
    // refits the value axis to them; the key axis stays as the player set it.
    void valueAxisFollowsTheData()
    {
        LineVariant variant = foldLine("Main Variant");
        // The pot stands in the variant and again in each action, so both are written. That alone
        // does not reach the data, which learns of it through the slot called after it.
        const auto setPot = [&variant](float pot) {
            variant.deadmoney = pot;
            for (LineAction& action : variant.LineActions)
                action.deadmoney = pot;
        };
        setPot(10.0f);
        GraphForm form;
        // The fold's EV does not depend on the bet's size, so this curve is flat at the pot: 10 at
        // every key, and a value axis from 0 to 10.
        auto* data = new GraphData(variant, 3, foldOutput(variant), 0.0f, 10.0f, 1.0f);
        form.addGraphData(data);
        QCOMPARE(range(form.plot()->yAxis), QCPRange(0, 10));
        // Moved before the pot changes, so a refit that also touched the key axis would undo the
        // 2.
        form.findChild<QDoubleSpinBox*>("keyLowerBound")->setValue(2.0);

        setPot(20.0f);
        data->EquityChanged(variant);
        QCOMPARE(range(form.plot()->yAxis), QCPRange(0, 20));
        QCOMPARE(form.findChild<QDoubleSpinBox*>("valueUpperBound")->value(), 20.0);
        QCOMPARE(range(form.plot()->xAxis), QCPRange(2, 10));

        // Values between the tenths the range boxes show are not cut off by their rounding.
        setPot(9.46f);
        data->EquityChanged(variant);
        QCOMPARE(range(form.plot()->yAxis), QCPRange(0, 9.5));
        for (double value : data->values())
            QVERIFY(range(form.plot()->yAxis).contains(value));
    }

    void keyRangeClipsAndResamples()
    {
        LineVariant variant = foldLine("Main Variant");
        GraphForm form;
        auto* data = new GraphData(variant, 0, foldOutput(variant), 0.0f, 150.0f, 1.0f);
        form.addGraphData(data);
        // The series reaches 150, but the box stops at 99, and the axis follows the box instead of
        // the data.
        QCOMPARE(form.findChild<QDoubleSpinBox*>("keyUpperBound")->value(), 99.0);
        QCOMPARE(range(form.plot()->xAxis).upper, 99.0);
        form.findChild<QDoubleSpinBox*>("keyUpperBound")->setValue(20.0);
        QCOMPARE(range(form.plot()->xAxis).upper, 20.0);
        QCOMPARE(data->keys().back(), 20.0);
        // Equal counts show that the graph was refilled from the resampled data and not just
        // zoomed in to 20.
        QCOMPARE(form.plot()->graph(0)->dataCount(), data->keys().size());
    }

    void selectionNamesTheCurves()
    {
        LineVariant variant = foldLine("Main Variant");
        GraphForm form;
        form.addGraphData(new GraphData(variant, 0, foldOutput(variant), 0.0f, 10.0f, 1.0f));
        auto* label = form.findChild<QLabel*>("selectedVariantLabel");
        QCOMPARE(label->text(), QString("None"));
        // setSelection emits the graph's selection signals just as a click would, so the label can
        // be tested without mouse events.
        form.plot()->graph(0)->setSelection(QCPDataSelection(form.plot()->graph(0)->data()->dataRange()));
        QCOMPARE(label->text(), QString("Main Variant"));
        form.plot()->graph(0)->setSelection(QCPDataSelection());
        QCOMPARE(label->text(), QString("None"));
    }

    void titleAndClose()
    {
        LineVariant variant = foldLine("Main Variant");
        // On the heap, because closing destroys the form; one on the stack would be destroyed
        // twice. The QPointers turn null when their objects go.
        QPointer<GraphForm> form = new GraphForm;
        QPointer<GraphData> data = new GraphData(variant, 0, foldOutput(variant), 0.0f, 10.0f, 1.0f);
        form->addGraphData(data);
        form->setVariantTitle({"Main Variant", "Other"});
        QCOMPARE(form->windowTitle(), QString("Variants: Main Variant, Other"));
        form->setVariantTitle({});
        QCOMPARE(form->windowTitle(), QString("Variants: "));
        form->show();
        form->close();
        // The deletion after close() waits for the event loop, which QTRY_VERIFY keeps running
        // until the pointer is null.
        QTRY_VERIFY(form.isNull());
        QVERIFY(data.isNull());
    }

    // At a large font (13 pt at twice the dpi) the Close button holds its text and lies whole inside the window.
    void closeButtonHoldsItsText()
    {
        const ApplicationFont font(26);
        GraphForm form;
        const QStringList misfits = shownMisfits(form);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
        auto* close = form.findChild<QPushButton*>("closeButton");
        // 86 is the least width even for a short text; with a large font the size hint takes over.
        QVERIFY(close->width() >= std::max(86, close->sizeHint().width()));
        // A widget's position is relative to its parent, so the corner is mapped into the form's
        // coordinates before the comparison.
        QVERIFY(form.rect().contains(QRect(close->mapTo(&form, QPoint(0, 0)), close->size())));
    }
};

QTEST_MAIN(GraphFormTest)
#include "GraphFormTest.moc"
