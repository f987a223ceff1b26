/*
 * Checks the quantities offered for a plot, maps from a shown text to the index that identifies
 * it, and the first upper end of the plotted range. The expected lists are built from the same
 * variant that is handed to PlotChoices.
 */
#include "evfe/LineTemplates.h"
#include "evfe/widgets/PlotChoices.h"

#include <QtTest>

namespace {
QStringList texts(const std::map<QString, int>& choices)
{
    QStringList list;
    for (const auto& [text, index] : choices)
        list << QString("%1=%2").arg(text).arg(index);
    return list;
}
} // namespace

class PlotChoicesTest : public QObject
{
    Q_OBJECT

private slots:
    // Player2 bets and Player1 reacts: sizes only where the action has one of its own, sorted by text.
    void choicesOfABetLine()
    {
        const LineVariant variant = makeBaseLineVariant(ActionSequence::BetFold, "Player2", "Main Variant");
        QStringList expectedInputs{"Deadmoney=0", "Effective Stacksize Player1=1", "Effective Stacksize Player2=2"};
        QStringList expectedOutputs{"Overall EV Player1=10", "Overall EV Player2=11"};
        // An action's position fixes its indices: its size is 3 + i, after the three general
        // inputs, and its EVs are 2 * i and 2 * i + 1. Position 1 thus has EVs 2 and 3.
        for (std::size_t i = 0; i < variant.LineActions.size(); ++i) {
            const LineAction& action = variant.LineActions[i];
            const QString label =
                QString(action.firstToAct ? "Player2 " : "Player1 ") + QString::fromStdString(action.verb);
            if (action.needsOwnSize)
                expectedInputs << QString("%1: Size=%2").arg(label).arg(3 + i);
            expectedOutputs << QString("%1:EV Player 1=%2").arg(label).arg(2 * i)
                            << QString("%1:EV Player 2=%2").arg(label).arg(2 * i + 1);
        }
        // The maps are walked in key order, so the expected lists need sorting too.
        expectedInputs.sort();
        expectedOutputs.sort();
        QCOMPARE(texts(PlotChoices::inputs(variant, "Player2")), expectedInputs);
        QCOMPARE(texts(PlotChoices::outputs(variant, "Player2")), expectedOutputs);
        // Written out in full, so that the loop above cannot pass on empty or wrongly built
        // labels.
        QVERIFY(expectedInputs.contains("Player2 bet: Size=3"));
        QVERIFY(expectedOutputs.contains("Player2 bet:EV Player 1=0"));
    }

    void iterateToStartsAtThePot()
    {
        // A pot of 7.5 is used as it is, while one of 0 or 0.01 gives way to 10.
        QCOMPARE(PlotChoices::initialIterateTo(7.5f), 7.5f);
        QCOMPARE(PlotChoices::initialIterateTo(0.0f), 10.0f);
        QCOMPARE(PlotChoices::initialIterateTo(0.01f), 10.0f);
    }
};

QTEST_GUILESS_MAIN(PlotChoicesTest)
#include "PlotChoicesTest.moc"
