#include "screenshots/Scene.h"

#include "app/Velmarquint.h"
#include "evfe/widgets/PlotInputDialog.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>

// What the program opens over its windows: its message boxes, asked by its own commands (the box stays open over
// its window), and a menu with entries greyed out.
namespace {

Velmarquint* windowWithRanges()
{
    auto* window = new Velmarquint;
    window->resize(1200, 800);
    window->move(0, 0);
    window->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    HandRangeLine* field = window->findChild<ManagedHandRangeLine*>("player1Range")->rangeLine();
    field->setText("TT+,AJs+,KQs,AQo+");
    field->validateRange();
    window->show();
    return window;
}

// Runs the command with the message box it asks shown and left open; earlier questions take the answers given.
void leaveMessageOpen(const std::function<void()>& command, const QVariantList& earlierAnswers = {})
{
    Prompter::Script script;
    for (const QVariant& answer : earlierAnswers)
        script.answer(answer);
    script.act([](QDialog* box) {
        if (box)
            box->show();
        return QVariant(int(QMessageBox::Cancel));
    });
    command();
}

} // namespace

VQ_SCENE(message_save_file)
{
    Velmarquint* window = windowWithRanges();
    leaveMessageOpen([window] { window->close(); });
    return window;
}

VQ_SCENE(message_file_not_opened)
{
    Velmarquint* window = windowWithRanges();
    // A hand history is no analysis file.
    leaveMessageOpen([window] { window->findChild<QAction*>("actionOpen_Analysis")->trigger(); },
                     {int(QMessageBox::No), QString(VQ_TEST_DATA "/handhistory/lines_raise_3bet_flop_bet.txt")});
    return window;
}

VQ_SCENE(message_incomplete_hand_history)
{
    Velmarquint* window = windowWithRanges();
    QFile hand(VQ_TEST_DATA "/handhistory/lines_raise_3bet_flop_bet.txt");
    if (hand.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(hand.readAll());
        QGuiApplication::clipboard()->setText(text.left(text.indexOf("*** FLOP ***")));
    }
    leaveMessageOpen([window] { window->findChild<QAction*>("actionImportHandHistory")->trigger(); });
    return window;
}

VQ_SCENE(message_about)
{
    Velmarquint* window = windowWithRanges();
    leaveMessageOpen([window] { window->findChild<QAction*>("actionAbout")->trigger(); });
    return window;
}

VQ_SCENE(message_plot_range_invalid)
{
    auto* dialog = new PlotInputDialog(nullptr, true);
    dialog->setXAxisVariables({"Deadmoney", "Effective Stacksize Player1"});
    dialog->setYAxisVariables({"Overall EV Player1", "Overall EV Player2"});
    dialog->setVariants({"All Variants", "Main Variant"});
    dialog->setIterateTo(0.0f);
    dialog->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    dialog->show();
    leaveMessageOpen([dialog] { dialog->accept(); });
    return dialog;
}

// The Edit menu of a fresh window: Undo and Redo greyed out, as there is nothing to undo yet.
VQ_SCENE(main_window_edit_menu)
{
    auto* window = new Velmarquint;
    window->move(0, 0);
    window->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    window->show();
    auto* menu = window->findChild<QMenu*>("menuEdit");
    QTimer::singleShot(0, menu, [window, menu] {
        const QRect title = window->menuBar()->actionGeometry(menu->menuAction());
        menu->popup(window->menuBar()->mapToGlobal(title.bottomLeft()));
    });
    return window;
}
