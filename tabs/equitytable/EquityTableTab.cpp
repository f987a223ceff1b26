/*
 * Runs a win evaluation by hand for the selected player's range and shows the result as a matrix
 * and a sortable table. A request goes to the thread pool, and its result comes back through a
 * signal and is kept unfiltered. From then on a changed bound only filters the kept result again
 * into the selection, which the matrix, the table and the clipboard copy read. Switching the
 * player starts a new calculation, since a result covers one player's hands. The combinations box
 * follows the board but remembers the user's choice.
 */
#include "tabs/equitytable/EquityTableTab.h"

#include "tabs/equitytable/EquityMatrixTable.h"
#include "tabs/equitytable/EquityTableItems.h"
#include "tabs/equitytable/model/EquityTableExport.h"
#include "tabs/equitytable/model/EquityTableOrdering.h"
#include "tabs/equitytable/model/EquityTableRows.h"

#include "Range/HandRange.h"
#include "calculation/ThreadPool.h"
#include "common/Formatting.h"
#include "common/SettingsFile.h"
#include "common/WholeFileSave.h"
#include "foundation/dialogs/Prompter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTableWidget>

#include <utility>
#include <vector>

namespace {

const char* const settingsGroup = "equityTableTab";
const char* const showDetailHandsKey = "showDetailHands";

// Sorting must be off while this runs, as RefreshDetailTable sees to: a sorting table may move a
// row as soon as its cell is set, and later cells would land in the wrong row. The table owns the
// items it is given.
void fillTable(QTableWidget* table, const std::vector<EquityTableRow>& rows)
{
    table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < table->rowCount(); ++i) {
        const EquityTableRow& row = rows[static_cast<std::size_t>(i)];
        table->setItem(i, 0, new EquityTableHandColumn(row.hand));
        table->setItem(i, 1, new EquityTableNumberColumn(row.wins));
        table->setItem(i, 2, new EquityTableNumberColumn(row.splits));
        table->setItem(i, 3, new EquityTableNumberColumn(row.losses));
        table->setItem(i, 4, new EquityTableNumberColumn(row.equity));
        // A number, so the column sorts 4 before 12.
        auto* combinations = new QTableWidgetItem();
        combinations->setData(Qt::DisplayRole, row.combinations);
        table->setItem(i, 5, combinations);
        table->setItem(i, 6, new EquityTableNumberColumn(row.shareOfRange));
    }
}

} // namespace

EquityTableTab::EquityTableTab(QWidget* parent) : QWidget(parent)
{
    loadingMovie = new QMovie(QStringLiteral(":loading.gif"), QByteArray(), this);
    form.setupUi(this);
    connectForm();
    setAutoFillBackground(true);

    settings->beginGroup(settingsGroup);
    showDetailHands = settings->value(showDetailHandsKey, false).toBool();
    settings->endGroup();
    // The form is already connected, so a box that changes here runs its slot, which finds the
    // value just loaded.
    form.showCombinationsFlag->setChecked(showDetailHands);

    setWhatsThis(tr("In this tab you get an overview of the equities of all the hands in the given range on the given "
                    "board. The equities are both shown in a matrix with colors and in a table.<br/>"));
}

EquityTableTab::~EquityTableTab()
{
    // Saves the remembered choice, not the state of the box, which is forced off while there is no
    // board.
    writeSettingsValues(settings, settingsGroup, {{showDetailHandsKey, showDetailHands}});
}

void EquityTableTab::connectForm()
{
    connect(form.selectedPlayer, qOverload<int>(&QComboBox::currentIndexChanged), this, &EquityTableTab::Refresh);
    connect(form.showCombinationsFlag, &QCheckBox::stateChanged, this,
            &EquityTableTab::onSingularCombinationsStateChanged);
    connect(form.exportToCSVButton, &QPushButton::clicked, this, &EquityTableTab::ExportTableToCSV);
    connect(form.equityLowerBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTableTab::onEquityLowerBoundChange);
    connect(form.equityUpperBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTableTab::onEquityUpperBoundChange);
    connect(form.percentileLowerBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTableTab::onPercentileLowerBoundChange);
    connect(form.percentileUpperBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EquityTableTab::onPercentileUpperBoundChange);
    connect(form.copyRangeToClipboardButton, &QPushButton::clicked, this,
            &EquityTableTab::onCopyRangeToClipBoardButton);
}

void EquityTableTab::setThreadPool(ThreadPool* pool)
{
    // Handing over the same pool again must not disturb a request that is running.
    if (pool == threadPool)
        return;
    if (threadPool) {
        disconnect(threadPool, &ThreadPool::WinEvaluationByHandFinished, this,
                   &EquityTableTab::reactToFinishedCalculation);
        // Its running request could deliver nowhere now.
        if (currentHandle.owner() == threadPool && currentHandle.isRunning()) {
            // With the connection gone no result would end the loading display, so it is ended
            // here together with the request.
            currentHandle.terminate();
            showLoading(false);
            calculating = false;
        }
    }
    threadPool = pool;
    if (threadPool)
        connect(threadPool, &ThreadPool::WinEvaluationByHandFinished, this, &EquityTableTab::reactToFinishedCalculation,
                Qt::UniqueConnection);
}

void EquityTableTab::startCalculation(const std::string& range1, const std::string& range2, const std::string& board,
                                      const std::string& dead)
{
    // From here the arriving result builds the table; until then a state change of the box waits for it.
    calculating = threadPool != nullptr;
    // Changing the box runs its slot at once. With calculating already set, the slot doesn't
    // rebuild the table from the previous result.
    applyBoardToCombinationsFlag(!board.empty());
    // The texts are kept even without a pool, so that Refresh can use them later. Refresh passes
    // these same members in, and assigning a string to itself is harmless.
    range1Text = range1;
    range2Text = range2;
    boardText = board;
    deadText = dead;
    if (!threadPool)
        return;

    // Only a handle of the pool in hand is asked: an earlier pool may be gone.
    if (currentHandle.owner() == threadPool && currentHandle.isRunning())
        currentHandle.terminate();
    // The handle is stored before the start, because an arriving result is recognised by comparing
    // it with this member.
    currentHandle = threadPool->createWinEvaluationByHandHandle();
    const bool player1 = form.selectedPlayer->currentIndex() == 0;
    // The third input is the range of the opponent. With player 1 selected that is range2, and
    // range1 goes first into the evaluation; for player 2 both are swapped.
    requestedInputs = {board, dead, player1 ? range2 : range1};
    if (player1)
        currentHandle.start(range1, range2, board, dead);
    else
        currentHandle.start(range2, range1, board, dead);
    showLoading(true);
}

// Repeats the calculation with the texts of the last start, reading the selected player anew.
void EquityTableTab::Refresh()
{
    startCalculation(range1Text, range2Text, boardText, deadText);
}

void EquityTableTab::reactToFinishedCalculation(ThreadHandle handle, WinEvaluationsByHand winEvaluationsByHand)
{
    // Ids are counted per pool: a handle of another pool is never this tab's request.
    if (!(handle == currentHandle) || handle.owner() != currentHandle.owner())
        return;
    allResults = std::move(winEvaluationsByHand);
    // The inputs move over only together with their result. If a bound changes while a newer
    // request runs, the old result is still filtered with the inputs it was calculated from.
    resultInputs = requestedInputs;
    UpdateDisplay();
    showLoading(false);
    calculating = false;
}

// The filters have to run first, since both views read the selection they fill.
void EquityTableTab::UpdateDisplay()
{
    applyFilters();
    form.equityMatrixTable->SetRange(selection.displayed);
    RefreshDetailTable();
}

void EquityTableTab::onEquityLowerBoundChange(double)
{
    UpdateDisplay();
}

void EquityTableTab::onEquityUpperBoundChange(double)
{
    UpdateDisplay();
}

void EquityTableTab::onPercentileLowerBoundChange(double)
{
    UpdateDisplay();
}

void EquityTableTab::onPercentileUpperBoundChange(double)
{
    UpdateDisplay();
}

void EquityTableTab::applyFilters()
{
    const EquityTableBounds bounds{form.equityLowerBound->value(), form.equityUpperBound->value(),
                                   form.percentileLowerBound->value(), form.percentileUpperBound->value()};
    // The free function of the same name does the filtering; without the leading colons the member
    // would hide it.
    selection = ::applyFilters(allResults, bounds, resultInputs);
    // The percentage is taken of Range::comboCountAll, not of the player's range.
    form.resultingCombinations->setText(QString::number(selection.totalCombinations));
    form.resultingRangePercentage->setText(
        toPercentString(static_cast<float>(selection.totalCombinations) / static_cast<float>(Range::comboCountAll)));
}

void EquityTableTab::RefreshDetailTable()
{
    QTableWidget* table = form.specificEquityHandsTable;
    // The user's sort column and direction are read before the table is emptied and applied again
    // once it is filled.
    const int sortSection = table->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = table->horizontalHeader()->sortIndicatorOrder();
    table->setSortingEnabled(false);
    table->setRowCount(0);
    if (form.showCombinationsFlag->isChecked())
        createTableWithDetailHands(selection.filtered);
    else
        createTableWithAggregatedHands(selection.aggregated);
    table->setSortingEnabled(true);
    table->sortByColumn(sortSection, sortOrder);
}

void EquityTableTab::createTableWithAggregatedHands(AggregatedHands aggregatedHands)
{
    std::vector<EquityTableRow> rows;
    rows.reserve(aggregatedHands.size());
    for (const auto& [key, counts] : aggregatedHands) {
        // A class without a single counted outcome gets no row.
        if (counts.wins + counts.splits + counts.losses == 0)
            continue;
        rows.push_back(classRow(key, counts, selection.totalCombinations));
    }
    fillTable(form.specificEquityHandsTable, rows);
}

void EquityTableTab::createTableWithDetailHands(WinEvaluationsByHand winEvaluationsByHand)
{
    std::vector<EquityTableRow> rows;
    rows.reserve(winEvaluationsByHand.size());
    for (const WinEvaluationByHand& record : winEvaluationsByHand) {
        if (record.total == 0)
            continue;
        // The row gets the combination total of the whole selection, the same total that classRow
        // receives for a class.
        rows.push_back(combinationRow(record, selection.totalCombinations));
    }
    fillTable(form.specificEquityHandsTable, rows);
}

// Runs for a click and for a change made by the program; only a click may alter the remembered
// choice. During a calculation the table is left alone, because the arriving result builds it
// anyway.
void EquityTableTab::onSingularCombinationsStateChanged()
{
    if (!applyingBoardRule)
        showDetailHands = form.showCombinationsFlag->isChecked();
    if (calculating)
        return;
    RefreshDetailTable();
}

// With the choice remembered as on, an empty board unticks and disables the box, and the next
// board ticks it again.
void EquityTableTab::applyBoardToCombinationsFlag(bool hasBoard)
{
    // The flag has to enclose setChecked, whose signal reaches the slot before the call returns.
    // Otherwise an empty board would overwrite the user's choice with off.
    applyingBoardRule = true;
    form.showCombinationsFlag->setEnabled(hasBoard);
    form.showCombinationsFlag->setChecked(hasBoard && showDetailHands);
    applyingBoardRule = false;
}

void EquityTableTab::showLoading(bool loading)
{
    if (loading) {
        form.loadingLeftLabel->setText(tr("Calculating...&nbsp;"));
        form.loadingRightLabel->setMovie(loadingMovie);
        loadingMovie->start();
    } else {
        form.loadingLeftLabel->clear();
        // Clearing the label only detaches the movie, which belongs to the tab and is used again
        // by the next calculation.
        form.loadingRightLabel->clear();
        loadingMovie->stop();
    }
}

void EquityTableTab::ExportTableToCSV()
{
    const QString extension = QStringLiteral("csv");
    const QString proposedFile = QDir::currentPath() + tr("/untitled.") + extension;
    const QString filter = tr("%1 Files (*.%2);;All Files (*)").arg(extension.toUpper(), extension);
    const QString fileName = Prompter::getSaveFileName(this, {tr("Save As"), proposedFile, filter});
    // An empty name means that no file was chosen.
    if (fileName.isEmpty())
        return;

    // The rows are read from the table itself, so the file follows the shown filter, sort order
    // and choice of classes or combinations, with the numbers as rounded for display. The last two
    // columns are not exported.
    const QTableWidget* table = form.specificEquityHandsTable;
    std::vector<EquityTableExportRow> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.push_back({table->item(row, 0)->text(), percentCellValue(table->item(row, 1)->text()),
                        percentCellValue(table->item(row, 2)->text()), percentCellValue(table->item(row, 3)->text()),
                        percentCellValue(table->item(row, 4)->text())});
    const QByteArray csv = equityTableCsv(rows);

    // Writing counts as successful only if every byte was taken; a short write is reported as an
    // error.
    const QString error =
        saveWholeFile(fileName, [&csv](QIODevice& file) { return file.write(csv) == qint64(csv.size()); });
    if (!error.isEmpty())
        Prompter::warning(this, tr("File could not be written"), tr("The table was not exported.\n\n%1").arg(error));
}

void EquityTableTab::onCopyRangeToClipBoardButton()
{
    // Copies the filtered records whatever the table shows, be it classes or combinations. If
    // nothing passes the filter, the clipboard keeps its content.
    const std::string rangeText = rangeTextOfRecords(selection.filtered);
    if (rangeText.empty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(rangeText), QClipboard::Clipboard);
}
