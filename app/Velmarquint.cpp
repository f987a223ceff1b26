#include "app/Velmarquint.h"

#include "app/FirstTabInSight.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "evfe/widgets/EvColorSettings.h"
#include "evfe/widgets/GraphForm.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/SettingsWriteWarning.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WindowGeometry.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"
#include "tabs/equitygraphs/EquityEvolutionTab.h"
#include "tabs/equitygraphs/EquityGraphTab.h"
#include "tabs/equitytable/EquityTableTab.h"
#include "tabs/training/EquityTrainingTab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <ctime>

Velmarquint::Velmarquint(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), loadingMovie(new QMovie(":/loading.gif", QByteArray(), this))
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Before the form: a drop-down made before the sheet keeps a menu's look for its list, with a black highlight.
    loadStyleSheet();
    ui.setupUi(this);

    for (Range::Tree* tree : {&player1Tree, &player2Tree})
        tree->AddRange(Range::topLevelParentId, "Parent", false, RangeColor(), Range::appendPosition);
    ui.player1Range->setNode(static_cast<Range::TreeRangeNode*>(player1Tree.GetNode(0)));
    ui.player2Range->setNode(static_cast<Range::TreeRangeNode*>(player2Tree.GetNode(0)));

    ui.EV_FE_calculationsTab->setWindowIcon(windowIcon());
    ui.player1Wins->setTextFormat(Qt::RichText);
    ui.player1Range->setOtherRange(&player2Tree.GetRange(0));
    ui.player2Wins->setTextFormat(Qt::RichText);
    ui.player2Range->setOtherRange(&player1Tree.GetRange(0));

    ui.equityTrainingTab->threadPool = &threadPool;
    ui.equityEvolutionTab->setThreadPool(&threadPool);

    ui.EV_FE_calculationsTab->setThreadPool(&threadPool);
    ui.EV_FE_calculationsTab->setPlayer1Range(static_cast<Range::TreeRangeNode*>(player1Tree.GetNode(0)));
    ui.EV_FE_calculationsTab->setPlayer2Range(static_cast<Range::TreeRangeNode*>(player2Tree.GetNode(0)));
    ui.EV_FE_calculationsTab->UpdateLines();
    ui.EV_FE_calculationsTab->UpdateVariants();
    ui.EV_FE_calculationsTab->UpdateUI();
    ui.EV_FE_calculationsTab->setPlotExplanationAction(ui.actionShow_Plot_Explanation);

    ui.explanatoryText->setText(ui.tabWidget->currentWidget()->whatsThis());
    connectWidgets();
    createStandardScenario();

    setupDone = true;
    reactToSwitchedTab();
    // As large as its rows and tabs need in its font, the form's size the least, within the screen; a stored size
    // counts from there.
    fitLeastSizeToScreen(*this, minimumSize());
    resizeWithinScreen(*this, QSize(std::max(width(), minimumWidth()), height()));
    readSettings();
    createTabKeys();
    keepFirstTabInSight(*ui.tabWidget);

    connect(ui.EV_FE_calculationsTab, &EV_FE_CalculationsTab::SomeThingChanged, this,
            &Velmarquint::onSomethingChangedRelevantForFile);
    connect(ui.EV_FE_calculationsTab, &EV_FE_CalculationsTab::SomeThingMementoRelevantChanged, this,
            qOverload<std::string>(&Velmarquint::onMementoRelevantChange));
    // The lines' figures arrive after the step that showed them was recorded: the step takes them, so that undo and
    // redo show the same figures as before. Queued, so that a command under way has recorded its own step first.
    connect(ui.EV_FE_calculationsTab, &EV_FE_CalculationsTab::EquityChanged, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!isShowingState())
                amendHistory();
        });
    });
    resetHistory();
    // Once the window is up, so that the message has it for its parent.
    QTimer::singleShot(0, this, [this] {
        const bool colorsUnreadable = EvColorSettings::read(*settings, EvColorSettings::Bands::Always).unreadable;
        tellOfUnreadableSettings(settings.fileName(),
                                 schemaPool.storedUnreadable() || tickSchemaPool.storedUnreadable() || colorsUnreadable,
                                 this, settings.refusal());
    });
}

Velmarquint::~Velmarquint()
{
    // The tabs and range lines hold pointers into the members below; they go before any member does, and with them
    // every receiver of a result that a request still running could deliver.
    delete centralWidget();
    delete ui.toolBar;
    delete ui.menuBar;
}

void Velmarquint::connectWidgets()
{
    connect(ui.calculateEquityPermanently, &QCheckBox::toggled, this, &Velmarquint::reactToEquityToggle);

    connect(ui.scenarios, qOverload<int>(&QComboBox::currentIndexChanged), this, &Velmarquint::reactToScenarioSwitch);
    connect(ui.addScenario, &QPushButton::clicked, this, &Velmarquint::onAddScenario);
    connect(ui.editScenario, &QPushButton::clicked, this, &Velmarquint::onEditScenario);
    connect(ui.deleteScenario, &QPushButton::clicked, this, &Velmarquint::onDeleteScenario);

    connect(ui.selectPlayer1RangeButton, &QPushButton::clicked, this, &Velmarquint::onPlayer1SelectRange);
    connect(ui.selectPlayer1CardsButton, &QPushButton::clicked, this, &Velmarquint::onPlayer1SelectCards);
    connect(ui.clearPlayer1RangeButton, &QPushButton::clicked, this, &Velmarquint::onPlayer1Clear);
    connect(ui.selectPlayer2RangeButton, &QPushButton::clicked, this, &Velmarquint::onPlayer2SelectRange);
    connect(ui.selectPlayer2CardsButton, &QPushButton::clicked, this, &Velmarquint::onPlayer2SelectCards);
    connect(ui.clearPlayer2RangeButton, &QPushButton::clicked, this, &Velmarquint::onPlayer2Clear);

    connect(ui.actionUndo, &QAction::triggered, this, &Velmarquint::onUndo);
    connect(ui.actionRedo, &QAction::triggered, this, &Velmarquint::onRedo);

    connect(ui.player1Range->rangeLine(), &HandRangeLine::RangeChanged, this, &Velmarquint::onPlayer1RangeLineChanged);
    connect(ui.player1Range, &ManagedHandRangeLine::MappingChanged, this,
            qOverload<>(&Velmarquint::updateEquitiesAndTabs));
    connect(ui.player1Range, &ManagedHandRangeLine::doubleClicked, this, &Velmarquint::onPlayer1SelectRange);
    connect(ui.player2Range->rangeLine(), &HandRangeLine::RangeChanged, this, &Velmarquint::onPlayer2RangeLineChanged);
    connect(ui.player2Range, &ManagedHandRangeLine::MappingChanged, this,
            qOverload<>(&Velmarquint::updateEquitiesAndTabs));
    connect(ui.player2Range, &ManagedHandRangeLine::doubleClicked, this, &Velmarquint::onPlayer2SelectRange);

    connect(ui.boardCardsWidget, &BoardCardsWidget::changeOccured, this, &Velmarquint::onBoardCardsChange);

    for (BoardEvaluationTab* tab : {static_cast<BoardEvaluationTab*>(ui.boardHitsTab),
                                    static_cast<BoardEvaluationTab*>(ui.winEvaluationTab)})
        if (QComboBox* selector = tab->getRangeSelector())
            connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &Velmarquint::updateEquitiesAndTabsWithRefresh);
    for (BoardEvaluationTab* tab : {static_cast<BoardEvaluationTab*>(ui.boardHitsTab),
                                    static_cast<BoardEvaluationTab*>(ui.twoPlayerBoardHitsTab)})
        if (QCheckBox* box = tab->getAbsolutePercentagesCheckBox())
            connect(box, &QCheckBox::stateChanged, this, &Velmarquint::updateEquitiesAndTabsWithRefresh);

    connect(&threadPool, &ThreadPool::EquityCalculationFinished, this, &Velmarquint::publishEquityCalculatorResult);

    for (BoardEvaluationTab* tab : {static_cast<BoardEvaluationTab*>(ui.boardHitsTab),
                                    static_cast<BoardEvaluationTab*>(ui.twoPlayerBoardHitsTab)}) {
        connect(tab, &BoardEvaluationTab::Player1RangeChange, this, &Velmarquint::onNewPlayer1Range);
        connect(tab, &BoardEvaluationTab::Player2RangeChange, this, &Velmarquint::onNewPlayer2Range);
        connect(tab, &BoardEvaluationTab::NewPlayer1Group, this, &Velmarquint::onNewPlayer1Group);
        connect(tab, &BoardEvaluationTab::NewPlayer2Group, this, &Velmarquint::onNewPlayer2Group);
    }

    connect(ui.tabWidget, &QTabWidget::currentChanged, this, &Velmarquint::reactToSwitchedTab);
}

void Velmarquint::createTabKeys()
{
    // Application-wide, so the keys switch tabs from the plot windows and dialogs too; by position, so a dragged tab
    // gives its key to the tab now in its place.
    for (int index = 0; index < ui.tabWidget->count(); ++index) {
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("F%1").arg(index + 1)), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, ui.tabWidget, [this, index] { ui.tabWidget->setCurrentIndex(index); });
    }
}

void Velmarquint::loadStyleSheet()
{
    QFile file(":/style.qss");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    const QString styleSheet = stream.readAll();
    file.close();
    qApp->setStyleSheet(styleSheet);
}

void Velmarquint::closeEvent(QCloseEvent* event)
{
    if (!askToSave()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
    // Open plot windows have no parent: left open they would keep the program running after its window closed.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<GraphForm*>(window))
            window->close();
}
