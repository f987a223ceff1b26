#include "app/Velmarquint.h"

#include "app/MainWindowFixture.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "support/StoredSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <qcustomplot.h>

#include <cmath>
#include <memory>

// Putting a state back on screen (undo, redo, open, a scenario switch) while a field still has the focus: what the
// restore fills, disables or takes the focus from is no edit of the user's, and nothing the restore frees is read.
class MainWindowRestoreTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowRestoreTest() : MainWindowFixture(true) {}

private:
    QTemporaryDir folder;

    std::string analysis() { return window->serializeAnalysis("").getXml(); }

    QComboBox* selector() { return part<QComboBox>(window.get(), "scenarios"); }

    // Clicked with the mouse, so the focus moves to the button as for a user.
    void click(const char* name) { QTest::mouseClick(part<QPushButton>(window.get(), name), Qt::LeftButton); }

    // Typed over whatever the field holds; a complete group moves the focus on.
    void typeCards(const char* field, const QString& cards)
    {
        auto* edit = part<QLineEdit>(window.get(), field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, cards);
    }

    void showEvFeTab()
    {
        auto* tabs = part<QTabWidget>(window.get(), "tabWidget");
        tabs->setCurrentWidget(part<QWidget>(window.get(), "EV_FE_calculationsTab"));
    }

    void addEvFeLine(Prompter::Script& script, const QString& name)
    {
        showEvFeTab();
        script.answer(name);
        click("addLineButton");
    }

    void addScenario(Prompter::Script& script, const QString& name)
    {
        script.answer(name);
        click("addScenario");
    }

private slots:
    // A range's hands of board and dead cards alone stay named when the file opens again, as when they were typed.
    void handsOfBlockedCardsAreNamedWhenAFileOpens_data()
    {
        QTest::addColumn<QString>("flop");
        QTest::addColumn<QString>("dead");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("blocked");
        QTest::addRow("a combination of a dead card") << ""
                                                      << "Th"
                                                      << "AA,ThTc"
                                                      << "ThTc";
        QTest::addRow("a pair of board and dead cards") << "Th5c2s"
                                                        << "TcTd"
                                                        << "KK,TT"
                                                        << "TT";
    }

    void handsOfBlockedCardsAreNamedWhenAFileOpens()
    {
        QFETCH(QString, flop);
        QFETCH(QString, dead);
        QFETCH(QString, typed);
        QFETCH(QString, blocked);
        if (!flop.isEmpty())
            typeCards("flopCardsText", flop);
        // Dead cards are taken on Return.
        typeCards("deadCardsText", dead);
        QTest::keyClick(part<QLineEdit>(window.get(), "deadCardsText"), Qt::Key_Return);
        QCOMPARE(window->getScenarios()[0].deadCards, dead.toStdString());
        HandRangeLine* line = rangeLine(window.get(), 1)->rangeLine();
        typeRange(window.get(), 1, typed);
        settleCalculations();
        QVERIFY(line->property("inputProblem").toBool());
        const QString typedToolTip = line->toolTip();
        QVERIFY2(typedToolTip.contains(QString("\"%1\" is kept but counts nothing").arg(blocked)),
                 qPrintable(typedToolTip));
        const QString typedNote = line->findChild<QLabel*>("inputProblemNote")->text();
        QVERIFY2(typedNote.startsWith(blocked + ": board"), qPrintable(typedNote));

        Prompter::Script script;
        const QString path = folder.filePath("blocked.vqa");
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        const QString saved = line->text();
        typeRange(window.get(), 1, "QQ");
        QTRY_VERIFY(!line->property("inputProblem").toBool());
        script.answer(QMessageBox::No);
        script.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        settleCalculations();
        QCOMPARE(line->text(), saved);
        QVERIFY(line->property("inputProblem").toBool());
        QCOMPARE(line->toolTip(), typedToolTip);
        QCOMPARE(line->findChild<QLabel*>("inputProblemNote")->text(), typedNote);
        QVERIFY(script.allAnswered());
    }

    // A second flop typed over the first leaves the focus in the turn field; opening a file without a flop disables
    // that field while the lines of the analysis being replaced are gone.
    void openingWhileATurnFieldHasTheFocus()
    {
        Prompter::Script script;
        const QString path = folder.filePath("saved.vqa");
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        const std::string saved = analysis();
        typeRange(window.get(), 1, "AA,KK");
        addEvFeLine(script, "Raise/Call");
        typeCards("flopCardsText", "Kh7d2c");
        typeCards("turnCardText", "3s");
        typeCards("flopCardsText", "Qh8d4c");
        QCOMPARE(QApplication::focusWidget(), part<QWidget>(window.get(), "turnCardText"));
        const std::size_t steps = window->getHistory().getEntries().size();
        QVERIFY(steps > 1);

        script.answer(QMessageBox::No);
        script.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(analysis(), saved);
        QVERIFY(window->isSaved());
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(1));
        QVERIFY(script.allAnswered());
    }

    // The same focus through undo and redo: each puts back exactly the recorded analysis and records nothing.
    void undoAndRedoWhileACardFieldHasTheFocus()
    {
        Prompter::Script script;
        typeRange(window.get(), 1, "AA,KK");
        typeRange(window.get(), 2, "QQ");
        addEvFeLine(script, "Raise/Call");
        settleCalculations();
        const std::string beforeFlop = analysis();
        typeCards("flopCardsText", "Kh7d2c");
        typeCards("turnCardText", "3s");
        const std::string withTurn = analysis();
        typeCards("flopCardsText", "Qh8d4c");
        const std::string secondFlop = analysis();
        QVERIFY(secondFlop != withTurn);

        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(analysis(), withTurn);
        action(window.get(), "actionUndo")->trigger();
        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(analysis(), beforeFlop);
        typeCards("flopCardsText", "");
        for (int step = 0; step < 3; ++step)
            action(window.get(), "actionRedo")->trigger();
        QCOMPARE(analysis(), secondFlop);
        QVERIFY(!action(window.get(), "actionRedo")->isEnabled());
        QVERIFY(script.allAnswered());
    }

    // Flop and turn, a new scenario, undo, a click into a card field, redo: the first scenario stays as it was.
    void redoAfterAClickIntoACardFieldChangesNoOtherScenario()
    {
        Prompter::Script script;
        typeRange(window.get(), 1, "AA,KK");
        typeCards("flopCardsText", "Kh7d2c");
        typeCards("turnCardText", "3s");
        const std::string first = analysis();
        addScenario(script, "Second");
        const std::string second = analysis();

        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(analysis(), first);
        QTest::mouseClick(part<QLineEdit>(window.get(), "turnCardText"), Qt::LeftButton);
        action(window.get(), "actionRedo")->trigger();
        QCOMPARE(analysis(), second);
        selector()->setCurrentIndex(0);
        QCOMPARE(window->getScenarios()[0].board, std::string("Kh7d2c3s"));
        QVERIFY(script.allAnswered());
    }

    // A flop typed over a turn in the second scenario, then undo: the field that loses its cards reports nothing.
    void undoOfAFlopTypedOverATurn()
    {
        Prompter::Script script;
        addScenario(script, "Second");
        typeCards("flopCardsText", "Kh7d2c");
        typeCards("turnCardText", "3s");
        const std::string withTurn = analysis();
        typeCards("flopCardsText", "Qh8d4c");
        const std::string after = analysis();

        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(analysis(), withTurn);
        QCOMPARE(action(window.get(), "actionRedo")->text(), QString("Redo Board Cards Changed"));
        action(window.get(), "actionRedo")->trigger();
        QCOMPARE(analysis(), after);
        QVERIFY(script.allAnswered());
    }

    // Add Variant records the analysis with the new variant shown, so an undo of a later step shows it again.
    void undoShowsTheVariantShownWhenTheStepWasRecorded()
    {
        Prompter::Script script;
        addEvFeLine(script, "Raise/Call");
        script.answer(QString("Second"));
        click("addVariantButton");
        settleCalculations();
        auto* variants = part<QComboBox>(window.get(), "selectedVariant");
        QCOMPARE(variants->currentText(), QString("Second"));
        const std::string withVariant = analysis();
        script.answer(QString("Renamed"));
        click("editScenario");

        action(window.get(), "actionUndo")->trigger();
        settleCalculations();
        QCOMPARE(variants->currentText(), QString("Second"));
        QCOMPARE(analysis(), withVariant);
        QVERIFY(script.allAnswered());
    }

    // A new line whose call cannot be computed: the file holds the figures shown, and opening it shows them again.
    void aNewLineOpensWithTheFiguresItWasSavedWith()
    {
        Prompter::Script script;
        typeRange(window.get(), 1, "AA,KK");
        addEvFeLine(script, "Raise/Call");
        settleCalculations();
        const LineAction& call = window->getScenarios()[0].lines.front().LineVariants.front().LineActions[2];
        QCOMPARE(call.verb, std::string("call"));
        QVERIFY(std::isnan(call.equityP1));
        QVERIFY(std::isnan(call.EV_P1));
        const QString path = folder.filePath("line.vqa");
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        const std::string saved = fileBytes(path).toStdString();

        script.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(analysis(), saved);
        settleCalculations();
        QCOMPARE(analysis(), saved);
        QVERIFY(window->isSaved());
        QStringList evs;
        for (const QLabel* label : window->findChildren<QLabel*>("evP1Label"))
            evs << label->text();
        QVERIFY(evs.contains("-"));
        QVERIFY(script.allAnswered());
    }

    // Dead 5h, flop 7c2s9h and turn Kh, the EV/FE tab on the turn: 8s5h6d typed into the flop refuses 5h and the
    // field keeps 8s6d, marked. Whatever tab is shown next and wherever the focus goes, the analysis keeps the board
    // 7c2s9hKh and the history its steps, so undo and redo go through the boards the player had (each step in the
    // view it was made in).
    void aRefusedCardLeavesTheBoardAsItWas()
    {
        typeCards("deadCardsText", "5h");
        typeCards("flopCardsText", "7c2s9h");
        typeCards("turnCardText", "Kh");
        settleCalculations();
        const std::string withTurn = analysis();
        showEvFeTab();
        click("analyzeTurn");
        settleCalculations();
        const std::string before = analysis();
        const std::size_t steps = window->getHistory().getEntries().size();

        typeCards("flopCardsText", "8s5h6d");
        auto* flop = part<QLineEdit>(window.get(), "flopCardsText");
        QCOMPARE(flop->text(), QString("8s6d"));
        QVERIFY(flop->property("inputProblem").toBool());
        part<QTabWidget>(window.get(), "tabWidget")->setCurrentWidget(part<QWidget>(window.get(), "equityGraphTab"));
        settleCalculations();
        QCOMPARE(window->getScenarios()[0].board, std::string("7c2s9hKh"));
        QCOMPARE(analysis(), before);
        // Leaving the field, or confirming it again unedited, takes nothing of what it refused.
        QTest::keyClick(flop, Qt::Key_Return);
        QTest::mouseClick(rangeLine(window.get(), 1)->rangeLine(), Qt::LeftButton);
        showEvFeTab();
        settleCalculations();
        QCOMPARE(analysis(), before);
        QCOMPARE(window->getHistory().getEntries().size(), steps);
        QVERIFY(flop->property("inputProblem").toBool());

        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(window->getScenarios()[0].board, std::string("7c2s9h"));
        action(window.get(), "actionRedo")->trigger();
        QCOMPARE(analysis(), withTurn);
    }

    // A file holding each reaction's count cut to a whole number (5 for the 5.73 combinations that call) and the fold
    // equity made of those counts opens with the share of the pairs of hands that fold: 264 of 390.
    void aFileWithCutCountsOpensWithTheFoldEquityOfThePairs()
    {
        Prompter::Script script;
        script.answer(QStringLiteral(VQ_TEST_DATA "/analysis/truncated_counts.vqa"));
        action(window.get(), "actionOpen_Analysis")->trigger();
        settleCalculations();
        QCOMPARE(part<QLabel>(window.get(), "FE_P1")->text(), QString("67.69 %"));
        QCOMPARE(part<QLabel>(window.get(), "EV_P1")->text(), QString("7.98"));
        const LineVariant& variant = window->getScenarios()[0].lines.front().LineVariants.front();
        QCOMPARE(variant.FE_P1, 264.0f / 390.0f);
        // The file keeps the count's stored form.
        QCOMPARE(variant.LineActions[2].rangeCombinations, 5u);
        QVERIFY(script.allAnswered());
    }

    // The equity graph is drawn on request and kept until asked again: a new scenario, and an undo back to the
    // first one, show no plot of the scenario left.
    void aScenarioShowsNoPlotOfAnother()
    {
        Prompter::Script script;
        typeRange(window.get(), 1, "AA,KK");
        typeRange(window.get(), 2, "QQ");
        auto* graphTab = part<QWidget>(window.get(), "equityGraphTab");
        part<QTabWidget>(window.get(), "tabWidget")->setCurrentWidget(graphTab);
        auto* plot = part<QCustomPlot>(graphTab, "graph");
        QTest::mouseClick(part<QPushButton>(graphTab, "startCalculation"), Qt::LeftButton);
        QTRY_COMPARE(plot->graphCount(), 2);

        addScenario(script, "Second");
        QCOMPARE(plot->graphCount(), 0);
        part<QCheckBox>(graphTab, "cumulateEquities")->click();
        QCOMPARE(plot->graphCount(), 0);
        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(plot->graphCount(), 0);
        QVERIFY(script.allAnswered());
    }
};

QTEST_MAIN(MainWindowRestoreTest)
#include "MainWindowRestoreTest.moc"
