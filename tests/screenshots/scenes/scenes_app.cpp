/*
 * Builds sample widgets for pictures: a splash screen, a blocked window, the release notes and a
 * styled main window. Each scene allocates its widget, fills it with fixed content and returns it
 * to the caller. What a scene still needs after returning has to live as long as its widget, so
 * the stub host becomes a child of the splash screen and the menu opens through a timer bound to
 * its window.
 */
#include "screenshots/Scene.h"

#include "app/BlockedWindow.h"
#include "app/ReleaseNoteDialog.h"
#include "app/SplashScreen.h"
#include "support/HttpStub.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtWebKitWidgets/QWebView>

// The splash screen while it asks for the newest version: a host of its own that never answers keeps it there.
VQ_SCENE(splash)
{
    auto* host = new HttpStub;
    host->response.stall = true;
    SplashScreen::Options options;
    options.host = host->url();
    // The stalled request may stay open for a minute, so the timeout does not end the waiting
    // state while the picture is taken.
    options.transferTimeoutMs = 60000;
    auto* splash = new SplashScreen(nullptr, options);
    // The host has to exist before the splash screen because its URL goes into the options.
    // Parenting it afterwards deletes it together with the splash screen.
    host->setParent(splash);
    return splash;
}

VQ_SCENE(blocking_window)
{
    return new BlockedWindow;
}

VQ_SCENE(release_notes)
{
    auto* dialog = new ReleaseNoteDialog(nullptr, QUrl());
    // The page is set by hand over the empty URL. The lookup goes by object name and its result is
    // used unchecked, so the dialog must keep a child called "webView".
    dialog->findChild<QWebView*>("webView")->setHtml(
        "<html><body style='font-family: sans-serif; font-size: 13px'>"
        "<h3>Version 1.20.2</h3><ul>"
        "<li>Equity tables export to CSV with the hand classes in grid order.</li>"
        "<li>Hand histories with straddles and antes are imported with their dead money.</li>"
        "<li>The EV/FE tab keeps its rake cap when a scenario is switched.</li></ul>"
        "<h3>Version 1.20.1</h3><ul>"
        "<li>Faster board-hit evaluation on flops with three of a suit.</li>"
        "<li>Range editor: suit presets for paired boards.</li></ul>"
        "<p>Questions and ideas are welcome at any time.</p></body></html>");
    return dialog;
}

// The application style sheet on a window with a menu bar, an open menu with check marks, tabs, a check box, a
// combo box and a line edit.
VQ_SCENE(style_menu)
{
    auto* window = new QMainWindow;
    // Style sheet selectors of the form #name match object names, so renaming this window, its
    // menu bar or its central widget can change which rules apply.
    window->setObjectName("VelmarquintClass");
    window->setWindowTitle("Style sheet");
    window->resize(640, 360);
    window->move(0, 0);
    QMenuBar* menuBar = window->menuBar();
    menuBar->setObjectName("menuBar");
    QMenu* file = menuBar->addMenu("&File");
    file->addAction(QIcon(":/actionOpen.png"), "Open Scenarios...");
    file->addAction(QIcon(":/actionSave.png"), "Save All Scenarios");
    QMenu* edit = menuBar->addMenu("&Edit");
    edit->addAction(QIcon(":/undo.png"), "Undo");
    edit->addAction(QIcon(":/redo.png"), "Redo");
    QMenu* options = menuBar->addMenu("&Options");
    QAction* hints = options->addAction("Show Hint Tooltips");
    // Checkable comes first, since the checked state counts only for a checkable action. The
    // entries below stay unchecked, so both states are visible.
    hints->setCheckable(true);
    hints->setChecked(true);
    options->addAction("Calculate Equity &Permanently")->setCheckable(true);
    options->addAction("&Hide Empty Lines in Evaluation Tabs")->setCheckable(true);
    options->addSeparator();
    QMenu* helpTexts = options->addMenu("Help Texts");
    helpTexts->addAction("Show Tab Explanations")->setCheckable(true);
    options->addAction("Color Coding...");
    menuBar->addMenu("Hel&p")->addAction("Release Notes");

    auto* central = new QWidget;
    central->setObjectName("centralWidget");
    auto* layout = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    auto* check = new QCheckBox("Calculate Equity Permanently");
    check->setChecked(true);
    row->addWidget(check);
    row->addWidget(new QCheckBox("Absolute Percentages"));
    auto* combo = new QComboBox;
    combo->addItems({"Standard", "Flop: wet boards", "Turn: paired"});
    row->addWidget(combo);
    auto* line = new QLineEdit("AA-TT, AKs, AQs+");
    row->addWidget(line);
    layout->addLayout(row);
    auto* tabs = new QTabWidget;
    for (const char* title : {"Board Hits", "Two Player Board Hits", "Win Evaluation", "Equity Tables"})
        tabs->addTab(new QLabel("  " + QString(title)), title);
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs, 1);
    window->setCentralWidget(central);
    // An open menu is a top-level window of its own, which rendering this window alone would leave
    // out.
    window->setProperty("grabScreen", true);

    // A zero timer fires only once control is back in the event loop, after the scene has
    // returned. Activating the menu bar's action opens the menu, then the hint entry is
    // highlighted in it. With the window as context the call is dropped if the window dies first,
    // so the captured pointers stay valid.
    QTimer::singleShot(0, window, [menuBar, options, hints] {
        menuBar->setActiveAction(options->menuAction());
        options->setActiveAction(hints);
    });
    return window;
}
