/*
 * Checks the functions behind the inputs for earlier investments: which captions stand beside the
 * two players' sizes for a given verb, and which limits the sizes have. They take and return plain
 * values, so the tests need neither widgets nor settings.
 */
#include "evfe/widgets/Investments.h"

#include <QtTest>

using namespace Investments;

class InvestmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<bool>("preflop");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("firstShown");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("other");
        QTest::newRow("bet") << "bet" << false << false << false << ""
                             << "";
        QTest::newRow("check/raise") << "check/raise" << false << false << false << ""
                                     << "";
        QTest::newRow("preflop raise") << "raise" << true << true << true << "'s Post Size:"
                                       << "'s Post Size:";
        // A flop raise answers a bet, so the first actor has no earlier size to enter; preflop
        // both players have posted.
        QTest::newRow("flop raise") << "raise" << false << true << false << ""
                                    << "'s Bet Size:";
        // An n-bet follows an (n-1)-bet of the other player and an (n-2)-bet of the first actor:
        // 7-bet gives 6 and 5. Level 2 is called a raise, level 1 a bet on the flop and a post
        // preflop.
        QTest::newRow("preflop 3-bet") << "3-bet" << true << true << true << "'s Post Size:"
                                       << "'s Raise Size:";
        QTest::newRow("flop 3-bet") << "3-bet" << false << true << true << "'s Bet Size:"
                                    << "'s Raise Size:";
        QTest::newRow("4-bet") << "4-bet" << true << true << true << "'s Raise Size:"
                               << "'s 3-Bet Size:";
        QTest::newRow("5-bet") << "5-bet" << false << true << true << "'s 3-Bet Size:"
                               << "'s 4-Bet Size:";
        QTest::newRow("7-bet") << "7-bet" << true << true << true << "'s 5-Bet Size:"
                               << "'s 6-Bet Size:";
    }
    void captions()
    {
        QFETCH(QString, verb);
        QFETCH(bool, preflop);
        const Captions captions = captionsFor(verb, preflop);
        // QTEST fetches the expected value by column name, so these strings must match those in
        // captions_data.
        QTEST(captions.shown, "shown");
        QTEST(captions.firstActorShown, "firstShown");
        QTEST(captions.firstActorSuffix, "first");
        QTEST(captions.otherPlayerSuffix, "other");
    }

    // Player1 has 1 in (small blind), Player2 3 (a raise to 3): Player1's 3-bet is at least 5, Player2's 4-bet
    // over a 3-bet to 9 at least 15; stacks of 97 and 50 behind cap every size at 53.
    void limits()
    {
        QCOMPARE(deadMoneyMinimum(1.0, 3.0), 4.0);
        // The last raise went from 1 to 3, and a re-raise adds at least those 2 again: 3 + 2 = 5.
        QCOMPARE(firstSizeMinimum(true, 1.0, 3.0), 5.0);
        QCOMPARE(firstSizeMinimum(false, 1.0, 3.0), 0.0);
        // 9 is 6 more than 3, so the next size is at least 9 + 6 = 15.
        QCOMPARE(reactionSizeMinimum(9.0, 3.0), 15.0);
        // A size of 1 does not exceed the 3 already in, so there is no raise to derive a minimum
        // from.
        QCOMPARE(reactionSizeMinimum(1.0, 3.0), 0.0);
        // Stack behind plus money in is 97 + 1 = 98 and 50 + 3 = 53; the smaller total counts.
        QCOMPARE(sizeMaximum(97.0, 1.0, 50.0, 3.0), 53.0);
    }
};

QTEST_GUILESS_MAIN(InvestmentsTest)
#include "InvestmentsTest.moc"
