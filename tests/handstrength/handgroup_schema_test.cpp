/*
 * Checks the hit counts, the custom sum and the win evaluation of HandGroupSchema against slow but
 * plain recounts. The tests expand ranges into hands, work out the flags of each hand on the
 * board, match them against the row keys and compare the result with what the schema reports. Hit
 * counts are ready when the call returns. The win evaluation runs through a ThreadPool and reports
 * by signal, so those tests connect a spy before they start it and let the event loop run.
 */
#include "calculation/ThreadPool.h"
#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandStrengthBits.h"

#include "evaluations/hand_detail.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <cmath>

using handstrength::flagBits;

namespace {

// A hand fits when it has all the required bits and none of the excluded ones. Required {7, 9}
// accepts flags {7, 9, 15} but rejects {7}; a key with both masks zero accepts any hand.
bool matches(HandStrengthFlags flags, const HandStrengthKey& key)
{
    return (flags & key.required) == key.required && (flags & key.excluded) == 0;
}

// The mask in known joins the board with the dead cards, where a test has them, so the recount
// works from the same hands as the schema.
std::vector<BoardType> handsOf(const std::string& range, BoardType known)
{
    return getCardsInOne(range, known);
}

// A board mask has one bit per card, so its bit count is the number of board cards: 3 for
// "Ah7d2c".
HandStrengthFlags flagsOf(BoardType board, BoardType hand)
{
    return tallyforge::handStrengthFlagsOf(board, hand, static_cast<unsigned>(__builtin_popcountll(board)));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and each builds its own schema, so no
// counts or ticks pass from one to the next.
class HandGroupSchemaTest : public QObject
{
    Q_OBJECT

private slots:
    void onePlayerCountsEveryMatchingHand();
    void twoPlayersCountPairsAndTheCustomSumOnce();
    void emptyRangeGivesZeros();
    void customSumTicksTheLeaves();
    void winEvaluationMatchesShowdownsOnTheRiver();
    void winEvaluationWithoutFlopFinishesAtOnce();
};

void HandGroupSchemaTest::onePlayerCountsEveryMatchingHand()
{
    const std::string range = "AKs,77,QJo,T9s,KQ";
    const std::string board = "Ah7d2cTc";
    const std::string dead = "Kd";
    HandGroupSchema schema;
    // The keys overlap on purpose: whatever matches {7, 9} also matches {7}, which would count a
    // hand twice if the sum simply added up its keys.
    schema.setCustomSum({HandStrengthKey(flagBits({7, 9}), 0), HandStrengthKey(flagBits({7}), 0),
                         HandStrengthKey(flagBits({8}), 0)});
    schema.evaluateHitsForOnePlayer(range, board, dead, false);

    const BoardType boardMask = getBoardFromNonSeperatedString(board);
    const auto hands = handsOf(range, boardMask | getBoardFromNonSeperatedString(dead));
    QVERIFY(!hands.empty());
    for (const auto& group : schema.getGroups()) {
        if (HandGroupSchema::isCustomSumGroup(group)) {
            // Each hand counts once, in the first custom-sum key it matches.
            std::uint32_t inSum = 0;
            for (BoardType hand : hands) {
                const auto flags = flagsOf(boardMask, hand);
                // The key {7, 9} needs no check here, because {7} already covers it. The || yields
                // 0 or 1, so a hand adds at most one.
                inSum += matches(flags, HandStrengthKey(flagBits({7}), 0)) ||
                         matches(flags, HandStrengthKey(flagBits({8}), 0));
            }
            QCOMPARE(group.entries[0].hits1, inSum);
            QCOMPARE(group.evaluations.total, static_cast<std::uint64_t>(hands.size()));
            continue;
        }
        QCOMPARE(group.evaluations.total, static_cast<std::uint64_t>(hands.size()));
        for (const auto& entry : group.entries) {
            std::uint32_t expected = 0;
            for (BoardType hand : hands)
                expected += matches(flagsOf(boardMask, hand), entry.key);
            QCOMPARE(entry.hits1, expected);
            // With one player the second column must stay at zero.
            QCOMPARE(entry.hits2, 0u);
            // The share of a top-level row is its hits over the number of hands; rows below it are
            // checked by count alone.
            if (entry.parentIndex < 0)
                QCOMPARE(entry.share1, static_cast<float>(expected) / static_cast<float>(hands.size()));
        }
    }
}

void HandGroupSchemaTest::twoPlayersCountPairsAndTheCustomSumOnce()
{
    const std::string range1 = "AKs,77,QJo";
    const std::string range2 = "QQ,T9s,A7o";
    const std::string board = "Ah7d2c";
    HandGroupSchema schema;
    // Here the wide key comes before the narrow one, the reverse of the one-player test, so single
    // counting is checked in both orders.
    schema.setCustomSum({HandStrengthKey(flagBits({7}), 0), HandStrengthKey(flagBits({7, 9}), 0)});
    schema.evaluateHitsForTwoPlayers(range1, range2, board, "", true);

    const BoardType boardMask = getBoardFromNonSeperatedString(board);
    const auto hands1 = handsOf(range1, boardMask);
    const auto hands2 = handsOf(range2, boardMask);
    // The total counts pairs of hands that can be dealt together. AsKs and As7c share the ace of
    // spades, so they make no pair.
    std::uint64_t pairs = 0;
    for (BoardType h1 : hands1)
        for (BoardType h2 : hands2)
            pairs += (h1 & h2) == 0;

    for (const auto& group : schema.getGroups()) {
        QCOMPARE(group.evaluations.total, pairs);
        for (const auto& entry : group.entries) {
            std::uint32_t expected1 = 0;
            std::uint32_t expected2 = 0;
            // Both custom sum keys require bit 7, so {7} alone describes the hands that match
            // either of them.
            const bool customSum = HandGroupSchema::isCustomSumGroup(group);
            for (BoardType h1 : hands1)
                for (BoardType h2 : hands2) {
                    // Hits are counted per pair rather than per hand: a matching hand of one
                    // player adds one for each hand of the other that shares no card with it.
                    if (h1 & h2)
                        continue;
                    // In the custom sum a hand counts once however many of its keys it matches.
                    const HandStrengthKey key = customSum ? HandStrengthKey(flagBits({7}), 0) : entry.key;
                    expected1 += matches(flagsOf(boardMask, h1), key);
                    expected2 += matches(flagsOf(boardMask, h2), key);
                }
            QCOMPARE(entry.hits1, expected1);
            QCOMPARE(entry.hits2, expected2);
        }
    }
}

void HandGroupSchemaTest::emptyRangeGivesZeros()
{
    HandGroupSchema schema;
    // Evaluating "AA" first puts counts into the rows, so the empty range after it has something
    // to clear. Its shares must then be 0, not the NaN of 0 / 0.
    schema.evaluateHitsForOnePlayer("AA", "Ah7d2c", "", false);
    schema.evaluateHitsForOnePlayer("", "Ah7d2c", "", false);
    for (const auto& group : schema.getGroups()) {
        QCOMPARE(group.evaluations.total, std::uint64_t{0});
        for (const auto& entry : group.entries) {
            QCOMPARE(entry.hits1, 0u);
            QCOMPARE(entry.share1, 0.0f);
        }
    }
}

void HandGroupSchemaTest::customSumTicksTheLeaves()
{
    HandGroupSchema schema;
    const HandStrengthKey pair(flagBits({7}), 0);
    schema.setCustomSum({HandStrengthKey(flagBits({40}), 0), pair, pair});
    QCOMPARE(schema.getCustomSumDetails().size(), std::size_t{2}); // unknown key dropped, the twin kept

    schema.setCustomSum({});
    const HandStrengthKey threeOfAKind(flagBits({5}), 0);
    // Ticking a category stores the leaf rows below it instead of the category itself, which is
    // why isInCustomSum stays false for the key just added.
    schema.addToCustomSum(threeOfAKind);
    // "Set" and the four kicker rows below "Trips"; neither the category nor "Trips" itself.
    QCOMPARE(schema.getCustomSumDetails().size(), std::size_t{5});
    QVERIFY(!schema.isInCustomSum(threeOfAKind));
    QVERIFY(!schema.isInCustomSum(HandStrengthKey(flagBits({5, 17}), 0)));
    QVERIFY(schema.isInCustomSum(HandStrengthKey(flagBits({5, 16}), 0)));

    // The result is a pair of group index and row index, and is empty when no row has the key.
    const auto entry = schema.findEntry(threeOfAKind);
    QVERIFY(entry.has_value());
    const auto& group = schema.getGroups()[static_cast<std::size_t>(entry->first)];
    QVERIFY(schema.areAllDescendantsInCustomSum(group, entry->second));
    QVERIFY(schema.hasDescendantInCustomSum(group, entry->second));
    // The overloads that take a group index must agree with those that take the group itself.
    QVERIFY(schema.areAllDescendantsInCustomSum(entry->first, entry->second));
    QVERIFY(schema.hasDescendantInCustomSum(entry->first, entry->second));

    // Without "Set" the category is ticked in part: the tables address it by group and row index.
    schema.removeFromCustomSum(HandStrengthKey(flagBits({5, 16}), 0));
    QVERIFY(schema.hasDescendantInCustomSum(entry->first, entry->second));
    QVERIFY(!schema.areAllDescendantsInCustomSum(entry->first, entry->second));
    QVERIFY(!schema.areAllDescendantsInCustomSum(group, entry->second));

    // Removing the category takes out the four leaves still ticked, although the category's own
    // key was never in the list.
    schema.removeFromCustomSum(threeOfAKind);
    QVERIFY(schema.getCustomSumDetails().empty());
    QVERIFY(!schema.hasDescendantInCustomSum(group, entry->second));
    QVERIFY(!schema.findEntry(HandStrengthKey(flagBits({40}), 0)).has_value());
    QVERIFY(schema.findDetail(HandStrengthKey(flagBits({40}), 0)) == nullptr);
}

void HandGroupSchemaTest::winEvaluationMatchesShowdownsOnTheRiver()
{
    const std::string range1 = "AKs,77,QJo";
    const std::string range2 = "QQ,T9s,A7o";
    const std::string board = "Ah7d2c5s9h";
    // The pool is declared before the schema and so outlives it, since locals are destroyed in
    // reverse order.
    ThreadPool pool;
    HandGroupSchema schema;
    schema.setThreadPool(&pool);
    schema.setThreadPool(&pool); // a second connection must not deliver twice
    // The spy has to be connected before the start, or it could miss a signal.
    QSignalSpy finished(&schema, &HandGroupSchema::WinEvaluationFinished);
    schema.startWinEvaluation(range1, range2, board, "");
    QVERIFY(schema.isWinEvaluationPending());
    // Waiting runs the event loop, which lets results from other threads reach the schema; it
    // gives up after 30 seconds.
    QVERIFY(finished.wait(30000));
    // A further 50 ms of event handling gives a second delivery the time to show up before the
    // signals are counted.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);

    const BoardType boardMask = getBoardFromNonSeperatedString(board);
    const auto hands1 = handsOf(range1, boardMask);
    const auto hands2 = handsOf(range2, boardMask);
    for (const auto& group : schema.getGroups())
        for (const auto& detail : group.evaluations.categories) {
            std::uint32_t wins = 0;
            std::uint32_t showdowns = 0;
            for (BoardType h1 : hands1) {
                if (!matches(flagsOf(boardMask, h1), detail.key))
                    continue;
                for (BoardType h2 : hands2) {
                    if (h1 & h2)
                        continue;
                    // With five board cards nothing is left to deal, so each pair of hands makes
                    // exactly one showdown over seven cards per player. The comparison is strict:
                    // a tie adds to the showdowns but not to the wins.
                    ++showdowns;
                    wins += evaluateBoard(boardMask | h1, 7) > evaluateBoard(boardMask | h2, 7);
                }
            }
            // A category without any showdown is marked with NaN, which keeps it apart from one
            // that was played and never won, whose share is 0.
            if (showdowns == 0)
                QVERIFY(std::isnan(detail.share1));
            else
                QCOMPARE(detail.share1, static_cast<float>(wins) / static_cast<float>(showdowns));
        }
}

void HandGroupSchemaTest::winEvaluationWithoutFlopFinishesAtOnce()
{
    ThreadPool pool;
    HandGroupSchema schema;
    schema.setThreadPool(&pool);
    QSignalSpy finished(&schema, &HandGroupSchema::WinEvaluationFinished);
    schema.startWinEvaluation("AA", "KK", "Ah7d", "");
    // With two board cards all four signals arrive inside the call, so the test needs no wait.
    QCOMPARE(finished.count(), 4);
    QVERIFY(!schema.isWinEvaluationPending());

    // Without a thread pool the call emits no signal, even though this board has a flop.
    HandGroupSchema unconnected;
    QSignalSpy nothing(&unconnected, &HandGroupSchema::WinEvaluationFinished);
    unconnected.startWinEvaluation("AA", "KK", "Ah7d2c", "");
    QCOMPARE(nothing.count(), 0);

    // A schema deleted while its requests run takes them down with it.
    auto* replaced = new HandGroupSchema;
    replaced->setThreadPool(&pool);
    replaced->startWinEvaluation("AA,KK,QQ,AK", "22+,A2+,K2+", "Ah7d2c", "");
    delete replaced;
    // Fails if Qt's global thread pool is still busy after 30 seconds. The wait comes while the
    // local pool is still alive.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
}

// The main function made here sets up a QCoreApplication without a GUI, which the event loop in
// the signal tests needs. The moc file is included below because a class with Q_OBJECT is defined
// in this source file.
QTEST_GUILESS_MAIN(HandGroupSchemaTest)
#include "handgroup_schema_test.moc"
