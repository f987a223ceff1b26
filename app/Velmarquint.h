#pragma once

#include "app/VelmarquintForm.h"
#include "app/model/AnalysisFile.h"
#include "app/model/AnalysisHistory.h"
#include "app/model/AnalysisView.h"
#include "app/model/Scenario.h"

#include "calculation/ThreadHandle.h"
#include "calculation/ThreadPool.h"
#include "common/ProgramSettings.h"
#include "evfe/EvFeTabState.h"
#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "Range/HandRange.h"
#include "Range/tree/Tree.h"

#include <QMainWindow>
#include <QSettings>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCloseEvent;
class QMovie;

// The main window: both players' range trees with the range lines and the board, the eight analysis tabs, the
// scenarios of the analysis with its file and undo history, and the equity of player 1 against player 2. Its members
// are split by concern over several files: form and life cycle, refresh and equity display, range commands, options,
// scenarios, file commands with the history, and the hand-history import.
class Velmarquint : public QMainWindow
{
    Q_OBJECT

public:
    explicit Velmarquint(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // Deletes the form first: its tabs and range lines point into the thread pool, the schema pools and the trees.
    ~Velmarquint() override;
    Velmarquint(const Velmarquint&) = delete;
    Velmarquint& operator=(const Velmarquint&) = delete;

    const std::vector<Scenario>& getScenarios() const { return scenarios; }
    const AnalysisHistory& getHistory() const { return history; }
    const QString& getFilePath() const { return filePath; }
    // Saved while the history stands at the entry last saved, opened or newly made, with no edit pending.
    bool isSaved() const { return !amendPending && history.isAtSavedEntry(); }
    // The whole analysis as it would be saved, in the view shown or in the view given.
    AnalysisSnapshot serializeAnalysis(const std::string& label) const;
    AnalysisSnapshot serializeAnalysis(const std::string& label, const AnalysisView& view) const;
    // The scenario shown and the EV/FE tab's street, first actor, line and variant.
    AnalysisView shownView() const;

public slots:
    void updateEquitiesAndTabs(bool alwaysRefresh);
    void updateEquitiesAndTabs();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void updateEquitiesAndTabsWithRefresh();
    void publishEquityCalculatorResult(const ThreadHandle& handle, const LongedEvaluation& result);
    void reactToSwitchedTab();
    void reactToEquityToggle(bool enabled);

    void onNewPlayer1Group(std::string groupName, Range::HandRange range);
    void onNewPlayer2Group(std::string groupName, Range::HandRange range);
    void onNewPlayer1Range(Range::HandRange range);
    void onNewPlayer2Range(Range::HandRange range);
    void onBoardCardsChange();
    void onPlayer1SelectRange();
    void onPlayer2SelectRange();
    void onPlayer1SelectCards();
    void onPlayer2SelectCards();
    void onPlayer1Clear();
    void onPlayer2Clear();

    void showAbout();
    void onTakeScreenshot();
    void onOnlineHelp();
    void onShowReleaseNotes();
    void onHideHelpButton();
    void onTabHelpToggled(bool checked);
    void onShowHintTooltipsToggled(bool checked);
    void onHideEmptyRowsInBoardHitsTabs(bool checked);
    void onEV_FE_ColorCodingOptions();
    void onEV_FE_ShowEVOfSingleReactions(bool checked);

    void onScenarioSelectionChange();
    void reactToScenarioSwitch();
    void onEditScenario();
    void onAddScenario();
    void onDeleteScenario();

    void onNew();
    void onOpenAnalysis();
    void onSaveAnalysis();
    void onSaveAnalysisAs();
    void onSomethingChangedRelevantForFile();

    void onUndo();
    void onRedo();
    void onMementoRelevantChange(std::string label);
    void onMementoRelevantChange();

    void onImportHandHistory();

private:
    friend struct Ui::VelmarquintClass;

    // Construction steps that have a name of their own.
    void connectWidgets();
    void createTabKeys();
    void loadStyleSheet();

    // Refresh and equity display.
    Scenario& currentScenario();
    std::string player1RangeText() const;
    std::string player2RangeText() const;
    void startEquityCalculation();
    void clearEquityLabels();

    // Range commands.
    void onPlayer1RangeLineChanged();
    void onPlayer2RangeLineChanged();
    void recordRangeChange(const std::string& label);
    void selectRange(ManagedHandRangeLine* line, ManagedHandRangeLine* other, const QString& title,
                     const std::string& label);
    void selectCards(ManagedHandRangeLine* line, const QString& title, const std::string& label);
    void clearRange(ManagedHandRangeLine* line, const std::string& label);
    void overwriteRange(ManagedHandRangeLine* line, const Range::HandRange& range, const std::string& label);
    void addGroup(Range::Tree& tree, ManagedHandRangeLine* line, std::string groupName, const Range::HandRange& range,
                  const char* labelPattern);

    // Options.
    void readSettings();
    void writeSettings();
    // The window state and the option flags that the close writes, as shown now.
    SettingsValues windowValues() const;
    SettingsValues optionValues() const;

    // Scenarios.
    void createStandardScenario();
    void refreshScenarioList();
    void selectScenarioRow(int row);
    void loadScenario(Scenario& scenario);
    // Changes the list of scenarios and shows the row `change` returns. The change may move or free the lines the
    // EV/FE tab shows, so the tab lets go of them first.
    void changeScenarios(const std::function<int()>& change);
    // Puts a state on screen: meanwhile nothing that is filled, disabled or loses the focus counts as an edit.
    void showState(const std::function<void()>& fill);
    bool isShowingState() const { return showingState > 0 || history.isRestoring(); }

    // File commands and history.
    bool askToSave();
    bool saveAnalysisToFile(QString path);
    void updateTitle();
    void recordChange(const std::string& label);
    void amendHistory();
    void amendHistoryIfPending();
    bool restoreAnalysis(const AnalysisSnapshot& snapshot);
    void takeAnalysis(AnalysisData analysis);
    void resetHistory();
    void updateUndoRedoActions();
    QString analysisFileFilter() const;
    QString dialogFolder() const;
    void rememberDialogFolder(const QString& chosenFile);

    QString filePath;
    Ui::VelmarquintClass ui;
    HandGroupSchemaPool schemaPool;
    HandGroupTickSchemaPool tickSchemaPool;
    ThreadPool threadPool;
    EquityCalculationHandle equityHandle;
    Range::Tree player1Tree;
    Range::Tree player2Tree;
    std::string cachedPlayer1Range;
    std::string cachedPlayer2Range;
    std::string cachedBoard;
    std::string cachedDeadCards;
    std::vector<Scenario> scenarios;
    QMovie* loadingMovie = nullptr;
    ProgramSettings settings;
    // Those values as read: the close writes only what this copy changed, so another copy's change stays.
    SettingsValueTexts windowAsRead;
    SettingsValueTexts optionsAsRead;
    bool setupDone = false;
    // Knows while an entry is being restored, so the changes of reloading it are not recorded.
    AnalysisHistory history;
    // An edit that is no step of its own waits to be taken into the current step.
    bool amendPending = false;
    int showingState = 0;
};
