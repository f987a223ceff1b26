/*
 * Drives the training start page as a user would: text goes into the range lines, cards onto the
 * board, a radio button sets which cards are random, and the start button is clicked. A page that
 * accepts its inputs emits a signal, which init() catches in an optional; a refusal opens a
 * dialog, which a Prompter::Script answers and records. A start is therefore judged by whether the
 * optional is filled and by what the script was asked. Each test gets a fresh page, and a script
 * must exist before the click that opens its dialog.
 */
#include "tabs/training/EquityTrainingStart.h"

#include "Range/text/RangeText.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "input/cards/CardSelectionDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// What the page emitted; Range::HandRange is no meta type, so a lambda takes it instead of a signal spy.
struct Started
{
    Range::HandRange hero;
    Range::HandRange villain1;
    Range::HandRange villain2;
    QString board;
    QString deadCards;
    EquityTrainingRandomness randomness;
};

// Turns a range back into text so that a failed comparison shows readable hands.
std::string textOf(const Range::HandRange& range)
{
    return HandRangeStringReader(&range).ToSortedString();
}

} // namespace

class EquityTrainingStartTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EquityTrainingStart> page;
    std::optional<Started> started;

    HandRangeLine* line(const char* name) { return page->findChild<HandRangeLine*>(name); }
    BoardCardsWidget* board() { return page->findChild<BoardCardsWidget*>("boardCardsWidget"); }
    QRadioButton* radio(const char* name) { return page->findChild<QRadioButton*>(name); }
    CardRange* list(const char* name) { return board()->findChild<CardRange*>(name); }
    QWidget* boardPart(const char* name) { return board()->findChild<QWidget*>(name); }

    // Setting the text alone leaves the range behind the line as it was. validateRange() reads the
    // text into it, so both calls are needed before a start can see the range.
    void typeRange(const char* name, const QString& text)
    {
        line(name)->setText(text);
        line(name)->validateRange();
    }

    // click() runs the connected slots before it returns, so the signal or the warning has already
    // happened when the next line checks for it.
    void start() { page->findChild<QPushButton*>("startTrainingButton")->click(); }

private slots:
    void init()
    {
        page = std::make_unique<EquityTrainingStart>(nullptr);
        // One test object serves all the test functions, so a start caught by an earlier one has
        // to be forgotten here.
        started.reset();
        connect(page.get(), &EquityTrainingStart::trainingStarted, this,
                [this](Range::HandRange hero, Range::HandRange villain1, Range::HandRange villain2,
                       const QString& boardText, const QString& dead, EquityTrainingRandomness randomness) {
                    started = Started{hero, villain1, villain2, boardText, dead, randomness};
                });
    }

    void cleanup() { page.reset(); }

    void formStartsEmptyWithNoRandomness()
    {
        QCOMPARE(page->objectName(), QString("EquityTrainingStart"));
        QVERIFY(radio("randomNone")->isChecked());
        QCOMPARE(radio("randomNone")->text(), QString("None   "));
        QCOMPARE(radio("randomPartialFlop")->text(), QString("Flop (1-3 Cards)   "));
        for (const char* name : {"heroRange", "villainRange1", "villainRange2"})
            QVERIFY(line(name)->text().isEmpty());
        QVERIFY(board()->getBoardText().isEmpty());
        // The training has no dead cards.
        QVERIFY(!board()->findChild<CardRangeText*>("deadCardsText")->isEnabled());
    }

    // Qt Test calls this before the test of the same name and then runs that test once per row. An
    // empty warning marks a row in which the training must start.
    void startChecksInOrder_data()
    {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("villain1");
        QTest::addColumn<QString>("boardCards");
        QTest::addColumn<QString>("randomness");
        QTest::addColumn<QString>("warning");

        // Everything is missing, yet only the hero's warning is expected: the checks go hero,
        // villain, board and stop at the first failure.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "randomNone"
                                   << "Hero's Range is empty.";
        QTest::newRow("villain empty") << "AA"
                                       << ""
                                       << ""
                                       << "randomNone"
                                       << "Villain's Range1 is empty.";
        // Two cards are no complete flop. Without randomness they are refused under this title
        // even though the board is not blank.
        QTest::newRow("two flop cards") << "AA"
                                        << "KK"
                                        << "Kc9h"
                                        << "randomNone"
                                        << "Board is empty";
        QTest::newRow("full flop") << "AA"
                                   << "KK"
                                   << "Kc9h4d"
                                   << "randomNone"
                                   << "";
        QTest::newRow("random flop, none given") << "AA"
                                                 << "KK"
                                                 << ""
                                                 << "randomPartialFlop"
                                                 << "";
        // The two cards refused above pass here, since the random flop leaves the third one to be
        // dealt.
        QTest::newRow("random flop, two given") << "AA"
                                                << "KK"
                                                << "Kc9h"
                                                << "randomPartialFlop"
                                                << "";
        // Three given cards leave nothing of the flop to chance, so the choice contradicts the
        // board and is refused.
        QTest::newRow("random flop, flop given") << "AA"
                                                 << "KK"
                                                 << "Kc9h4d"
                                                 << "randomPartialFlop"
                                                 << "Flop is given";
        // The row selects randomRiver, so the given Ts stays as a fixed turn and only the river is
        // open.
        QTest::newRow("random turn, turn given") << "AA"
                                                 << "KK"
                                                 << "Kc9h4dTs"
                                                 << "randomRiver"
                                                 << "";
    }

    void startChecksInOrder()
    {
        QFETCH(QString, hero);
        QFETCH(QString, villain1);
        QFETCH(QString, boardCards);
        QFETCH(QString, randomness);
        QFETCH(QString, warning);
        typeRange("heroRange", hero);
        typeRange("villainRange1", villain1);
        // The board is filled before the radio button is set, as a user's late choice would be:
        // the choice acts on the cards already there.
        board()->setCards(boardCards, "");
        radio(randomness.toLatin1())->setChecked(true);

        // Only a row that expects a warning queues an answer. allAnswered() then proves that the
        // dialog appeared, while the empty asked list proves that an accepted start showed none.
        Prompter::Script script;
        if (!warning.isEmpty())
            script.answer(QMessageBox::Ok);
        start();
        QVERIFY(script.allAnswered());
        if (warning.isEmpty()) {
            QVERIFY(started.has_value());
            QVERIFY(script.asked.empty());
        } else {
            QVERIFY(!started.has_value());
            QCOMPARE(script.asked.at(0).title, warning);
            // Nothing is lost: the inputs stay for the user to correct.
            QCOMPARE(line("heroRange")->text(), hero);
            QCOMPARE(board()->getBoardText(), boardCards);
        }
    }

    void rangeTextWithoutCombinationsIsEmpty()
    {
        // The villain and the board are valid, so the hero's range is the only possible reason for
        // the refusal.
        typeRange("villainRange1", "KK");
        board()->setCards("Kc9h4d", "");
        // Typed but never confirmed: the line shows text, the range holds nothing.
        line("heroRange")->setText("AA");
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        start();
        QCOMPARE(script.asked.at(0).title, QString("Hero's Range is empty."));
        QCOMPARE(script.asked.at(0).text, QString("Please specify a range for Hero."));
        QVERIFY(!started.has_value());
    }

    void emitsCopiesOfTheInputs()
    {
        typeRange("heroRange", "AA,AKs");
        typeRange("villainRange1", "QQ+");
        board()->setCards("Kc9h4dTs", "");
        radio("randomTurn")->setChecked(true);
        start();
        QVERIFY(started.has_value());
        QCOMPARE(textOf(started->hero), std::string("AA,AKs"));
        QCOMPARE(textOf(started->villain1), std::string("QQ+"));
        // The second villain is optional: left blank, it arrives as an empty range and does not
        // stop the start.
        QVERIFY(started->villain2.IsEmpty());
        // The turn went with the choice of a random turn.
        QCOMPARE(started->board, QString("Kc9h4d"));
        QVERIFY(started->deadCards.isEmpty());
        QCOMPARE(started->randomness, RandomTurn);
    }

    void radioChoiceAppliesToTheBoardAtOnce()
    {
        // All five cards are set so that the random turn has both a turn and a river to take away;
        // a river cannot stay once the card before it is open.
        board()->setCards("Kc9h4dTs2c", "");
        radio("randomTurn")->setChecked(true);
        QCOMPARE(board()->getBoardText(), QString("Kc9h4d"));
        QVERIFY(board()->findChild<CardRangeText*>("turnCardText")->text().isEmpty());
        for (const char* name : {"turnCard", "riverCard"}) {
            QVERIFY(!boardPart(name)->isEnabled());
            // property() returns an invalid QVariant for a property that is not set. The later
            // checks use this to tell that the lock was removed, not merely set to false.
            QCOMPARE(list(name)->property("stronglyDisabled"), QVariant(true));
        }
        QVERIFY(!boardPart("selectTurnCardButton")->isEnabled());

        // A random river leaves the turn to the user again: enabled, and the picker may move on into it.
        radio("randomRiver")->setChecked(true);
        QVERIFY(boardPart("turnCard")->isEnabled());
        QVERIFY(boardPart("selectTurnCardButton")->isEnabled());
        QVERIFY(!list("turnCard")->property("stronglyDisabled").isValid());
        QCOMPARE(list("riverCard")->property("stronglyDisabled"), QVariant(true));
        QVERIFY(!boardPart("riverCard")->isEnabled());

        // The turn takes a card again while the river is still left to chance.
        board()->setCards("Kc9h4dTs", "");
        QCOMPARE(board()->getBoardText(), QString("Kc9h4dTs"));
        // Going back to no randomness must release the river too, both the card list and its
        // button.
        radio("randomNone")->setChecked(true);
        QVERIFY(!list("riverCard")->property("stronglyDisabled").isValid());
        QVERIFY(boardPart("riverCard")->isEnabled());
        QVERIFY(boardPart("selectRiverCardButton")->isEnabled());
    }

    void riverRandomnessClearsOnlyTheRiver()
    {
        // Where a random turn would take the last two cards, only 2c goes here and Ts stays.
        board()->setCards("Kc9h4dTs2c", "");
        radio("randomRiver")->setChecked(true);
        QCOMPARE(board()->getBoardText(), QString("Kc9h4dTs"));
    }

    void clearButtonEmptiesTheRange()
    {
        typeRange("villainRange2", "JJ,T9s");
        // Text and range are checked separately because a start is decided by the range, not by
        // the text shown.
        page->findChild<QPushButton*>("clearVillainRange2Button")->click();
        QVERIFY(line("villainRange2")->text().isEmpty());
        QVERIFY(line("villainRange2")->getRange()->IsEmpty());
    }

    void deletedWhileALineHasTheFocus()
    {
        page->show();
        // Keyboard focus is given only inside an active window, so the page has to be shown,
        // activated and waited for before the line can get it.
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        line("heroRange")->setFocus();
        QTest::keyClicks(line("heroRange"), "AA,KK");
        QVERIFY(line("heroRange")->hasFocus());
        // The line loses the focus while the page is destroyed: it must not read into the page's freed range.
        page.reset();
    }

    void rangeButtonsOpenTheEditorWithTheRowTitle()
    {
        typeRange("heroRange", "AA");
        board()->setCards("Kc9h4d", "");
        Prompter::Script script;
        // The answers are used in order: the first closes the dialog opened by the button, the
        // second the one opened by the double click.
        script.answer(int(QDialog::Rejected));
        script.answer(int(QDialog::Rejected));
        page->findChild<QPushButton*>("selectVillainRange2Button")->click();
        QTest::mouseDClick(line("heroRange"), Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.at(0).title, QString("Select Villain's Range 2"));
        QCOMPARE(script.asked.at(1).title, QString("Select Hero Range"));
        // Rejected: the range stays as it was.
        QCOMPARE(line("heroRange")->text(), QString("AA"));
    }

    void cardsButtonMakesTheRangeOneHand()
    {
        typeRange("villainRange1", "QQ+");
        Prompter::Script script;
        // Instead of giving a fixed answer, this step works on the open dialog itself; the value
        // it returns stands for the dialog's result code.
        script.act([](QDialog* dialog) {
            auto* picker = qobject_cast<CardSelectionDialog*>(dialog);
            picker->selectCard("Kd");
            picker->selectCard("As");
            return QVariant(int(QDialog::Accepted));
        });
        page->findChild<QPushButton*>("selectVillainCards1Button")->click();
        QCOMPARE(script.asked.at(0).title, QString("Select Villain's Range 1"));
        // Kd was picked first, yet the text puts the ace in front. The single hand replaces the 18
        // combinations of QQ+ and is not added to them.
        QCOMPARE(line("villainRange1")->text(), QString("AsKd"));
        QCOMPARE(line("villainRange1")->getRange()->GetComboCount(), 1u);
    }
};

// Supplies a main() that creates the application object which widgets need and then runs the
// private slots. The moc include after it is required because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(EquityTrainingStartTest)
#include "EquityTrainingStartTest.moc"
