/*
 * Computes and charts the equity for each candidate next card, with one pool request in flight at
 * a time. A button starts an analysis, which clears the chart, connects one result slot and
 * requests the first possible card; each result adds a bar, moves cardIndex on and requests the
 * next card until the card order is used up. Cards that cannot come get a bar of height 0 without
 * a request. The handle of the current request ties results to this tab, and changed inputs,
 * another player or another pool end the analysis through abortCurrentCalculation.
 */
#include "tabs/equitygraphs/EquityEvolutionTab.h"

#include "calculation/ThreadPool.h"
#include "foundation/plots/PlotTexts.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WholeContentScrollArea.h"
#include "tabs/equitygraphs/model/EvolutionCards.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

using namespace EvolutionCards;

namespace {

// Board lengths in characters, two per card: the three flop cards take 6 and flop plus turn take
// 8.
constexpr int turnPrefixLength = 6;
constexpr int riverPrefixLength = 8;

// Colours of one suit's bars. The table below is indexed by the suit number from suitOfCard, so
// its order has to match that numbering and the order of suitNames and suitBars.
struct SuitLook
{
    QColor outline;
    QColor top;    // gradient stop 0, at the top of the plot
    QColor bottom; // gradient stop 1
};

// Diamonds, hearts, spades, clubs.
const std::array<SuitLook, suitCount> suitLooks = {{
    {QColor(0, 0, 96), QColor(26, 42, 228), QColor(156, 152, 255)},
    {QColor(96, 0, 0), QColor(222, 58, 44), QColor(255, 156, 158)},
    {QColor(23, 23, 23), QColor(64, 64, 92), QColor(84, 84, 112)},
    {QColor(0, 0, 96), QColor(4, 192, 8), QColor(155, 255, 165)},
}};

} // namespace

EquityEvolutionTab::EquityEvolutionTab(QWidget* parent) : QWidget(parent), cardIndex(allCardsLength)
{
    // The order matters: setupChart works on the plot that setupUi creates, and the buttons
    // disabled next exist only after setupUi as well.
    setupUi();
    setupChart();
    analyzeTurnsButton->setEnabled(false);
    analyzeRiversButton->setEnabled(false);
    setWhatsThis("In this tab, you can find out how the equity of one range against another develops on different "
                 "turn or river cards.");
}

EquityEvolutionTab::~EquityEvolutionTab()
{
    if (isCalculationRunning())
        currentHandle.terminate();
}

void EquityEvolutionTab::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("EquityEvolutionTab");
    resize(741, 390);
    setStyleSheet("#EquityEvolutionTab, QScrollArea, #scrollAreaWidgetContents\n{\n\tbackground-color:#fff;\n}");

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto* scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName("scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 740, 389));
    auto* verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName("verticalLayout_2");

    auto* widget = new QWidget(scrollAreaWidgetContents);
    widget->setObjectName("widget");
    auto* horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(6, 6, 6, 6);

    auto* label_4 = new QLabel(widget);
    label_4->setObjectName("label_4");
    QFont boldFont = label_4->font();
    boldFont.setBold(true);
    boldFont.setWeight(75);
    label_4->setFont(boldFont);
    horizontalLayout->addWidget(label_4);

    rangeOf = new QComboBox(widget);
    rangeOf->setObjectName("rangeOf");
    rangeOf->setMinimumWidth(100);
    // Two empty entries reserve the positions that retranslateUi fills by index; without them
    // setItemText would have nothing to set.
    rangeOf->addItem(QString());
    rangeOf->addItem(QString());
    horizontalLayout->addWidget(rangeOf);

    analyzeTurnsButton = new QPushButton(widget);
    analyzeTurnsButton->setObjectName("analyzeTurnsButton");
    horizontalLayout->addWidget(analyzeTurnsButton);
    analyzeRiversButton = new QPushButton(widget);
    analyzeRiversButton->setObjectName("analyzeRiversButton");
    horizontalLayout->addWidget(analyzeRiversButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    TextRoom::fitMaximumHeight(*widget, 35);
    verticalLayout_2->addWidget(widget);

    graph = new QCustomPlot(scrollAreaWidgetContents);
    graph->setObjectName("graph");
    verticalLayout_2->addWidget(graph);

    // The page asks for the chart's least height: on a low screen the main window's content scrolls as a whole
    // rather than this page within it.
    auto* scrollArea = new WholeContentScrollArea(scrollAreaWidgetContents, this);
    scrollArea->setObjectName("scrollArea");
    verticalLayout->addWidget(scrollArea);

    // Has to follow the building of the widget tree, since it finds label_4 by its object name
    // among this tab's children.
    retranslateUi();

    connect(analyzeTurnsButton, &QPushButton::clicked, this, &EquityEvolutionTab::analyzeTurnCards);
    connect(analyzeRiversButton, &QPushButton::clicked, this, &EquityEvolutionTab::analyzeRiverCards);
    // Connected only after the entries were added: the first addItem moves the index from -1 to 0,
    // and an abort at that point would use suitBars before setupChart has filled them. Later
    // changes clear the chart because its bars belong to the player chosen before.
    connect(rangeOf, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EquityEvolutionTab::abortCurrentCalculation);
}

void EquityEvolutionTab::retranslateUi()
{
    setWindowTitle(tr("Form"));
    findChild<QLabel*>("label_4")->setText(tr("Equity Evolution of:"));
    rangeOf->setItemText(0, tr("Player1"));
    rangeOf->setItemText(1, tr("Player2"));
    analyzeTurnsButton->setText(tr("Analyze &Turn Cards"));
    analyzeRiversButton->setText(tr("Analyze &River Cards"));
}

void EquityEvolutionTab::setupChart()
{
    const std::array<QString, suitCount> suitNames = {tr("Diamonds"), tr("Hearts"), tr("Spades"), tr("Clubs")};
    for (int suit = 0; suit < suitCount; ++suit) {
        const SuitLook& look = suitLooks[std::size_t(suit)];
        QLinearGradient& gradient = suitGradients[std::size_t(suit)];
        // The gradient is fixed to the plot's pixels, not to each bar, so a short bar shows only
        // the lower colours. Below 800 pixels the bottom colour simply continues.
        gradient = QLinearGradient(0, 0, 0, 800);
        gradient.setColorAt(1, look.bottom);
        gradient.setColorAt(0, look.top);

        auto* bars = new QCPBars(graph->xAxis, graph->yAxis);
        bars->setName(suitNames[std::size_t(suit)]);
        // In axis units: a rank is one unit wide, so four bars of 0.2 take 0.8 of it and leave 0.2
        // as a gap between ranks.
        bars->setWidth(0.2);
        bars->setPen(QPen(look.outline, 1, Qt::SolidLine));
        bars->setBrush(QBrush(gradient));
        suitBars[std::size_t(suit)] = bars;
    }

    // Rank labels centred under their four bars; the tick at 13.5 closes the last rank with its grid line.
    auto rankTicker = QSharedPointer<QCPAxisTickerText>::create();
    const QString ranks = "AKQJT98765432";
    for (int rank = 0; rank < ranks.size(); ++rank)
        rankTicker->addTick(rank + 0.5, ranks.mid(rank, 1));
    rankTicker->addTick(13.5, QString());
    graph->xAxis->setTicker(rankTicker);
    graph->xAxis->setSubTicks(false);
    graph->xAxis->setTickLength(0, 0);
    graph->xAxis->setSubTickLength(0, 0);
    // The legend stands above the bars: no slot kept free for it after the last rank.
    graph->xAxis->setRange(0, 13.6);

    // Eleven ticks give both ends a label: tenth runs from 0 to 10, and tenth 3, for example, puts
    // "30%" at 0.3. Equities are therefore plotted as fractions of 1.
    constexpr int percentTicks = 11;
    auto percentTicker = QSharedPointer<QCPAxisTickerText>::create();
    for (int tenth = 0; tenth < percentTicks; ++tenth)
        percentTicker->addTick(tenth / 10.0, QString("%1%").arg(tenth * 10));
    graph->yAxis->setTicker(percentTicker);
    graph->yAxis->setRange(0, 1);
    graph->yAxis->setLabel("Equity");

    graph->legend->setVisible(true);
    keepPlotTextsInside(*graph);
    // Taking the larger value means that a minimum already set on the plot is never lowered.
    graph->setMinimumHeight(std::max(graph->minimumHeight(), leastChartHeight(*graph, percentTicks)));
}

void EquityEvolutionTab::setThreadPool(ThreadPool* pool)
{
    if (pool == threadPool)
        return;
    // An analysis of the old pool can deliver nothing here any more.
    if (threadPool)
        abortCurrentCalculation();
    // Replaced only after the abort, which disconnects the result slots through this member and so
    // needs it to name the old pool still. The new pool is connected when the next analysis
    // starts.
    threadPool = pool;
}

void EquityEvolutionTab::setCalculationInput(const std::string& range1, const std::string& range2,
                                             const std::string& board, const std::string& dead)
{
    if (range1 == range1Text && range2 == range2Text && board == boardText && dead == deadText)
        return;
    range1Text = range1;
    range2Text = range2;
    boardText = board;
    deadText = dead;
    // These are lower bounds: a board of 8 characters enables both buttons, and the turn analysis
    // then still works with a prefix of 6.
    analyzeTurnsButton->setEnabled(boardText.size() >= std::size_t(turnPrefixLength));
    analyzeRiversButton->setEnabled(boardText.size() >= std::size_t(riverPrefixLength));
    abortCurrentCalculation();
}

// The two analyses differ in the prefix length and in the slot, which has to know that length
// because the pool's signal does not carry it.
void EquityEvolutionTab::analyzeTurnCards()
{
    startAnalysis(turnPrefixLength, &EquityEvolutionTab::onFinishedTurnCalculation);
}

void EquityEvolutionTab::analyzeRiverCards()
{
    startAnalysis(riverPrefixLength, &EquityEvolutionTab::onFinishedRiverCalculation);
}

void EquityEvolutionTab::abortCurrentCalculation()
{
    if (isCalculationRunning())
        currentHandle.terminate();
    // The result slots compare incoming handles with this one, so the reset stops it from standing
    // for the abandoned request.
    currentHandle = EquityCalculationHandle();
    if (threadPool) {
        // Which analysis was running is not recorded, so both slots are disconnected; for one that
        // was not connected this does nothing.
        disconnect(threadPool, &ThreadPool::EquityCalculationFinished, this,
                   &EquityEvolutionTab::onFinishedTurnCalculation);
        disconnect(threadPool, &ThreadPool::EquityCalculationFinished, this,
                   &EquityEvolutionTab::onFinishedRiverCalculation);
    }
    // Past the end means no candidate, which also makes requestCurrentCard return without starting
    // anything.
    cardIndex = allCardsLength;
    for (QCPBars* bars : suitBars)
        bars->data()->clear();
    graph->replot();
}

void EquityEvolutionTab::startAnalysis(int prefixLength, ResultSlot resultSlot)
{
    // Comes before the check, so the chart is emptied even if no analysis can start. It also
    // removes the other analysis's slot, which would otherwise handle the same results with the
    // wrong prefix length.
    abortCurrentCalculation();
    if (!threadPool || boardText.size() < std::size_t(prefixLength))
        return;
    connect(threadPool, &ThreadPool::EquityCalculationFinished, this, resultSlot, Qt::UniqueConnection);
    // advanceToNextCard adds 2 before its first test, so starting at -2 makes position 0 the first
    // card tried.
    cardIndex = -2;
    advanceToNextCard(prefixLength);
    requestCurrentCard(prefixLength);
}

// Moves cardIndex to the next card that can come, or past the end if none is left. From position
// 10 it tries 12; if that card is impossible it gets a zero bar and 14 is tried next.
void EquityEvolutionTab::advanceToNextCard(int prefixLength)
{
    for (cardIndex += 2; cardIndex < allCardsLength; cardIndex += 2) {
        if (isPossibleCandidate(boardText, prefixLength, deadText, cardIndex))
            return;
        addCardEquity(0);
    }
}

void EquityEvolutionTab::requestCurrentCard(int prefixLength)
{
    // This ends the chain: after the last card no request starts, so no further result arrives to
    // continue it.
    if (cardIndex >= allCardsLength || !threadPool)
        return;
    // Each card gets a fresh handle, stored before the start so that the result slots can
    // recognise its result.
    currentHandle = threadPool->createEquityCalculationHandle();
    currentHandle.start(firstRangeText(), secondRangeText(), candidateBoard(boardText, prefixLength, cardIndex),
                        deadText);
}

void EquityEvolutionTab::onFinishedTurnCalculation(const ThreadHandle& handle, const LongedEvaluation& result)
{
    // The signal belongs to the pool and not to one request, so results of other requests can
    // arrive here too and are ignored.
    if (handle == currentHandle)
        processCardResult(result, turnPrefixLength);
}

void EquityEvolutionTab::onFinishedRiverCalculation(const ThreadHandle& handle, const LongedEvaluation& result)
{
    if (handle == currentHandle)
        processCardResult(result, riverPrefixLength);
}

void EquityEvolutionTab::processCardResult(const LongedEvaluation& result, int prefixLength)
{
    // The bar has to be added before advancing, because addCardEquity takes the rank and suit from
    // cardIndex, which still names the card this result was computed for.
    addCardEquity(cardEquityBar(result));
    advanceToNextCard(prefixLength);
    // The next card computes while the chart redraws.
    requestCurrentCard(prefixLength);
    graph->replot();
}

void EquityEvolutionTab::addCardEquity(double value)
{
    // NaN or infinity has no drawable height and becomes 0, which looks the same as a card that
    // cannot come.
    if (!std::isfinite(value))
        value = 0;
    // cardIndex must name a card here, as the suit derived from it indexes suitBars. Both callers
    // add the bar while it is still below allCardsLength.
    suitBars[std::size_t(suitOfCard(cardIndex))]->addData(barKey(cardIndex), value);
}

bool EquityEvolutionTab::isCalculationRunning() const
{
    // The handle asks its pool, which must still exist.
    return threadPool && currentHandle.isRunning();
}

// By the combo's position rather than its text, which a translation may change.
std::string EquityEvolutionTab::firstRangeText() const
{
    return rangeOf->currentIndex() == 0 ? range1Text : range2Text;
}

std::string EquityEvolutionTab::secondRangeText() const
{
    // Mirrors firstRangeText by testing the same index, so a request always pairs the two players'
    // ranges: index 1 gives range 2 against range 1.
    return rangeOf->currentIndex() == 0 ? range2Text : range1Text;
}
