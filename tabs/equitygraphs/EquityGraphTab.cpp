/*
 * Plots a curve for each player, showing the equity of the hands in one range against the other
 * range. The button starts two evaluations in the thread pool, one per player with the ranges
 * swapped, and pressing it while results are pending stops them. pendingResults counts the results
 * still to come, and only when it reaches 0 are the curves drawn from the stored evaluations. The
 * plotted flag keeps RedrawGraphs from drawing evaluations that are incomplete or dropped. Inputs
 * handed over in the meantime take effect at the next start.
 */
#include "tabs/equitygraphs/EquityGraphTab.h"

#include "Range/text/RangeTextReader.h"
#include "calculation/ThreadPool.h"
#include "foundation/plots/PlotTexts.h"
#include "foundation/layout/WholeContentScrollArea.h"
#include "tabs/equitygraphs/model/EquityCurve.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>

namespace {

// Indexed by player like playerHandles and playerEvaluations: red for player 1, blue for player 2.
const std::array<QColor, 2> playerColors = {QColor(255, 0, 0), QColor(0, 0, 255)};

// The last step ends at 1 less the inset; the axes end just past 1 so nothing sits on the frame.
constexpr double axisEnd = 1.00001;

// The plot's setData takes QVector, so the curve's points are copied over; an empty input gives an
// empty vector.
QVector<double> toVector(const std::vector<double>& values)
{
    return QVector<double>(values.begin(), values.end());
}

} // namespace

EquityGraphTab::EquityGraphTab(QWidget* parent) : QWidget(parent)
{
    // Must run first, since the lines below use the plot and the button it creates.
    setupUi();
    graph->xAxis->setLabel(tr("Hands Sorted by Equity"));
    graph->yAxis->setLabel(tr("Equity of Hand vs. Other Range"));
    // Raises the minimum only if the measured height is larger; otherwise the eight text lines set
    // in setupUi remain the minimum.
    graph->setMinimumHeight(std::max(graph->minimumHeight(), leastChartHeight(*graph)));
    showLegendOfCurves();
    connect(startCalculation, &QPushButton::clicked, this, &EquityGraphTab::onCalculationButtonClicked);
}

EquityGraphTab::~EquityGraphTab() = default;

void EquityGraphTab::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("EquityGraph");
    resize(1075, 525);
    setStyleSheet("#EquityGraph, QScrollArea, #scrollAreaWidgetContents\n{\n\tbackground-color:#fff;\n}\n");

    // The page asks for the plot's least height: on a low screen the main window's content scrolls as a whole rather
    // than squeeze the plot below its texts or scroll this page within it.
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setObjectName("pageLayout");
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    page->setObjectName("scrollAreaWidgetContents");
    auto* scrollArea = new WholeContentScrollArea(page, this);
    scrollArea->setObjectName("scrollArea");
    pageLayout->addWidget(scrollArea);

    auto* verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName("verticalLayout");

    auto* widget_3b = new QWidget(page);
    widget_3b->setObjectName("widget_3b");
    QSizePolicy preferred(QSizePolicy::Preferred, QSizePolicy::Preferred);
    preferred.setHorizontalStretch(0);
    preferred.setVerticalStretch(0);
    widget_3b->setSizePolicy(preferred);
    widget_3b->setMinimumWidth(520);
    widget_3b->setMaximumHeight(219);
    widget_3b->setStyleSheet(QString());
    // The rows above the plot stand apart by the page's spacing alone, without margins of their own above and below:
    // on a low screen the plot keeps the room its titles need.
    auto* verticalLayout_3 = new QVBoxLayout(widget_3b);
    verticalLayout_3->setObjectName("verticalLayout_3");
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    auto* widget = new QWidget(widget_3b);
    widget->setObjectName("widget");
    auto* horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName("horizontalLayout");
    QMargins margins = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(0, 0, margins.right(), 0);
    cumulateEquities = new QCheckBox(widget);
    cumulateEquities->setObjectName("cumulateEquities");
    QFont boldFont = cumulateEquities->font();
    boldFont.setBold(true);
    boldFont.setWeight(75);
    cumulateEquities->setFont(boldFont);
    horizontalLayout->addWidget(cumulateEquities);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addWidget(widget);
    verticalLayout->addWidget(widget_3b);

    auto* widgetSolve = new QWidget(page);
    widgetSolve->setObjectName("widgetSolve");
    auto* horizontalLayout_9 = new QHBoxLayout(widgetSolve);
    horizontalLayout_9->setObjectName("horizontalLayout_9");
    margins = horizontalLayout_9->contentsMargins();
    horizontalLayout_9->setContentsMargins(margins.left(), 0, margins.right(), 0);
    // Empty labels either side keep the button off the edges.
    const auto addSideLabel = [widgetSolve, horizontalLayout_9](const char* name) {
        auto* label = new QLabel(widgetSolve);
        label->setObjectName(name);
        label->setMinimumWidth(55);
        label->setMaximumSize(55, 23);
        horizontalLayout_9->addWidget(label);
    };
    addSideLabel("equityLabel_2");
    startCalculation = new QPushButton(widgetSolve);
    startCalculation->setObjectName("startCalculation");
    horizontalLayout_9->addWidget(startCalculation);
    addSideLabel("equityLabel_3");
    verticalLayout->addWidget(widgetSolve);

    graph = new QCustomPlot(page);
    graph->setObjectName("graph");
    // Room in the plot's font for the legend row, the x axis's numbers and title, and the y axis's title on two lines.
    graph->setMinimumHeight(8 * graph->fontMetrics().height());
    keepPlotTextsInside(*graph);
    verticalLayout->addWidget(graph);
    // Index 2 is the plot, after the checkbox block and the button row. As the only row with a
    // stretch factor it takes the spare height.
    verticalLayout->setStretch(2, 1);

    // Called last because it sets texts on the checkbox and the button, which must exist by then.
    retranslateUi();
}

void EquityGraphTab::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("EquityGraph", "Form"));
    cumulateEquities->setToolTip(
        QCoreApplication::translate("EquityGraph", "If checked, the equities of the graphs are cumulated"));
    cumulateEquities->setText(QCoreApplication::translate("EquityGraph", "Cumulate Equities"));
    startCalculation->setText(QCoreApplication::translate("EquityGraph", "&Start Calculation"));
}

void EquityGraphTab::setThreadPool(ThreadPool* pool)
{
    // Without this, results of the previous pool would still reach this tab. Setting the same pool
    // again skips it and keeps the connection.
    if (threadPool && threadPool != pool)
        disconnect(threadPool, &ThreadPool::WinEvaluationByHandFinished, this, &EquityGraphTab::onCalculationFinished);
    threadPool = pool;
    // The unique connection matters when the same pool is set again: a second one would deliver
    // each result twice, and pendingResults would reach 0 after the first player's result alone.
    if (threadPool)
        connect(threadPool, &ThreadPool::WinEvaluationByHandFinished, this, &EquityGraphTab::onCalculationFinished,
                Qt::UniqueConnection);
}

void EquityGraphTab::setCalculationInput(Range::HandRange* player1Range, Range::HandRange* player2Range,
                                         const std::string& board, const std::string& dead)
{
    // Only the pointers are kept, so the ranges must stay alive as long as a calculation can be
    // started from them. Null is accepted and prevents a start. The current plot is left as it is;
    // dropPlot removes it.
    range1 = player1Range;
    range2 = player2Range;
    boardText = board;
    deadText = dead;
}

void EquityGraphTab::dropPlot()
{
    // With results pending, the button's handler takes its stop branch, which terminates both
    // evaluations and restores the button's text.
    if (pendingResults > 0)
        onCalculationButtonClicked();
    // Needed for the case without pending results, where the handler was not called and finished
    // curves may still be shown.
    plotted = false;
    graph->clearGraphs();
    showLegendOfCurves();
    graph->replot();
}

// Works as a toggle on pendingResults: 0 starts a calculation and anything else stops the running
// one. Both ways remove the old curves first. If the pool or a range is missing, the plot is
// cleared but nothing starts and the button keeps its text.
void EquityGraphTab::onCalculationButtonClicked()
{
    plotted = false;
    graph->clearGraphs();
    if (pendingResults == 0) {
        if (threadPool && range1 && range2) {
            // The ranges are turned into text at the moment of the start, so later edits to them
            // do not affect this calculation.
            const std::string player1Text = HandRangeStringReader(range1).ToString();
            const std::string player2Text = HandRangeStringReader(range2).ToString();
            playerHandles[0] = threadPool->createWinEvaluationByHandHandle();
            playerHandles[0].start(player1Text, player2Text, boardText, deadText);
            // The same evaluation with the ranges swapped, because each one serves the curve of
            // the player whose range is passed first.
            playerHandles[1] = threadPool->createWinEvaluationByHandHandle();
            playerHandles[1].start(player2Text, player1Text, boardText, deadText);
            // Kept apart from deadText, which setCalculationInput may replace at any time: a
            // redraw has to use the dead cards that the stored evaluations were made with.
            evaluatedDeadText = deadText;
            pendingResults = 2;
            startCalculation->setText(tr("Stop Calculation"));
        }
    } else {
        for (const WinEvaluationByHandHandle& handle : playerHandles)
            handle.terminate();
        pendingResults = 0;
        startCalculation->setText(tr("Start Calculation"));
    }
    showLegendOfCurves();
    graph->replot();
}

void EquityGraphTab::onCalculationFinished(const ThreadHandle& handle, const WinEvaluationsByHand& evaluations)
{
    // The handle decides which player a result belongs to, so the two may arrive in either order,
    // and results of other requests leave the count untouched. If player 2's result comes first,
    // it goes into slot 1 and the count drops to 1; player 1's result then brings it to 0 and
    // triggers the drawing.
    std::size_t player = 0;
    if (handle == playerHandles[0])
        player = 0;
    else if (handle == playerHandles[1])
        player = 1;
    else
        return;
    --pendingResults;
    playerEvaluations[player] = evaluations;
    if (pendingResults == 0) {
        // Has to be set before the call, because RedrawGraphs returns at once while it is false.
        plotted = true;
        RedrawGraphs();
        startCalculation->setText(tr("Start Calculation"));
    }
}

// Rebuilds both curves from the stored evaluations and the checkbox's current state, so changing
// between plain and cumulated equities needs no new calculation.
void EquityGraphTab::RedrawGraphs()
{
    if (!plotted)
        return;
    graph->clearGraphs();
    const bool cumulate = cumulateEquities->isChecked();
    for (std::size_t player = 0; player < playerEvaluations.size(); ++player) {
        QCPGraph* curve = graph->addGraph();
        curve->setName(tr("Player %1").arg(player + 1));
        const EquityCurvePoints points =
            EquityCurve::curvePoints(playerEvaluations[player], evaluatedDeadText, cumulate);
        // The last argument tells the plot that the keys are already in ascending order, so it
        // skips sorting; curvePoints has to deliver them that way.
        curve->setData(toVector(points.keys), toVector(points.values), true);
        curve->setPen(QPen(playerColors[player], 1, Qt::SolidLine));
    }
    // Both axes are fixed rather than fitted to the data, so plots of different ranges can be
    // compared directly.
    graph->xAxis->setRange(0, axisEnd);
    graph->yAxis->setRange(0, axisEnd);
    showLegendOfCurves();
    graph->replot();
}

// Has to be called after each change to the set of curves, since the legend's visibility does not
// follow it by itself.
void EquityGraphTab::showLegendOfCurves()
{
    // Without curves the legend would be an empty box.
    graph->legend->setVisible(graph->graphCount() > 0);
}
