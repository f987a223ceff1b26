#include "screenshots/Scene.h"

#include "app/Velmarquint.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "Range/text/RangeTextManipulator.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

void typeRange(Velmarquint* window, const char* line, const QString& text)
{
    HandRangeLine* field = window->findChild<ManagedHandRangeLine*>(line)->rangeLine();
    field->setText(text);
    field->validateRange();
}

// A believable analysis: both ranges, player 1's split into value hands and draws, a flop, and the tab shown.
Velmarquint* analysisOnTab(int tab)
{
    // Sized as the program sizes it on this screen.
    auto* window = new Velmarquint;
    typeRange(window, "player1Range", "TT+,AJs+,KQs,QJs,JTs,T9s,98s,AQo+");
    typeRange(window, "player2Range", "22+,A2s+,K9s+,Q9s+,J9s+,T9s,ATo+,KJo+,QJo");
    window->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("Jh9c4d", "");
    auto* boardHits = window->findChild<BoardHitsTab*>("boardHitsTab");
    emit boardHits->NewPlayer1Group("Value", rangeOf("TT+,AJs+,AQo+"));
    emit boardHits->NewPlayer1Group("Draws", rangeOf("QJs,JTs,T9s,98s,KQs"));
    window->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(tab);
    window->updateEquitiesAndTabs(true);
    return window;
}

// A hand imported from the clipboard: the hero's raise, the 3-bet and the flop bet as lines of the EV/FE tab.
Velmarquint* importedHand()
{
    Velmarquint* window = analysisOnTab(5);
    // A player imports into the window on the screen: its boxes were laid out for the lines shown before.
    window->show();
    QFile hand(VQ_TEST_DATA "/handhistory/lines_raise_3bet_flop_bet.txt");
    if (hand.open(QIODevice::ReadOnly))
        QGuiApplication::clipboard()->setText(QString::fromUtf8(hand.readAll()));
    Prompter::Script script;
    script.answer(QString("Board: Ts6h3c8d2s"));
    window->findChild<QAction*>("actionImportHandHistory")->trigger();
    return window;
}

} // namespace

// The window as it opens with nothing stored: its tab bar shows its first tab, whichever tab is current.
VQ_SCENE(main_window_at_start)
{
    return new Velmarquint;
}

VQ_SCENE(main_window_board_hits)
{
    return analysisOnTab(0);
}

VQ_SCENE(main_window_equity_evolutions)
{
    return analysisOnTab(4);
}

VQ_SCENE(main_window_equity_graphs)
{
    return analysisOnTab(7);
}

// The equity table of the two ranges on the flop: the matrix of player 1's classes beside the hands' rows.
VQ_SCENE(main_window_equity_tables)
{
    Velmarquint* window = analysisOnTab(3);
    auto* table = window->findChild<QTableWidget*>();
    QDeadlineTimer deadline(60000);
    while (table && table->rowCount() == 0 && !deadline.hasExpired())
        QTest::qWait(10);
    return window;
}

VQ_SCENE(main_window_ev_fe)
{
    return importedHand();
}

// The same with the single reactions' equities and EVs on show, as the options menu turns them on, every row filled.
VQ_SCENE(main_window_ev_fe_single_reactions)
{
    Velmarquint* window = importedHand();
    window->findChild<QAction*>("actionShow_EV_of_Single_Reactions")->setChecked(true);
    // Player 2's range as the player puts it in, and each reaction's part of it.
    typeRange(window, "player2Range", "22+,A2s+,KTs+,QJs,ATo+,KQo");
    const char* const actionRanges[] = {"JdJh", "22-55,A2s-A5s", "66-TT,A6s-AJs,ATo-AJo,KTs+,QJs,KQo", "JJ+,AQ+"};
    const auto* tab = window->findChild<QWidget*>("EV_FE_calculationsTab");
    const QList<HandRangeLine*> lines = tab->findChildren<HandRangeLine*>("rangeLine");
    for (int i = 0; i < lines.size() && i < 4; ++i) {
        lines[i]->setText(actionRanges[i]);
        lines[i]->validateRange();
    }
    const auto filled = [window] {
        for (const QLabel* value : window->findChildren<QLabel*>(QRegularExpression("^(equity|ev)P[12]Label$")))
            if (value->isVisible() && (value->text().isEmpty() || value->text() == "-"))
                return false;
        return true;
    };
    if (!QTest::qWaitFor(filled, 60000))
        qWarning("The EV/FE rows were not all filled within 60 s");
    return window;
}

// The pointer resting on player 1's equity: its wins, ties and losses in a tool tip.
VQ_SCENE(main_window_equity_tooltip)
{
    Velmarquint* window = analysisOnTab(0);
    window->move(0, 0);
    window->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    auto* equity = window->findChild<QLabel*>("player1Wins");
    QDeadlineTimer deadline(60000);
    while (equity && equity->toolTip().isEmpty() && !deadline.hasExpired())
        QTest::qWait(10);
    QTimer::singleShot(100, equity, [equity] {
        QToolTip::showText(equity->mapToGlobal(equity->rect().center()), equity->toolTip(), equity);
    });
    return window;
}

// Restored from maximised, as a double-click on its title does, after a session that left it maximised with its
// corner at the screen's top: it comes back whole on the screen, its title bar in reach.
VQ_SCENE(main_window_restored)
{
    Velmarquint* window = analysisOnTab(0);
    window->move(0, 0);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->show();
    // Once the window manager has framed and maximised it.
    const QDeadlineTimer framed(5000);
    while (!framed.hasExpired() && !(window->isMaximized() && window->frameGeometry().contains(window->geometry()) &&
                                     window->frameGeometry() != window->geometry()))
        QTest::qWait(50);
    QTest::qWait(300);
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    return window;
}

// The scenario list open with the pointer on a scenario: its highlight as in the other lists.
VQ_SCENE(main_window_scenario_dropdown)
{
    // As at the program's start, the window sets the application's sheet itself.
    qApp->setStyleSheet(QString());
    Velmarquint* window = analysisOnTab(0);
    window->move(0, 0);
    window->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    auto* scenarios = window->findChild<QComboBox*>("scenarios");
    scenarios->addItems({"Flop: check-raise", "Turn: barrel"});
    QTimer::singleShot(100, scenarios, [window, scenarios] {
        QApplication::setActiveWindow(window);
        scenarios->setFocus();
        scenarios->showPopup();
        QAbstractItemView* list = scenarios->view();
        const QRect item = list->visualRect(list->model()->index(1, 0));
        QCursor::setPos(list->viewport()->mapToGlobal(item.center()));
        QTest::mouseMove(list->viewport(), item.center());
    });
    return window;
}

// Player 2's field after a text with parts it cannot read: it names them on itself.
VQ_SCENE(main_window_range_left_out)
{
    Velmarquint* window = analysisOnTab(0);
    typeRange(window, "player2Range", "22+,A2s+,K9s+,ZZ,AKx,QJo");
    return window;
}

// The main window's Save As question as a person sees it: the prompter's file dialog for the window's own request, in
// the root folder, so that its folder box lists the same folders wherever the program runs.
VQ_SCENE(save_as_dialog)
{
    Prompter::FileRequest request;
    {
        Velmarquint window;
        Prompter::Script script;
        script.answer(QStringList());
        window.findChild<QAction*>("actionSave_All_Scenarios_As")->trigger();
        const Prompter::Question& asked = script.asked.at(0);
        request = {asked.title, QStringLiteral("/") + QFileInfo(asked.text).fileName(), asked.options.value(0)};
    }
    return Prompter::fileDialog(nullptr, request, QFileDialog::AcceptSave).release();
}
