/*
 * Builds the results page from hand-made training records and reads back the labels, spin boxes
 * and button that a user would see. Each test hands its records to the constructor and then finds
 * the child widgets by object name, so those names are part of what is tested. The page lives in a
 * member that is emptied after each test, and a test must build it before using the lookup
 * helpers.
 */
#include "tabs/training/EquityTrainingResults.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// An empty second villain text marks an item with one villain; its difference2 must then stay out
// of the counts and the average.
EquityTrainingItemResult item(float difference1, const QString& villain2 = "", float difference2 = 0)
{
    EquityTrainingItemResult result;
    result.heroHandText = "AhKd";
    result.villainRangeText1 = "QQ+";
    result.villainRangeText2 = villain2;
    result.absDiff1 = difference1;
    result.absDiff2 = difference2;
    return result;
}

} // namespace

class EquityTrainingResultsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EquityTrainingResults> page;

    QString text(const char* name) { return page->findChild<QLabel*>(name)->text(); }
    QDoubleSpinBox* boundary(const char* name) { return page->findChild<QDoubleSpinBox*>(name); }

private slots:
    void cleanup() { page.reset(); }

    void oneCloseGuess()
    {
        // Only the 3.5 counts here; taking in the unused 0 as well would give two guesses
        // averaging 1.75.
        page = std::make_unique<EquityTrainingResults>(nullptr, EquityTrainingItemResults{item(3.5f)});
        QCOMPARE(text("trainingItems"), QString("1"));
        QCOMPARE(text("trainingGuesses"), QString("1"));
        QCOMPARE(text("averageRelativeDifference"), QString("3.50 %"));
        for (const char* name : {"boundary1Guesses", "boundary2Guesses", "boundary3Guesses"})
            QCOMPARE(text(name), QString("0 (0.00 % of all guesses)"));
        QCOMPARE(text("lessDifference"), QString("Guesses with <= 5.00 % absolute difference:"));
        QCOMPARE(text("boundary4Guesses"), QString("1 (100.00 % of all guesses)"));
        QCOMPARE(boundary("boundary1")->text(), QString("20.00%"));
    }

    void boundaryChangesRecountAtOnce()
    {
        // Two villains: differences 1, 2, 6, 12, 25, 5, 3 and 10.
        page = std::make_unique<EquityTrainingResults>(
            nullptr,
            EquityTrainingItemResults{item(1, "22+", 2), item(6, "22+", 12), item(25, "22+", 5), item(3, "22+", 10)});
        // The eight differences sum to 64, hence the mean of 8. Above 5 lie 6, 12, 25 and 10; the
        // 5 itself falls into the <= row.
        QCOMPARE(text("trainingGuesses"), QString("8"));
        QCOMPARE(text("averageRelativeDifference"), QString("8.00 %"));
        QCOMPARE(text("boundary3Guesses"), QString("4 (50.00 % of all guesses)"));
        QCOMPARE(text("boundary4Guesses"), QString("4 (50.00 % of all guesses)"));

        // The first boundary is now the smallest, so the <= row follows it: 1 and 2 stay within
        // it, the other six lie above.
        boundary("boundary1")->setValue(2);
        QCOMPARE(text("lessDifference"), QString("Guesses with <= 2.00 % absolute difference:"));
        QCOMPARE(text("boundary1Guesses"), QString("6 (75.00 % of all guesses)"));
        QCOMPARE(text("boundary4Guesses"), QString("2 (25.00 % of all guesses)"));

        boundary("boundary2")->setValue(100);
        QCOMPARE(text("boundary2Guesses"), QString("0 (0.00 % of all guesses)"));
    }

    void noGuessesShowZero()
    {
        // With no guesses the total is zero, so the average and the percentages must show 0.00
        // instead of dividing by it.
        page = std::make_unique<EquityTrainingResults>(nullptr, EquityTrainingItemResults{});
        QCOMPARE(text("trainingGuesses"), QString("0"));
        QCOMPARE(text("averageRelativeDifference"), QString("0.00 %"));
        QCOMPARE(text("boundary4Guesses"), QString("0 (0.00 % of all guesses)"));
    }

    void startNewTrainingButton()
    {
        page = std::make_unique<EquityTrainingResults>(nullptr, EquityTrainingItemResults{item(1)});
        QSignalSpy restart(page.get(), &EquityTrainingResults::startNewTraining);
        page->findChild<QPushButton*>("restartTrainingButton")->click();
        QCOMPARE(restart.count(), 1);
    }
};

QTEST_MAIN(EquityTrainingResultsTest)
#include "EquityTrainingResultsTest.moc"
