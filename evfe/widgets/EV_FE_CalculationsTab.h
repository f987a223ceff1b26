#pragma once

#include "evfe/EvFeTabState.h"
#include "evfe/Line.h"
#include "evfe/widgets/EV_FE_CalculationsTabForm.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <list>
#include <optional>
#include <string>
#include <vector>

class GraphData;
class GraphForm;
class LineActionWidget;
class QAction;
class QMovie;
class ThreadPool;

namespace Range {
class HandRange;
class TreeRangeNode;
} // namespace Range

// The "EV/FE Calculations" page: picks a street, a first actor, a line and a variant of the current scenario's lines
// and edits that variant in place (money fields, action rows), showing its fold equities and EVs. It owns no line:
// the main window hands it the scenario's list, both players' top ranges and the thread pool.
class EV_FE_CalculationsTab : public QWidget
{
    Q_OBJECT

public:
    explicit EV_FE_CalculationsTab(QWidget* parent = nullptr);
    ~EV_FE_CalculationsTab() override;

    // The scenario's lines (not owned). Closes the plot windows, whose variants belong to the list handed in before.
    void setLines(std::list<Line>* lines);
    // While held, the boxes may pass through other lines and variants on their way to the one to be shown: no rows
    // are built and no figure is computed or copied into a variant until the hold ends, which shows the rows once.
    void holdRows(bool hold);
    void setPlayer1Range(Range::TreeRangeNode* range) { player1Range = range; }
    void setPlayer2Range(Range::TreeRangeNode* range) { player2Range = range; }
    void setThreadPool(ThreadPool* pool) { threadPool = pool; }
    void setPlotExplanationAction(QAction* action) { plotExplanationAction = action; }

    // The board and dead cards as card text; the street buttons and line box follow a board of another length.
    void refreshForBoard(const std::string& board, const std::string& deadCards);
    void updateShowEVOfSingleReactions();
    // Colours the EV figures on show by the colour coding the settings hold now (a running request's result will).
    void refreshEvColors();

    // Rake, street, first actor, line and variant. restoreState passes read errors on and then changes nothing.
    EV_FE_TabState saveState() const;
    // The rake as it is, with the view given in place of the one shown.
    EV_FE_TabState saveState(const EvFeTabView& view) const;
    EvFeTabView shownView() const;
    void restoreState(const EV_FE_TabState& state);

    // The pot text a plot's series uses for its board: board then dead cards.
    std::string boardAndDeadCards() const { return boardText + deadCardsText; }

    // The plot windows still open.
    QList<GraphForm*> plotWindows() const;

signals:
    void EquityChanged(const LineVariant& lineVariant);
    void Player1sEffectiveStackSizeChanged(const LineVariant& lineVariant);
    void Player2sEffectiveStackSizeChanged(const LineVariant& lineVariant);
    void DeadmoneyChanged(const LineVariant& lineVariant);
    void LineSizeChanged(const LineVariant& lineVariant, const LineAction& lineAction);
    void SomeThingChanged();
    void SomeThingMementoRelevantChanged(std::string changeLabel);

public slots:
    void UpdateLines();
    void UpdateVariants();
    void UpdateUI();
    void SubrangeCalculationStarted();
    void SubrangeCalculationFinished();

private slots:
    void updateOverallResults();
    void reactToDeadmoneyChange();
    void reactToPlayer1sEffectiveStackSizeChange();
    void reactToPlayer2sEffectiveStackSizeChange();
    void reactToPlayer1sLastInvestmentChange();
    void updateMinimums();
    void showPotToolTip();
    void updateActionSizeMaximums();
    void reactToPlayer2sLastInvestmentChange();
    void reactToLineSizeChange();
    void reactToChanges();
    void createVariant();
    void editVariant();
    void deleteVariant();
    void plotGraph();
    void onRakeInfo();
    void addLine();
    void deleteLine();
    QStringList getAllLineNamesButCurrentOnes();

private:
    // Selection (EV_FE_CalculationsTab.cpp).
    void makeConnections();
    Street currentStreet() const;
    void setStreetButton(Street street);
    Line* currentLine() const;
    LineVariant* currentVariant() const;
    QString firstActor() const;
    QString otherPlayer() const;
    void fillLineBox();
    void updateLineButtons();
    void updateStreetButtons();
    void clearActionRows();
    void copyPlayerRangesInto(LineVariant& variant);

    // Lines and variants (EV_FE_CalculationsTabLines.cpp).
    void createLine(const QString& name);
    void emitUndoLabel(const char* label);
    // Asks for a variant name; empty when the user cancelled.
    std::optional<QString> askVariantName(const QString& okText, const QString& prefill);
    // Warns and returns false for an empty name or one another variant of the line has for this first actor.
    bool acceptableVariantName(const QString& name);

    // Inputs and results (EV_FE_CalculationsTabRows.cpp).
    void buildActionRows();
    void updateInvestmentLabels(const LineVariant& variant, const Line& line);
    void setResultsLoading();
    // The rows are counted afresh one after another: the variant is summed up once all are, not halfway.
    void beginRowsRefresh();
    void endRowsRefresh();
    void sumUpVariant();

    // Plots (EV_FE_CalculationsTabPlot.cpp).
    void connectGraphData(GraphData* data);
    void closePlotWindows();
    void closePlotWindowsOf(const LineVariant& variant);

    EV_FE_CalculationsTabForm ui;
    std::list<Line>* lines = nullptr;
    Range::TreeRangeNode* player1Range = nullptr;
    Range::TreeRangeNode* player2Range = nullptr;
    std::string boardText;
    std::string deadCardsText;
    int runningCalculations = 0;
    int rowsRefreshing = 0;
    bool sumUpPending = false;
    bool rowsHeld = false;
    LineActionWidget* firstActionRow = nullptr;
    std::vector<LineActionWidget*> reactionRows;
    ThreadPool* threadPool = nullptr;
    QAction* plotExplanationAction = nullptr;
    QMovie* loadingMovie = nullptr;
    std::vector<QPointer<GraphForm>> graphForms;
};
