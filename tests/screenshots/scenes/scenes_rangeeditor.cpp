#include "screenshots/Scene.h"

#include "app/Velmarquint.h"

#include "calculation/ThreadPool.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/library/RangeLibraryStorage.h"
#include "input/rangeeditor/HandSelectionDialog.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace {

const std::string kOpener = "AA,KK,QQ,JJ,TT,99,88,77,AKs,AQs,AJs,ATs,A5s,A4s,KQs,KJs,KTs,QJs,QTs,JTs,T9s,98s,87s,"
                            "AKo,AQo,AJo,KQo";
const std::string kFlop = "Kh9h4d";

void setText(Range::HandRange& range, const std::string& text)
{
    HandRangeStringManipulator(&range).SetChecked(text);
}

ThreadPool& pool()
{
    static ThreadPool threads;
    return threads;
}

// Stores a library with the user's own folder and ranges, as an earlier run of the editor would have left it.
void storeCustomLibrary()
{
    Range::Tree content;
    {
        HandSelectionTreeModel builder(nullptr, &content);
        builder.createDefaultTree();
    }
    const std::uint32_t custom = content.GetTopLevelIds().at(1);
    const auto addRange = [&content](std::uint32_t parent, const std::string& name, const std::string& text) {
        setText(content.AddRange(parent, name, false, RangeColor(), Range::appendPosition)->GetRange(), text);
    };
    addRange(custom, "UTG Open", "TT+,AJs+,KQs,AQo+");
    addRange(custom, "BTN Open", "22+,A2s+,K8s+,Q9s+,J9s+,T8s+,97s+,87s,76s,65s,A8o+,KTo+,QTo+,JTo");
    content.AddFolder(custom, "3-Bet Pots", Range::appendPosition);
    const std::uint32_t folder = content.GetNodeCount() - 1;
    addRange(folder, "Value 3-Bet", "QQ+,AKs,AKo");
    addRange(folder, "Light 3-Bet", "A5s-A4s,K9s,76s,65s");

    Range::Tree library;
    HandSelectionTreeModel model(nullptr, &library);
    HandSelectionTree view(nullptr);
    view.setModel(&model);
    model.restoreTreeFromRecords(content.CreateInternalMemento(Range::wholeTreeId));
    view.expand(model.index(1, 0));
    view.expand(model.index(2, 0, model.index(1, 0)));
    RangeLibraryStore store;
    storeRangeLibrary(&view, &library, store);
}

// The range editor as a player opens it over the main window: without a parent, once the main window is framed (so
// the placement before the editor's own frame is known goes by the main window's frame), at a stored place and size
// where `stored` says so. Under a window manager a move before the frame is known once put the title bar above the
// screen.
QWidget* overMainWindow(bool stored)
{
    QSettings settings(QStringLiteral("Morvath"), QStringLiteral("Velmarquint"));
    settings.remove(QStringLiteral("handselectiondialog"));
    if (stored) {
        // As left at another size and font scale: at the screen's top and larger than this screen.
        settings.setValue(QStringLiteral("handselectiondialog/pos"), QPoint(0, 0));
        settings.setValue(QStringLiteral("handselectiondialog/size"), QSize(2400, 1500));
    }
    settings.sync();
    auto* window = new Velmarquint;
    window->setProperty("grabScreen", true);
    window->show();
    if (QGuiApplication::platformName().startsWith("xcb"))
        for (int looks = 0; looks < 40 && window->frameGeometry() == window->geometry(); ++looks)
            QTest::qWait(50);
    static Range::HandRange range;
    setText(range, "QQ+,AKs,AKo,AQs");
    auto* dialog = new HandSelectionDialog(&pool(), &range, "", nullptr, true, true);
    dialog->setWindowTitle(stored ? "Select Player2 Range" : "Select Player1 Range");
    QObject::connect(window, &QObject::destroyed, [dialog] { delete dialog; });
    // Modal over the active main window, as its exec shows it: the window manager then keeps it over that window.
    window->activateWindow();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return window;
}

} // namespace

VQ_SCENE(range_editor_over_main_window)
{
    return overMainWindow(false);
}

VQ_SCENE(range_editor_over_main_window_stored_place)
{
    return overMainWindow(true);
}

VQ_SCENE(range_editor_bare_range)
{
    static Range::HandRange range;
    setText(range, "QQ+,AKs,AKo,AQs");
    auto* dialog = new HandSelectionDialog(nullptr, &range, "", nullptr, true, true);
    dialog->setWindowTitle("Select Hero Range");
    return dialog;
}

// The text box after a text with tokens it cannot read: it names them on itself.
VQ_SCENE(range_editor_left_out)
{
    static Range::HandRange range;
    setText(range, "QQ+,AKs");
    auto* dialog = new HandSelectionDialog(nullptr, &range, "", nullptr, true, true);
    dialog->setWindowTitle("Select Hero Range");
    auto* text = dialog->findChild<HandRangeMultiLine*>("handRangeTextEdit");
    text->setPlainText("QQ+,AKs,ZZ,AKx,JJ");
    text->validateRange();
    return dialog;
}

static QWidget* playerGroups();

VQ_SCENE(range_editor_player_groups)
{
    return playerGroups();
}

// A group chosen: its parent and the choice of the parent for new groups beside the boxes.
VQ_SCENE(range_editor_group_selected)
{
    QWidget* dialog = playerGroups();
    QTimer::singleShot(0, dialog, [dialog] {
        QMetaObject::invokeMethod(dialog->findChild<QWidget*>("groupBox2"), "clicked");
    });
    return dialog;
}

static QWidget* playerGroups()
{
    storeCustomLibrary();
    static Range::Tree tree;
    static Range::HandRange other;
    tree.Clear();
    setText(other, "QQ+,AKs,AKo,AQs,TT,JJ");
    Range::TreeRangeNode* full =
        tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
    setText(full->GetRange(), kOpener);
    const auto addGroup = [](std::uint32_t parent, const std::string& name, const std::string& text) {
        Range::TreeRangeNode* group =
            tree.AddExclusiveRange(parent, name, Range::insertModeOverwrite, true, RangeColor(), Range::appendPosition);
        setText(group->GetRange(), text);
        return group;
    };
    Range::TreeRangeNode* value = addGroup(full->GetId(), "Value", "AA,KK,QQ,JJ,AKs,AKo");
    addGroup(value->GetId(), "Sets", "AA,KK");
    addGroup(full->GetId(), "Top Pair", "AQs,AJs,KQs,KJs,AQo,AJo,KQo");
    addGroup(full->GetId(), "Draws", "QJs,QTs,JTs,T9s,98s,87s");
    addGroup(full->GetId(), "Bluffs", "A5s,A4s");
    Range::HandRange* opponent = &other;
    auto* dialog = new HandSelectionDialog(&pool(), full, kFlop, opponent, true, true);
    dialog->setWindowTitle("Select Player1 Range");
    return dialog;
}

VQ_SCENE(range_editor_equity_running)
{
    static Range::HandRange range;
    static Range::HandRange other;
    setText(range, "JJ+,AKs");
    setText(other, "QQ+,AKs,AKo,AQs,TT,JJ,99");
    auto* dialog = new HandSelectionDialog(&pool(), &range, kFlop, &other, true, true);
    dialog->setWindowTitle("Select Hero Range");
    dialog->findChild<QTabWidget*>("selectorTabs")->setCurrentIndex(1);
    // Every worker is kept busy for a moment, so the picture shows the selection still running.
    static std::atomic<bool> holding;
    holding = true;
    QThreadPool* workers = QThreadPool::globalInstance();
    for (int i = 0; i < workers->maxThreadCount(); ++i)
        workers->start([] {
            while (holding)
                QThread::msleep(5);
        });
    QTimer::singleShot(1500, [] { holding = false; });
    dialog->findChild<QPushButton*>("selectorButton")->click();
    return dialog;
}
