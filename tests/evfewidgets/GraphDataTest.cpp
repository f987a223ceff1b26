/*
 * Checks GraphData, which samples one quantity of a LineVariant over a range and keeps the keys
 * with the results computed for them. The helpers build a small bet line whose numbers can be
 * worked by hand, find an action in it and copy its fields for comparison. The tests begin with
 * the static key sampling, go on to series computed from a variant, and end with the slots that
 * report a changed variant and with a moved upper bound. A series is tied to the variant object
 * passed to its constructor, so the tests create the variant first and let it outlive the series.
 */
#include "evfe/LineTemplates.h"
#include "evfe/widgets/GraphData.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace {
// A flop bet line of Player1: bet 4 into 10, Player2 calls half of the time at 50 % equity.
LineVariant betLine(ActionSequence sequence)
{
    LineVariant variant = makeBaseLineVariant(sequence, "Player1", "Main Variant");
    variant.deadmoney = 10.0f;
    variant.player1sEffectiveStackSize = 100.0f;
    variant.player2sEffectiveStackSize = 100.0f;
    for (LineAction& action : variant.LineActions) {
        action.deadmoney = 10.0f;
        action.player1sEffectiveStackSizeBeforeAction = 100.0f;
        action.player2sEffectiveStackSizeBeforeAction = 100.0f;
        action.previousMoney = 4.0f;
        action.equityP1 = 0.5f;
        action.equityP2 = 0.5f;
        action.effectiveCombinations = 10.0f;
        if (action.needsOwnSize)
            action.size = 12.0f;
    }
    // Set after the loop, which gives the first action the same values as the reactions: the
    // opening bet is 4 instead of 12, and no money went in before it.
    variant.LineActions[0].size = 4.0f;
    variant.LineActions[0].previousMoney = 0.0f;
    return variant;
}

int indexOf(const LineVariant& variant, ActionType type)
{
    for (std::size_t i = 0; i < variant.LineActions.size(); ++i)
        if (variant.LineActions[i].action == type)
            return int(i);
    // qFatal ends the program, so a line without the action cannot go on with -1 and ask for
    // output -2.
    qFatal("no such action");
    return -1;
}

// Every field sampling may touch, and every result.
QVector<float> snapshot(const LineVariant& variant)
{
    // The order of the fields is fixed, so two snapshots of one variant can be compared place by
    // place.
    QVector<float> fields{variant.deadmoney,
                          variant.player1sEffectiveStackSize,
                          variant.player2sEffectiveStackSize,
                          variant.EV_P1,
                          variant.EV_P2,
                          variant.FE_P1,
                          variant.FE_P2};
    for (const LineAction& a : variant.LineActions)
        fields << a.deadmoney << a.previousMoney << a.size << a.player1sEffectiveStackSizeBeforeAction
               << a.player2sEffectiveStackSizeBeforeAction << a.EV_P1 << a.EV_P2;
    return fields;
}
} // namespace

class GraphDataTest : public QObject
{
    Q_OBJECT

private slots:
    void sampledKeys_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("step");
        QTest::addColumn<QVector<double>>("keys");
        QTest::newRow("0 to 10 by 1") << 0.0 << 10.0 << 1.0 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("5 to 10 starts at 5") << 5.0 << 10.0 << 2.5 << QVector<double>{5, 7.5, 10};
        // Steps of 0.75 reach 1.5; the next would be 2.25, past the end, so 2 is added after a
        // shorter last step. The fractions in this table are exact in binary, so the lists compare
        // without a tolerance.
        QTest::newRow("a step that misses the end keeps it") << 0.0 << 2.0 << 0.75 << QVector<double>{0, 0.75, 1.5, 2};
        // With both ends at 3 the end is not added a second time.
        QTest::newRow("one point") << 3.0 << 3.0 << 1.0 << QVector<double>{3};
        QTest::newRow("to below from") << 3.0 << 2.5 << 1.0 << QVector<double>{};
        // A step of 0 would never get to the end, so just the two ends remain, as they do below
        // for a step of 10 over a span of 3.
        QTest::newRow("no usable step") << 1.0 << 4.0 << 0.0 << QVector<double>{1, 4};
        QTest::newRow("step wider than the span") << 1.0 << 4.0 << 10.0 << QVector<double>{1, 4};
    }
    void sampledKeys()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, step);
        QFETCH(QVector<double>, keys);
        QCOMPARE(GraphData::sampleKeys(from, to, step), keys);
    }

    void tooFineAStepWidens()
    {
        // This step would need 100001 keys. The count is held at maximumPoints and the step grows
        // instead, so that both ends stay in.
        const QVector<double> keys = GraphData::sampleKeys(0.0, 100.0, 0.001);
        QCOMPARE(keys.size(), GraphData::maximumPoints);
        QCOMPARE(keys.front(), 0.0);
        QCOMPARE(keys.back(), 100.0);
        QVERIFY(std::is_sorted(keys.begin(), keys.end()));
        // 2001 keys are over the limit too, so even a step of 1 is widened on a long span.
        QCOMPARE(GraphData::sampleKeys(0.0, 2000.0, 1.0).size(), GraphData::maximumPoints);
    }

    // The pot won by a fold is the pot itself; a call at 50 % wins half of the dead money.
    void potSeriesByHand()
    {
        LineVariant variant = betLine(ActionSequence::BetFold);
        const int fold = indexOf(variant, ActionType::Fold);
        const int call = indexOf(variant, ActionType::Call);
        // Output 2 * i is the bettor's EV of action i. Input 0 varies the dead money, so the 10
        // stored in the variant plays no part and the fold's values repeat the keys.
        GraphData folds(variant, 0, 2 * fold, 0.0f, 10.0f, 2.5f);
        QCOMPARE(folds.name(), QString("Main Variant"));
        QCOMPARE(folds.keys(), (QVector<double>{0, 2.5, 5, 7.5, 10}));
        QCOMPARE(folds.values(), folds.keys());
        GraphData calls(variant, 0, 2 * call, 0.0f, 10.0f, 5.0f);
        // For a pot of 10 with 4 from each player, the call is worth 0.5 * (10 + 4 + 4) - 4 = 5.
        QCOMPARE(calls.values(), (QVector<double>{0, 2.5, 5}));
    }

    void variantIsPutBack_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        for (int input = 0; input <= 5; ++input)
            QTest::addRow("input %d", input) << input << (input == 5 ? 11 : 10);
    }
    void variantIsPutBack()
    {
        QFETCH(int, input);
        QFETCH(int, output);
        LineVariant variant = betLine(ActionSequence::BetShip);
        // Restoring the actions from the variant's stack of 100 would lose this 77.
        variant.LineActions[2].player1sEffectiveStackSizeBeforeAction = 77.0f; // not the variant's
        // The EVs are computed before the snapshot, so results of the last sampled key left behind
        // in the variant would show up as a difference.
        for (LineAction& action : variant.LineActions)
            action.computeEV();
        variant.computeEV();
        const QVector<float> before = snapshot(variant);
        GraphData data(variant, input, output, 0.0f, 50.0f, 5.0f);
        // 0 to 50 by 5 makes 11 keys, which shows that the variant really was sampled before it is
        // compared.
        QCOMPARE(data.keys().size(), 11);
        QCOMPARE(snapshot(variant), before);
    }

    void slotsActOnlyWhereTheSeriesDependsOnTheChange()
    {
        LineVariant shove = betLine(ActionSequence::BetShip);
        LineVariant fold = betLine(ActionSequence::BetFold);
        // Built exactly like shove, down to the name, so the counts below tell whether the slots
        // go by the object or by its contents.
        LineVariant namesake = betLine(ActionSequence::BetShip);
        GraphData potSeries(shove, 0, 10, 0.0f, 10.0f, 1.0f);
        GraphData sizeSeries(shove, 4, 10, 0.0f, 10.0f, 1.0f);
        GraphData foldSeries(fold, 1, 10, 0.0f, 10.0f, 1.0f);
        QSignalSpy pot(&potSeries, &GraphData::DataChanged);
        QSignalSpy size(&sizeSeries, &GraphData::DataChanged);
        QSignalSpy folds(&foldSeries, &GraphData::DataChanged);

        // The first call reports the very quantity this series varies, the second concerns another
        // variant; neither may signal.
        potSeries.DeadmoneyChanged(shove);
        sizeSeries.DeadmoneyChanged(namesake);
        QCOMPARE(pot.count() + size.count(), 0);
        sizeSeries.DeadmoneyChanged(shove);
        QCOMPARE(size.count(), 1);

        foldSeries.Player2sEffectiveStackSizeChanged(fold);
        QCOMPARE(folds.count(), 0);
        potSeries.Player1sEffectiveStackSizeChanged(shove);
        QCOMPARE(pot.count(), 1);

        // For input 4 a new size of LineActions[1] changes nothing, while one of LineActions[2]
        // does. The equal action of namesake must not be taken for the series' own.
        sizeSeries.LineSizeChanged(shove, shove.LineActions[1]);
        QCOMPARE(size.count(), 1);
        sizeSeries.LineSizeChanged(shove, shove.LineActions[2]);
        QCOMPARE(size.count(), 2);
        sizeSeries.LineSizeChanged(shove, namesake.LineActions[2]);
        QCOMPARE(size.count(), 2);

        foldSeries.EquityChanged(fold);
        QCOMPARE(folds.count(), 1);
    }

    void upperBoundMovesTheEnd()
    {
        LineVariant variant = betLine(ActionSequence::BetFold);
        GraphData data(variant, 0, 10, 0.0f, 10.0f, 5.0f);
        QSignalSpy changed(&data, &GraphData::DataChanged);
        // The step of 5 from the constructor is kept, so the longer span gets more keys. No
        // DataChanged goes out, so whoever moves the bound has to fetch the new points itself.
        data.setUpperBound(20.0f);
        QCOMPARE(data.keys(), (QVector<double>{0, 5, 10, 15, 20}));
        QCOMPARE(changed.count(), 0);
    }
};

// No widget is created here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(GraphDataTest)
#include "GraphDataTest.moc"
