#include "app/Velmarquint.h"

#include "app/MainWindowFixture.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "support/StoredSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Scenario commands through the prompter and the real window: each marks the analysis modified and is a step of its
// own, and undo and redo bring back exactly the analysis that was shown, leaving every other scenario as it was.
class MainWindowHistoryTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowHistoryTest() : MainWindowFixture(false) {}

private:
    QTemporaryDir folder;

    QComboBox* selector() { return part<QComboBox>(window.get(), "scenarios"); }
    std::string analysis() { return window->serializeAnalysis("").getXml(); }

    void addScenario(const QString& name)
    {
        Prompter::Script script;
        script.answer(name);
        part<QPushButton>(window.get(), "addScenario")->click();
    }

    // Typed into the flop field as a user types it; the third card completes it.
    void typeFlop(const QString& cards)
    {
        auto* field = part<QLineEdit>(window.get(), "flopCardsText");
        field->setFocus();
        QTest::keyClicks(field, cards);
    }

    // "Standard" with player 1's range, "Second spot" holding a flop, and with three a "Third" with player 2's range.
    void buildScenarios(int count)
    {
        typeRange(window.get(), 1, "AA,KK");
        addScenario("Second spot");
        typeFlop("Kh7d2c");
        if (count == 3) {
            addScenario("Third");
            typeRange(window.get(), 2, "QQ+,AKs");
        }
    }

    // A hand with action lines, so that the money inputs are enabled.
    void importHand(Prompter::Script& script)
    {
        QFile hand(QStringLiteral(VQ_TEST_DATA "/handhistory/lines_raise_3bet_flop_bet.txt"));
        QVERIFY(hand.open(QIODevice::ReadOnly));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(hand.readAll()), QClipboard::Clipboard);
        script.answer(QString("Imported"));
        action(window.get(), "actionImportHandHistory")->trigger();
    }

private slots:
    // Two scenarios, "Standard" selected and "Second spot" holding a flop: renaming "Standard" and pressing Ctrl+Z
    // once gives back the name alone; the other scenario keeps its flop. The step undone to is the flop's, so it
    // shows "Second spot", where the flop was typed.
    void undoOfARenameTouchesNoOtherScenario()
    {
        QVERIFY(showActive(window.get()));
        buildScenarios(2);
        QCOMPARE(window->getScenarios()[1].board, std::string("Kh7d2c"));
        const std::string flopStep = analysis();
        selector()->setCurrentIndex(0);

        Prompter::Script script;
        script.answer(QString("Flop K72"));
        // A click leaves the focus on the button, outside any text field with an undo of its own.
        auto* edit = part<QPushButton>(window.get(), "editScenario");
        edit->setFocus();
        edit->click();
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Flop K72", "Second spot"}));
        const std::string afterRename = analysis();

        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Standard", "Second spot"}));
        QCOMPARE(selector()->currentIndex(), 1);
        QCOMPARE(window->getScenarios()[1].board, std::string("Kh7d2c"));
        QCOMPARE(analysis(), flopStep);
        selector()->setCurrentIndex(0);
        QCOMPARE(rangeText(window.get(), 1), QString("KK+"));
        QCOMPARE(action(window.get(), "actionRedo")->text(), QString("Redo Rename Scenario"));
        QCOMPARE(action(window.get(), "actionUndo")->text(), QString("Undo Board Cards Changed"));

        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(analysis(), afterRename);
        QVERIFY(script.allAnswered());
    }

    // Each command right after a chosen scenario was selected; "switch" is a range change followed by a switch to
    // another scenario, which records nothing of its own. A switch leaves a step the scenario it was made in: undo
    // must give back the analysis of the step before the command as it was made (in the last scenario built), redo
    // the one just after the command.
    void undoAndRedoRestoreExactlyWhatWasShown_data()
    {
        QTest::addColumn<int>("scenarioCount");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("undoText");

        for (const int count : {2, 3}) {
            for (int selected = 0; selected < count; ++selected) {
                QTest::addRow("%d scenarios, rename %d", count, selected) << count << selected << "rename"
                                                                          << "Undo Rename Scenario";
                QTest::addRow("%d scenarios, add after %d", count, selected) << count << selected << "add"
                                                                             << "Undo Add Scenario";
                QTest::addRow("%d scenarios, delete %d", count, selected) << count << selected << "delete"
                                                                          << "Undo Delete Scenario";
                QTest::addRow("%d scenarios, change %d and switch", count, selected) << count << selected << "switch"
                                                                                     << "Undo Player1's Range Changed";
            }
        }
    }

    void undoAndRedoRestoreExactlyWhatWasShown()
    {
        QFETCH(int, scenarioCount);
        QFETCH(int, selected);
        QFETCH(QString, command);
        QFETCH(QString, undoText);
        buildScenarios(scenarioCount);
        const std::string before = analysis();
        selector()->setCurrentIndex(selected);
        const QString title = window->windowTitle();

        Prompter::Script script;
        if (command == "rename") {
            script.answer(QString("Renamed"));
            part<QPushButton>(window.get(), "editScenario")->click();
        } else if (command == "add") {
            addScenario("Added");
        } else if (command == "delete") {
            script.answer(QMessageBox::Yes);
            part<QPushButton>(window.get(), "deleteScenario")->click();
        } else {
            typeRange(window.get(), 1, "22+");
        }
        const std::string after = analysis();
        if (command == "switch")
            selector()->setCurrentIndex((selected + 1) % scenarioCount);
        QVERIFY(after != before);
        QCOMPARE(action(window.get(), "actionUndo")->text(), undoText);

        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(analysis(), before);
        QCOMPARE(selector()->currentIndex(), scenarioCount - 1);
        QCOMPARE(window->windowTitle(), title);
        action(window.get(), "actionRedo")->trigger();
        QCOMPARE(analysis(), after);
        QVERIFY(script.allAnswered());
    }

    // After a save each command leaves unsaved work: the title says so and closing offers to save it, which writes
    // the change into the file.
    void scenarioCommandsAreUnsavedWork_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("savedRows");
        QTest::addRow("add") << "add" << QStringList{"Standard", "Second spot", "Added"};
        QTest::addRow("rename") << "rename" << QStringList{"Standard", "Flop K72"};
        QTest::addRow("delete") << "delete" << QStringList{"Standard"};
    }

    void scenarioCommandsAreUnsavedWork()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, savedRows);
        addScenario("Second spot");
        const QString path = folder.filePath("spots.vqa");
        Prompter::Script script;
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        QCOMPARE(window->windowTitle(), QFileInfo(path).fileName() + " - Velmarquint ");

        if (command == "add") {
            script.answer(QString("Added"));
            part<QPushButton>(window.get(), "addScenario")->click();
        } else if (command == "rename") {
            script.answer(QString("Flop K72"));
            part<QPushButton>(window.get(), "editScenario")->click();
        } else {
            script.answer(QMessageBox::Yes);
            part<QPushButton>(window.get(), "deleteScenario")->click();
        }
        QCOMPARE(window->windowTitle(), "*" + QFileInfo(path).fileName() + " - Velmarquint ");

        script.answer(QMessageBox::Yes);
        QVERIFY(window->close());
        QCOMPARE(script.asked.back().title, QString("Save File?"));
        window = std::make_unique<Velmarquint>();
        script.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(scenarioRows(window.get()), savedRows);
        QVERIFY(script.allAnswered());
    }

    // Cancelled names and a rename to the same name change nothing, so nothing is marked or recorded.
    void commandsThatChangeNothingLeaveTheAnalysisSaved()
    {
        Prompter::Script script;
        script.answer(QVariant());
        part<QPushButton>(window.get(), "addScenario")->click();
        script.answer(QString("Standard"));
        part<QPushButton>(window.get(), "editScenario")->click();
        QCOMPARE(window->windowTitle(), QString("untitled.vqa - Velmarquint "));
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(1));
        QVERIFY(script.allAnswered());
    }

    // Undo and redo lead away from the saved analysis and back to it: the title and the question at closing follow,
    // and a Yes writes the analysis shown, the one an undo brought back among them.
    void savedStateFollowsUndoAndRedo_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("saved");
        QTest::addRow("save, undo") << QStringList{"save", "undo"} << false;
        QTest::addRow("save, undo, redo") << QStringList{"save", "undo", "redo"} << true;
        QTest::addRow("undo, save, redo") << QStringList{"undo", "save", "redo"} << false;
        QTest::addRow("undo, save, redo, undo") << QStringList{"undo", "save", "redo", "undo"} << true;
        QTest::addRow("save, undo, undo, redo, redo") << QStringList{"save", "undo", "undo", "redo", "redo"} << true;
        QTest::addRow("save, undo, change, undo") << QStringList{"save", "undo", "change", "undo"} << false;
        QTest::addRow("undo, undo, redo, redo") << QStringList{"undo", "undo", "redo", "redo"} << false;
        QTest::addRow("undo, undo") << QStringList{"undo", "undo"} << true;
    }

    void savedStateFollowsUndoAndRedo()
    {
        QFETCH(QStringList, commands);
        QFETCH(bool, saved);
        typeRange(window.get(), 1, "AA");
        typeRange(window.get(), 1, "KK");
        const QString path = folder.filePath("steps.vqa");
        Prompter::Script script;
        for (const QString& command : commands) {
            if (command == "save") {
                script.answer(path);
                action(window.get(), "actionSave_All_Scenarios_As")->trigger();
            } else if (command == "change") {
                typeRange(window.get(), 1, "QQ");
            } else {
                action(window.get(), command == "undo" ? "actionUndo" : "actionRedo")->trigger();
            }
        }
        const QString name = window->getFilePath().isEmpty() ? QString("untitled.vqa") : QFileInfo(path).fileName();
        QCOMPARE(window->windowTitle(), (saved ? "" : "*") + name + " - Velmarquint ");

        const std::string shown = analysis();
        const std::size_t questions = script.asked.size();
        if (!saved)
            script.answer(QMessageBox::Yes);
        if (!saved && window->getFilePath().isEmpty())
            script.answer(path);
        QVERIFY(window->close());
        QCOMPARE(script.asked.size() > questions, !saved);
        if (!saved)
            QCOMPARE(script.asked[questions].title, QString("Save File?"));
        if (!window->getFilePath().isEmpty())
            QCOMPARE(fileBytes(path).toStdString(), shown);
        QVERIFY(script.allAnswered());
    }

    // A step records the view it is made in (scenario, street, first actor, line, variant): undo and redo show it,
    // whether or not a calculation finished between the steps, and a view chosen later is taken by no step.
    void undoAndRedoShowTheViewOfTheStep_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("settled");
        for (const char* choice : {"first actor", "street"}) {
            QTest::addRow("%s, calculations finished between the steps", choice) << choice << true;
            QTest::addRow("%s, nothing finished between the steps", choice) << choice << false;
        }
    }

    void undoAndRedoShowTheViewOfTheStep()
    {
        QFETCH(QString, choice);
        QFETCH(bool, settled);
        typeRange(window.get(), 1, "QQ+,AKs");
        typeRange(window.get(), 2, "TT+,AQs+");
        typeFlop("Kh7d2c");
        auto* tabs = part<QTabWidget>(window.get(), "tabWidget");
        tabs->setCurrentWidget(part<QWidget>(window.get(), "EV_FE_calculationsTab"));
        settleCalculations();
        auto* firstActor = part<QComboBox>(window.get(), "firstActionBy");
        auto* flop = part<QPushButton>(window.get(), "analyzeFlop");
        auto* preflop = part<QPushButton>(window.get(), "analyzePreflop");
        auto* lines = part<QComboBox>(window.get(), "selectedLine");
        // The view as the test reads it: which of the two the choice is at, and the line shown.
        const auto view = [&] {
            const bool other = choice == "first actor" ? firstActor->currentIndex() == 1 : flop->isChecked();
            return QString("%1 %2").arg(other ? "other" : "first", lines->currentText());
        };
        const auto choose = [&](bool other) {
            if (choice == "first actor")
                firstActor->setCurrentIndex(other ? 1 : 0);
            else
                (other ? flop : preflop)->click();
            if (settled)
                settleCalculations();
        };
        int figures = 0;
        connect(part<EV_FE_CalculationsTab>(window.get(), "EV_FE_calculationsTab"),
                &EV_FE_CalculationsTab::EquityChanged, this, [&figures] { ++figures; });

        Prompter::Script script;
        QStringList recorded{view()};
        const char* const added[] = {"Raise/Fold", "Raise/Call", "Raise/Ship"};
        for (int step = 0; step < 3; ++step) {
            choose(step % 2 == 0);
            script.answer(QString(added[step]));
            part<QPushButton>(window.get(), "addLineButton")->click();
            recorded << view();
        }
        QVERIFY(script.allAnswered());
        QCOMPARE(recorded, (QStringList{"first ", "other Raise/Fold", "first Raise/Call", "other Raise/Ship"}));
        // Where the calculations settled, their figures were in before each next step.
        QVERIFY(!settled || figures >= 3);
        choose(false);

        // Each move and the step of `recorded` it reaches; the figures that come in after it change no view.
        const std::pair<const char*, int> moves[] = {{"actionUndo", 2}, {"actionUndo", 1}, {"actionUndo", 0},
                                                     {"actionRedo", 1}, {"actionRedo", 2}, {"actionRedo", 3},
                                                     {"actionUndo", 2}};
        for (const auto& [name, step] : moves) {
            action(window.get(), name)->trigger();
            QCOMPARE(view(), recorded[step]);
            if (settled)
                settleCalculations();
            QCOMPARE(view(), recorded[step]);
        }
    }

    // A money input is no step of its own: the step before the next change takes it, so undoing that change keeps
    // the new dead money, and redo brings back both.
    void moneyInputsSurviveUndoAndRedo()
    {
        Prompter::Script script;
        importHand(script);
        auto* deadMoney = part<QDoubleSpinBox>(window.get(), "deadMoney");
        QVERIFY(deadMoney->isEnabled());
        const double changed = deadMoney->value() + 7.5;
        deadMoney->setValue(changed);
        QCoreApplication::processEvents();
        typeRange(window.get(), 2, "TT+");

        // The lines' results are worked out again on loading; the inputs are what must come back.
        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(deadMoney->value(), changed);
        QCOMPARE(rangeText(window.get(), 2), QString());
        action(window.get(), "actionRedo")->trigger();
        QCOMPARE(deadMoney->value(), changed);
        QCOMPARE(rangeText(window.get(), 2), QString("TT+"));
        QVERIFY(script.allAnswered());
    }

    // A money input changes the saved step itself: undo and redo never lead back to the saved analysis.
    void aMoneyInputAfterASaveStaysUnsavedWork()
    {
        Prompter::Script script;
        importHand(script);
        const QString path = folder.filePath("money.vqa");
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        QVERIFY(window->isSaved());

        auto* deadMoney = part<QDoubleSpinBox>(window.get(), "deadMoney");
        deadMoney->setValue(deadMoney->value() + 7.5);
        QVERIFY(!window->isSaved());
        QCoreApplication::processEvents();
        typeRange(window.get(), 2, "TT+");
        action(window.get(), "actionUndo")->trigger();
        QVERIFY(!window->isSaved());
        QCOMPARE(window->windowTitle(), "*" + QFileInfo(path).fileName() + " - Velmarquint ");
        action(window.get(), "actionRedo")->trigger();
        QVERIFY(!window->isSaved());
        QVERIFY(script.allAnswered());
    }
};

QTEST_MAIN(MainWindowHistoryTest)
#include "MainWindowHistoryTest.moc"
