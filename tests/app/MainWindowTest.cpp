/*
 * Runs one main window per test through its actions, buttons and range fields, then compares
 * titles, labels, files and the undo history with exact values. Qt Test calls init and cleanup
 * around each test function and each data row, so no window state passes between tests, while the
 * temporary folder is shared by them. Answers to the window's questions are queued in a
 * Prompter::Script before the action that asks, are used up in order, and the questions are read
 * back afterwards. Equity results arrive later through the event loop, so they are waited for;
 * range, scenario and file commands have finished when the call returns.
 */
#include "app/Velmarquint.h"

#include "app/MainWindowTestSupport.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"

#include "support/OddFiles.h"
#include "support/StoredSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window over the prompter: the form's start state, the equity display, range commands with their undo
// steps, scenarios, and the file commands with their questions and failures.
class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Velmarquint> window;
    // Lives as long as the test object, so files of one test or data row are still there for the
    // next. Tests use their own file names, or remove or overwrite what an earlier row left.
    QTemporaryDir folder;

    // A window whose analysis was changed once, so closing, New and Open ask first.
    void modify()
    {
        typeRange(window.get(), 1, "AA");
        // A failed QVERIFY returns from this helper only: the calling test is marked failed but
        // runs on.
        QVERIFY(!window->isSaved());
    }

private slots:
    void init()
    {
        // Must come before the window is built: a new window takes its options from the stored
        // settings, and the tests count on the defaults.
        removeNativeSettingsFile();
        window = std::make_unique<Velmarquint>();
    }

    // Qt Test calls this after failed and skipped tests too. Resetting here destroys the old
    // window before init builds the next; assigning over it would let both exist for a moment.
    void cleanup()
    {
        // Tests leave their window modified; nothing asks when it goes.
        window.reset();
    }

    void startsUntitledOnTheEquityGraphsTabWithOneScenario()
    {
        QCOMPARE(window->windowTitle(), QString("untitled.vqa - Velmarquint "));
        auto* tabs = part<QTabWidget>(window.get(), "tabWidget");
        QCOMPARE(tabs->count(), 8);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Equity Graphs"));
        QCOMPARE(scenarioRows(window.get()), QStringList{"Standard"});
        QVERIFY(part<QPushButton>(window.get(), "editScenario")->isEnabled());
        // The last scenario cannot be deleted; the button becomes enabled once there is a second
        // one.
        QVERIFY(!part<QPushButton>(window.get(), "deleteScenario")->isEnabled());
        QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
        // The text is "Undo " followed by the name of the step, so the trailing blank remains when
        // there is no step to undo.
        QCOMPARE(action(window.get(), "actionUndo")->text(), QString("Undo "));
        QCOMPARE(action(window.get(), "actionRedo")->text(), QString("Redo "));
        // The history holds the start state as its first entry, so n recorded changes make n + 1
        // entries.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(1));
        // First start: the options' defaults.
        QVERIFY(action(window.get(), "actionCalculate_Equity_Permanently")->isChecked());
        QVERIFY(part<QCheckBox>(window.get(), "calculateEquityPermanently")->isChecked());
        QVERIFY(action(window.get(), "actionShow_Tab_Explanations")->isChecked());
        QVERIFY(!action(window.get(), "actionShow_EV_of_Single_Reactions")->isChecked());
    }

    void functionKeysSelectTabsByPosition()
    {
        // Qt matches window shortcuts only in the active window, so the window is shown and
        // activated before keys are sent.
        QVERIFY(showActive(window.get()));
        auto* tabs = part<QTabWidget>(window.get(), "tabWidget");
        const QStringList titles{"Board Hits",        "Two Player Board Hits", "Win Evaluation",  "Equity Tables",
                                 "Equity Evolutions", "EV/FE Calculations",    "Equity Training", "Equity Graphs"};
        // The start tab, Equity Graphs, has index 7, so even the first key press has to switch
        // tabs. Qt numbers the function keys consecutively: Key_F1 + 7 is Key_F8.
        for (int index = 0; index < 8; ++index) {
            QTest::keyClick(window.get(), Qt::Key(Qt::Key_F1 + index));
            QCOMPARE(tabs->currentIndex(), index);
            QCOMPARE(tabs->tabText(index), titles[index]);
            QCOMPARE(tabs->tabToolTip(index), QStringLiteral("F%1").arg(index + 1));
        }
        // A dragged tab keeps its tool tip; F1 selects whichever tab is first now.
        tabs->tabBar()->moveTab(7, 0);
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Equity Graphs"));
        QCOMPARE(tabs->tabToolTip(0), QString("F8"));
    }

    void equityLabelsShowShareTipAndColour()
    {
        // Four showdowns on a full board: three aces beat the kings, the queens lose.
        window->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("2c3d7h8s9c", "");
        typeRange(window.get(), 2, "KhKd");
        // No two hands share a card, so all four meet KhKd: three wins of four give 75 % for
        // player 1 and one of four gives 25 % for player 2.
        typeRange(window.get(), 1, "AsAc,AhAd,AsAh,QsQc");
        auto* player1 = part<QLabel>(window.get(), "player1Wins");
        auto* player2 = part<QLabel>(window.get(), "player2Wins");
        // Only the first label is waited for. The checks after it do not wait, so both labels with
        // their colours and tips have to be filled in the same step.
        QTRY_COMPARE(player1->text(), QString("75.00 %"));
        // The expected colours fit a scale from red over yellow to green: above one half red
        // falls, 510 × (1 − 0.75) = 127.5, cut to 127; below one half green falls, 510 × 0.25,
        // again 127.
        QCOMPARE(player1->styleSheet(), QString("background-color:rgb(127,255,0);color:#000000;"));
        QCOMPARE(player2->text(), QString("25.00 %"));
        QCOMPARE(player2->styleSheet(), QString("background-color:rgb(255,127,0);color:#000000;"));
        QVERIFY(player1->toolTip().contains("<b>Wins:</b></td><td>75.00 %"));
        QVERIFY(player1->toolTip().contains("<b>Ties:</b></td><td>0.00 %"));
        QVERIFY(player1->toolTip().contains("<b>Losses:</b></td><td>25.00% "));

        // Unchanged inputs start nothing: the result stays. A forced refresh starts again.
        window->updateEquitiesAndTabs();
        // Compared without waiting on purpose: a restarted calculation empties the label at once,
        // as the forced refresh below shows, and a wait would hide that.
        QCOMPARE(player1->text(), QString("75.00 %"));
        window->updateEquitiesAndTabs(true);
        QVERIFY(player1->text().isEmpty());
        QTRY_COMPARE(player1->text(), QString("75.00 %"));

        // Emptying a range clears both labels.
        typeRange(window.get(), 2, "");
        // An empty range needs no calculation, so the labels must be empty when the typing
        // returns.
        QVERIFY(player1->text().isEmpty());
        QVERIFY(player2->styleSheet().isEmpty());
    }

    void tiesCountHalfAndNoShowdownShowsADash()
    {
        // A straight on the board: every showdown is a tie.
        window->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("5c6d7h8s9c", "");
        typeRange(window.get(), 1, "2h2d");
        typeRange(window.get(), 2, "3h3d");
        auto* player1 = part<QLabel>(window.get(), "player1Wins");
        QTRY_COMPARE(player1->text(), QString("50.00 %"));
        // The tip gives ties by the share they earn the player: when all showdowns tie it reads
        // 50.00 %, not 100.00 %, and equals the label.
        QVERIFY(player1->toolTip().contains("<b>Ties:</b></td><td>50.00 %"));
        QCOMPARE(player1->styleSheet(), QString("background-color:rgb(255,255,0);color:#000000;"));

        // The only combinations collide: nothing to show down, and the dash says why.
        typeRange(window.get(), 2, "2h3d");
        // 2h3d shares the 2h with player 1's 2h2d. The wait is for the dash because the label
        // still shows 50.00 % from the case before.
        QTRY_COMPARE(player1->text(), QString("-"));
        QVERIFY(player1->styleSheet().isEmpty());
        const QString collide("No combination of Player 1 can meet one of Player 2: each shares a card with every "
                              "combination of the other.");
        QCOMPARE(player1->toolTip(), collide);

        // Player 2's only combination holds a board card.
        typeRange(window.get(), 2, "9c9d");
        // Waits for the tip, not the text: the label already shows a dash from the colliding
        // hands, so waiting for the dash would pass on the old result.
        QTRY_COMPARE(player1->toolTip(),
                     QString("No combination of Player 2 is left beside the board and dead cards."));
        QCOMPARE(part<QLabel>(window.get(), "player2Wins")->text(), QString("-"));

        // Player 1's only combination holds a dead card.
        window->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("5c6d7h8s9c", "2h");
        typeRange(window.get(), 2, "3h3d");
        QTRY_COMPARE(player1->toolTip(),
                     QString("No combination of Player 1 is left beside the board and dead cards."));
    }

    void undoAndRedoWalkTheRecordedChanges()
    {
        typeRange(window.get(), 1, "AA");
        typeRange(window.get(), 1, "KK");
        // The start state, AA and KK make three entries.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(3));
        QAction* undo = action(window.get(), "actionUndo");
        QAction* redo = action(window.get(), "actionRedo");
        QCOMPARE(undo->text(), QString("Undo Player1's Range Changed"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        undo->trigger();
        // Undo restores the state before the step, so undoing KK shows AA and undoing AA shows the
        // empty start range.
        QCOMPARE(rangeText(window.get(), 1), QString("AA"));
        QCOMPARE(redo->text(), QString("Redo Player1's Range Changed"));
        QVERIFY(redo->isEnabled());
        undo->trigger();
        QCOMPARE(rangeText(window.get(), 1), QString());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QString("Undo "));
        // Restoring recorded nothing, and back at the new analysis there is nothing to save.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(3));
        QCOMPARE(window->windowTitle(), QString("untitled.vqa - Velmarquint "));

        redo->trigger();
        QCOMPARE(rangeText(window.get(), 1), QString("AA"));
        // A new change drops the redo tail.
        part<QPushButton>(window.get(), "clearPlayer1RangeButton")->click();
        // Back at AA the history is start, AA, KK. Clearing drops KK and adds its own entry, so
        // the count is three again although the last entry is another one.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(3));
        QCOMPARE(undo->text(), QString("Undo Player1's Range Cleared"));
        QVERIFY(!redo->isEnabled());
    }

    void groupsFromATabAreNamedAndLimitedByThePalette()
    {
        auto* tab = part<BoardHitsTab>(window.get(), "boardHitsTab");
        typeRange(window.get(), 2, "AA,KK,QQ");
        // Qt signals are public member functions, so the test can emit the tab's signal in its
        // place. The window has handled it when emit returns, which lets the tree be compared
        // directly.
        emit tab->NewPlayer2Group("", Range::HandRange());
        emit tab->NewPlayer2Group("", Range::HandRange());
        emit tab->NewPlayer2Group("Value", Range::HandRange());
        Range::Tree& tree = rangeLine(window.get(), 2)->getRootNode()->GetTree();
        // The root node counts too: one root and three groups. Group numbering starts at node 1,
        // so node 2 is the second unnamed group, which received its number as a name.
        QCOMPARE(tree.GetNodeCount(), 4u);
        // GetNode returns a base node and static_cast checks nothing at run time, so the index has
        // to be that of a range node.
        QCOMPARE(static_cast<Range::TreeRangeNode*>(tree.GetNode(2))->GetName(), std::string("Group 2"));
        QCOMPARE(action(window.get(), "actionUndo")->text(), QString("Undo Player2 Group \"Value\" Value Added"));
        // Undo removes the group again.
        action(window.get(), "actionUndo")->trigger();
        QCOMPARE(rangeLine(window.get(), 2)->getRootNode()->GetTree().GetNodeCount(), 3u);

        // Sixteen colours: the 17th group is refused with a warning and records nothing.
        for (int group = 3; group <= 16; ++group)
            emit tab->NewPlayer1Group("", Range::HandRange());
        // Fourteen groups from the loop above and two from this one make sixteen. Player 2 still
        // has two groups at this point, so the colours are counted for each player separately.
        for (int group = 0; group < 2; ++group)
            emit tab->NewPlayer1Group("", Range::HandRange());
        const std::size_t recorded = window->getHistory().getEntries().size();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        emit tab->NewPlayer1Group("", Range::HandRange());
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].text, QString("All colors in use."));
        QCOMPARE(window->getHistory().getEntries().size(), recorded);
        // The root and sixteen groups: the refused one left no node behind.
        QCOMPARE(rangeLine(window.get(), 1)->getRootNode()->GetTree().GetNodeCount(), 17u);
    }

    void scenarioCommandsAskForNamesAndKeepScenariosApart()
    {
        Prompter::Script script;
        // click() runs the whole command before it returns, the name question included, so the
        // answer has to be queued first.
        script.answer(QString("B"));
        part<QPushButton>(window.get(), "addScenario")->click();
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Standard", "B"}));
        // A new scenario is selected at once, so the range and board set below go to B.
        QCOMPARE(part<QComboBox>(window.get(), "scenarios")->currentIndex(), 1);
        QVERIFY(part<QPushButton>(window.get(), "deleteScenario")->isEnabled());
        QCOMPARE(script.asked[0].text, QString("What is the name of the new scenario?"));

        // B gets its own range and board; switching away and back shows them as left.
        typeRange(window.get(), 1, "QQ+");
        window->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("Ah7d2c", "");
        // In these tests setCards is followed by this call or by a typed range before anything
        // that depends on the board is compared. Setting the cards adds no history entry here,
        // which is why the count at the end leaves the board out.
        window->updateEquitiesAndTabs();
        part<QComboBox>(window.get(), "scenarios")->setCurrentIndex(0);
        QCOMPARE(rangeText(window.get(), 1), QString());
        QCOMPARE(window->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText(), QString());
        part<QComboBox>(window.get(), "scenarios")->setCurrentIndex(1);
        QCOMPARE(rangeText(window.get(), 1), QString("QQ+"));
        QCOMPARE(window->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText(), QString("Ah7d2c"));

        // Empty names and Cancel change nothing; blanks are a name.
        script.answer(QString());
        part<QPushButton>(window.get(), "addScenario")->click();
        // For a name question an invalid QVariant stands for Cancel, while the empty string above
        // is an accepted but empty name. File questions differ: there an empty string is the
        // Cancel.
        script.answer(QVariant());
        part<QPushButton>(window.get(), "editScenario")->click();
        script.answer(QString("  "));
        part<QPushButton>(window.get(), "editScenario")->click();
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Standard", "  "}));
        QCOMPARE(rangeText(window.get(), 1), QString("QQ+"));

        // Deleting the third of three selects the first.
        script.answer(QString("C"));
        part<QPushButton>(window.get(), "addScenario")->click();
        script.answer(QMessageBox::Yes);
        part<QPushButton>(window.get(), "deleteScenario")->click();
        QCOMPARE(script.asked.back().title, QString("Delete scenario?"));
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Standard", "  "}));
        // The selection goes to the first scenario, not to the neighbour of the deleted one.
        QCOMPARE(part<QComboBox>(window.get(), "scenarios")->currentIndex(), 0);

        // Each command that changed the analysis is a step: two adds, the typed range, the rename and the delete.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(6));
        QCOMPARE(window->windowTitle(), QString("*untitled.vqa - Velmarquint "));
        // An answer left in the queue would mean that a command did not ask its question.
        QVERIFY(script.allAnswered());
    }

    void closingAsksAndStaysUnlessSavedOrDiscarded()
    {
        modify();
        const QString path = folder.filePath("never.vqa");
        {
            // Yes, then Cancel in Save As: nothing was written, so the window stays.
            Prompter::Script script;
            script.answer(QMessageBox::Yes);
            script.answer(QString());
            QVERIFY(!window->close());
            QCOMPARE(script.asked[0].text, QString("Do you want to save \"untitled.vqa\"?"));
            QCOMPARE(script.asked[1].kind, Prompter::Question::Kind::SaveFile);
        }
        {
            Prompter::Script script;
            script.answer(QMessageBox::Cancel);
            QVERIFY(!window->close());
        }
        {
            Prompter::Script script;
            script.answer(QMessageBox::No);
            // An accepted close must not delete the window: the unique_ptr still owns it, and
            // cleanup destroys it.
            QVERIFY(window->close());
        }
        QVERIFY(!QFile::exists(path));
    }

    void savingWritesTheAnalysisAndTitlesTheWindow()
    {
        modify();
        const QString path = folder.filePath("analysis.vqa");
        Prompter::Script script;
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios")->trigger();
        QCOMPARE(script.asked[0].title, QString("Save As"));
        QCOMPARE(script.asked[0].options, QStringList{"Velmarquint Analysis (Scenarios) Files (*.vqa);;All Files (*)"});
        QCOMPARE(window->windowTitle(), QFileInfo(path).fileName() + " - Velmarquint ");
        // The bytes on disk must equal the serialized text exactly, so saving may not convert line
        // ends or add anything.
        QCOMPARE(fileBytes(path), QByteArray::fromStdString(window->serializeAnalysis("").getXml()));

        // A titled analysis saves without asking; closing a saved one asks nothing.
        typeRange(window.get(), 2, "KK");
        action(window.get(), "actionSave_All_Scenarios")->trigger();
        QCOMPARE(int(script.asked.size()), 1);
        QVERIFY(window->close());
    }

    void saveFailuresKeepTheOldFileAndTheMark_data()
    {
        QTest::addColumn<QString>("target");
        // In the first row the folder refuses new files, in the second a folder has the target's
        // name, and in the third a regular file stands where the path needs a folder.
        QTest::addRow("read-only folder") << "locked/old.vqa";
        QTest::addRow("folder as target") << "locked";
        QTest::addRow("file as folder") << "locked/old.vqa/new.vqa";
    }

    void saveFailuresKeepTheOldFileAndTheMark()
    {
        QFETCH(QString, target);
        QDir(folder.path()).mkpath("locked");
        const QString locked = folder.filePath("locked");
        const QString old = locked + "/old.vqa";
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old contents");
        }
        // Only the folder is locked; old.vqa itself stays writable. The first row therefore
        // expects a save that needs to create a file in the folder, not one that writes over the
        // old file in place.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        // Failed checks and QSKIP leave the function early. The guard restores write permission on
        // each way out, so that the temporary folder can be deleted with its contents.
        const auto unlock =
            qScopeGuard([&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        // Some users, such as root, can write despite the permissions, and then the first row
        // cannot fail as expected. The probe tries it out. The other two rows do not depend on
        // permissions.
        if (target == "locked/old.vqa" && QFile(locked + "/probe").open(QIODevice::WriteOnly))
            QSKIP("this user writes into read-only folders");
        modify();
        const QString path = folder.filePath(target);
        Prompter::Script script;
        script.answer(path);
        // The second answer is for the warning that follows the failed write.
        script.answer(QMessageBox::Ok);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();

        QCOMPARE(int(script.asked.size()), 2);
        QCOMPARE(script.asked[1].title, QString("File not saved"));
        QVERIFY(script.asked[1].text.contains(path));
        QCOMPARE(fileBytes(old), QByteArray("old contents"));
        QCOMPARE(window->windowTitle(), QString("*untitled.vqa - Velmarquint "));
        // The failed path is not taken over; otherwise the next plain save would go there without
        // asking.
        QVERIFY(window->getFilePath().isEmpty());

        // A failed save lets no close go on.
        script.answer(QMessageBox::Yes);
        script.answer(path);
        script.answer(QMessageBox::Ok);
        QVERIFY(!window->close());
        QVERIFY(script.allAnswered());
    }

    void newAsksFirstAndStartsAFreshHistory()
    {
        modify();
        Prompter::Script script;
        script.answer(QMessageBox::Cancel);
        action(window.get(), "action_New")->trigger();
        // Cancel keeps the analysis as it was; only the No below throws it away.
        QCOMPARE(rangeText(window.get(), 1), QString("AA"));

        script.answer(QMessageBox::No);
        action(window.get(), "action_New")->trigger();
        QCOMPARE(rangeText(window.get(), 1), QString());
        QCOMPARE(window->windowTitle(), QString("untitled.vqa - Velmarquint "));
        QCOMPARE(scenarioRows(window.get()), QStringList{"Standard"});
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(1));
        QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
        QVERIFY(!action(window.get(), "actionRedo")->isEnabled());
    }

    void openReadsASavedAnalysisAndResetsTheHistory()
    {
        Prompter::Script script;
        script.answer(QString("Second"));
        part<QPushButton>(window.get(), "addScenario")->click();
        typeRange(window.get(), 1, "JJ+");
        const QString path = folder.filePath("two.vqa");
        // The save happens while the second scenario is selected, so the file also carries that
        // selection, and opening it must give index 1.
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();

        // No answer is queued here: the analysis was just saved, so New has nothing to ask about.
        action(window.get(), "action_New")->trigger();
        typeRange(window.get(), 2, "AKs");
        // The range typed after New makes the window modified, so Open asks about saving before it
        // asks for a path.
        script.answer(QMessageBox::No);
        script.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        // Open being the last question shows that no warning followed.
        QCOMPARE(script.asked.back().title, QString("Open"));
        QCOMPARE(scenarioRows(window.get()), (QStringList{"Standard", "Second"}));
        QCOMPARE(part<QComboBox>(window.get(), "scenarios")->currentIndex(), 1);
        QCOMPARE(rangeText(window.get(), 1), QString("JJ+"));
        QCOMPARE(window->windowTitle(), QFileInfo(path).fileName() + " - Velmarquint ");
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(1));
        QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
        QVERIFY(script.allAnswered());
    }

    // A file of another kind is refused as such; a damaged analysis with where it stopped; a FIFO, a device or a giant
    // at once, read not at all (a FIFO used to hang the window).
    void badFilesWarnAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason"); // empty: the file is no analysis at all
        QTest::addColumn<QString>("kind");   // of a file that is no regular one, or "giant"
        QTest::addRow("fifo") << QByteArray() << "It is a FIFO (a named pipe), not a file"
                              << "fifo";
        QTest::addRow("device") << QByteArray() << "It is a device, not a file"
                                << "device";
        // The contents begin like a real analysis, so only the size can be the reason for refusing
        // it.
        QTest::addRow("giant") << QByteArray("<VelmarquintAnalysis>") << "It is larger than 64 MiB"
                               << "giant";
        QTest::addRow("empty") << QByteArray() << QString() << QString();
        QTest::addRow("junk bytes") << QByteArray("\x01\xff\xfe junk \x7f", 10) << QString() << QString();
        QTest::addRow("text note") << QByteArray("2 spots to check:\nAKs on K72\n") << QString() << QString();
        // The length is given because a QByteArray made from a plain literal ends at the first
        // zero byte: here eight bytes, three zeros, a carriage return and four letters make 16.
        QTest::addRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QString() << QString();
        QTest::addRow("lone angle") << QByteArray("<") << QString() << QString();
        QTest::addRow("deep nesting") << QByteArray("<a>").repeated(100000) << QString() << QString();
        // The same nesting as in the row above, but below the analysis root, so the warning names
        // the depth instead of calling the file foreign. A reader that recursed without a limit
        // would go 100000 levels deep.
        QTest::addRow("deep nesting in an analysis")
            << "<VelmarquintAnalysis>" + QByteArray("<a>").repeated(100000) << "nested too deeply" << QString();
        // Column 39 is the end of the wrong closing tag: one tab, 18 characters of opening tag,
        // the 0 and 19 characters of closing tag.
        QTest::addRow("closing tag of another element")
            << QByteArray("<VelmarquintAnalysis>\n\t<selectedScenario>0</selectedScenaria>\n</VelmarquintAnalysis>")
            << "Malformed XML at line 2, column 39: Opening and ending tag mismatch." << QString();
        QTest::addRow("no scenario") << QByteArray("<VelmarquintAnalysis><selectedScenario>0</selectedScenario>"
                                                   "<Scenarios/></VelmarquintAnalysis>")
                                     << "The file holds no scenario." << QString();
        // Thirteen bytes: the count, a blank, eight letters of the name, a zero byte and AA. The
        // data stops inside the first scenario although the count announces two.
        QTest::addRow("older form cut") << QByteArray("2 Standard\0AA", 13)
                                        << "The file ends early or cannot be read at a player's range." << QString();
        // 4000000000 still fits an unsigned 32-bit number but not a signed one, so the count can
        // be read as a number and has to be refused for its size.
        QTest::addRow("huge count") << QByteArray("4000000000 Standard\0", 20)
                                    << "The file holds an impossible count of scenarios." << QString();
    }

    void badFilesWarnAndChangeNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QFETCH(QString, kind);
        const QString path = folder.filePath("bad.vqa");
        // The row before may have left a FIFO or device under this name. Without the removal the
        // next row would open that instead of creating a regular file.
        QFile::remove(path);
        if (kind == "fifo" || kind == "device") {
            if (!makeOddFile(path, kind == "fifo" ? OddKind::Fifo : OddKind::Device))
                QSKIP("making a device node takes root");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
            // 64 × 1048576 + 1 = 67108865 bytes, one more than the limit. Growing the file keeps
            // the contents already written at its start.
            if (kind == "giant")
                QVERIFY(file.resize((qint64(64) << 20) + 1)); // sparse: nothing written
        }
        // Gives the window something to lose, so that an Open that cleared or replaced the
        // analysis would show. It also makes Open ask about saving first, hence three questions in
        // all.
        typeRange(window.get(), 1, "TT");
        const std::string before = window->serializeAnalysis("").getXml();
        const QString title = window->windowTitle();
        const std::size_t recorded = window->getHistory().getEntries().size();

        Prompter::Script script;
        script.answer(QMessageBox::No);
        script.answer(path);
        script.answer(QMessageBox::Ok);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(int(script.asked.size()), 3);
        QCOMPARE(script.asked[2].title, QString("File not opened"));
        // The warning shows the path with the platform's separators, while the file question was
        // answered with forward slashes.
        const QString shownPath = QDir::toNativeSeparators(path);
        if (reason.isEmpty())
            QCOMPARE(script.asked[2].text, "\"" + shownPath + "\" is not a Velmarquint analysis file.");
        else
            QVERIFY2(script.asked[2].text.startsWith("The analysis \"" + shownPath + "\" could not be read: ") &&
                         script.asked[2].text.contains(reason),
                     qPrintable(script.asked[2].text));
        QCOMPARE(window->serializeAnalysis("").getXml(), before);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->getHistory().getEntries().size(), recorded);
    }

    // A hand-edited file opens whole or not at all: the warning names the scenario and what cannot be read.
    void unreadableRangesAndRepeatedCardsAreRefused_data()
    {
        QTest::addColumn<QString>("player1");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("reason");
        // Column 127 is where the text attribute starts in the one-line file the test writes: 101
        // characters up to the end of the Player1 tag, then 25 through the name attribute and the
        // blank after it. Changing the layout of that file moves the column.
        QTest::addRow("range text") << "QQ+,AKx"
                                    << "Kh7c2d"
                                    << "In the scenario \"Spot\", the range \"Full Range\" at line 1, column 127 holds "
                                       "the range text \"QQ+,AKx\", of which \"AKx\" cannot be read.";
        QTest::addRow("repeated board card") << "QQ+"
                                             << "Kh7c2dKh"
                                             << "In the scenario \"Spot\", the board \"Kh7c2dKh\" holds Kh twice.";
    }

    void unreadableRangesAndRepeatedCardsAreRefused()
    {
        QFETCH(QString, player1);
        QFETCH(QString, board);
        QFETCH(QString, reason);
        const QString path = folder.filePath("edited.vqa");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QString("<VelmarquintAnalysis><selectedScenario>0</selectedScenario><Scenarios>"
                               "<Scenario name=\"Spot\"><Player1><range name=\"Full Range\" text=\"%1\"/></Player1>"
                               "<Player2><range name=\"Full Range\" text=\"TT+\"/></Player2><Board>%2</Board>"
                               "<Deadcards/><EV_FE_Lines/></Scenario></Scenarios></VelmarquintAnalysis>")
                           .arg(player1, board)
                           .toUtf8());
        }
        const std::string before = window->serializeAnalysis("").getXml();

        Prompter::Script script;
        // The window is unmodified here, so Open asks for the path straight away, without a
        // question about saving.
        script.answer(path);
        script.answer(QMessageBox::Ok);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.back().title, QString("File not opened"));
        QVERIFY2(script.asked.back().text.endsWith(reason), qPrintable(script.asked.back().text));
        QCOMPARE(window->serializeAnalysis("").getXml(), before);

        // The same file with the flaw mended opens.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Each row contains just one of the two flaws, so the other replacement finds nothing and
        // the rest of the file stays the same.
        QByteArray text = file.readAll().replace("AKx", "AKs").replace("Kh7c2dKh", "Kh7c2d");
        // The mended board is two characters shorter. Without the cut, the end of the old contents
        // would remain behind the new text.
        file.resize(0);
        file.write(text);
        // Closing writes out buffered bytes, so the window reads the complete file.
        file.close();
        Prompter::Script again;
        again.answer(path);
        action(window.get(), "actionOpen_Analysis")->trigger();
        QVERIFY(again.allAnswered());
        QCOMPARE(scenarioRows(window.get()), QStringList({"Spot"}));
    }

    void screenshotOfTheMainWindowWithoutActiveWindow()
    {
        // Without an active window the action cannot rely on one and still has to capture the main
        // window.
        QApplication::setActiveWindow(nullptr);
        const QString path = folder.filePath("shot.png");
        Prompter::Script script;
        script.answer(path);
        action(window.get(), "actionTake_Screenshot")->trigger();
        QCOMPARE(script.asked[0].options, QStringList{"PNG Files (*.png);;All Files (*)"});
        QImage shot(path);
        // Only the sizes are compared, not the pixels. An unreadable file would give a null image
        // of size zero and fail here.
        QCOMPARE(shot.size(), window->grab().size());

        // A folder cannot be written as an image, so the save fails and the warning uses up the
        // second answer.
        script.answer(folder.path());
        script.answer(QMessageBox::Ok);
        action(window.get(), "actionTake_Screenshot")->trigger();
        QCOMPARE(script.asked.back().title, QString("Screenshot not saved"));
    }

    void aboutShowsTheVersion()
    {
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        action(window.get(), "actionAbout")->trigger();
        QCOMPARE(script.asked[0].title, QString("About Velmarquint"));
        QVERIFY(script.asked[0].text.contains("<h1>Velmarquint</h1>"));
        // The version is spelled out here, so raising the application's version means changing
        // this line too.
        QVERIFY(script.asked[0].text.contains("<p>v1.20.2</p>"));
    }

    void settingsComeBackAtTheNextStart()
    {
        // Each option is set to the opposite of its default, so a new window showing these values
        // must have read them from the stored settings.
        action(window.get(), "actionShow_Tab_Explanations")->setChecked(false);
        action(window.get(), "actionCalculate_Equity_Permanently")->setChecked(false);
        action(window.get(), "actionShow_EV_of_Single_Reactions")->setChecked(true);
        QVERIFY(window->close());
        // The new window is built before the assignment destroys the old one. The settings must
        // therefore be stored by the switches or by close(), as the old window's destructor would
        // be too late.
        window = std::make_unique<Velmarquint>();
        QVERIFY(!action(window.get(), "actionShow_Tab_Explanations")->isChecked());
        // The window is never shown in this test, so isVisible() would be false for all its
        // widgets; isHidden() tells whether this one was hidden explicitly.
        QVERIFY(part<QWidget>(window.get(), "explanatoryWidget")->isHidden());
        QVERIFY(!part<QCheckBox>(window.get(), "calculateEquityPermanently")->isChecked());
        QVERIFY(action(window.get(), "actionShow_EV_of_Single_Reactions")->isChecked());
        // Hide Help unchecks the option.
        action(window.get(), "actionShow_Tab_Explanations")->setChecked(true);
        QVERIFY(!part<QWidget>(window.get(), "explanatoryWidget")->isHidden());
        part<QPushButton>(window.get(), "hideExplanationButton")->click();
        QVERIFY(!action(window.get(), "actionShow_Tab_Explanations")->isChecked());
    }

    void destroyedWhileRequestsRun()
    {
        // A slow preflop equity and the equity table's request, both still running when the window goes.
        part<QTabWidget>(window.get(), "tabWidget")->setCurrentIndex(3);
        typeRange(window.get(), 1, "22+,A2s+,K2s+,Q2s+,A2o+,K2o+");
        typeRange(window.get(), 2, "22+,A2s+,K2s+,J2s+,A2o+,K2o+,Q2o+");
        window.reset();
        // Runs the event loop for a while, so that a late result delivered to the destroyed window
        // would crash here. The test has no other check: it passes by surviving.
        QTest::qWait(50);
    }
};

// Supplies main with the QApplication that widgets need. The include below is required because a
// class with Q_OBJECT is defined in this source file, and its generated code needs the full
// definition.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
