/*
 * Turns the choice of street, first actor, line and variant into the action rows on show. The
 * choices form a cascade: UpdateLines refills the line box and calls UpdateVariants, which refills
 * the variant box and calls UpdateUI, which rebuilds or clears the rows. A change by the user
 * enters at its own stage and runs down from there. The line and variant being edited are looked
 * up through the texts in the boxes, so the boxes have to match the list before a later stage
 * runs. Holding the rows lets the cascade run without building them.
 */
#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include "evfe/LineCommands.h"
#include "evfe/StreetBoard.h"
#include "evfe/widgets/GraphForm.h"
#include "foundation/layout/TextRoom.h"

#include "Range/tree/TreeRangeNode.h"

#include <QComboBox>
#include <QLayout>
#include <QMovie>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Compared with both the text of the first actor box and a variant's forPlayer, so all three have
// to agree to the letter.
const char* const player1 = "Player1";
const char* const player2 = "Player2";
} // namespace

EV_FE_CalculationsTab::EV_FE_CalculationsTab(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    setWhatsThis(
        tr("In this tab you can calculate EV (expectation value)/FE (fold equity) of a specific line with given "
           "ranges and sizes. Each calculation takes place on only one street; for example, if a flop line is "
           "chosen, the EV is only calculated for the flop, assuming that no more money will get in at turn or "
           "river. However, the equities take into account all possible turn and river cards."));
    loadingMovie = new QMovie(QStringLiteral(":/loading.gif"), QByteArray(), this);
    loadingMovie->start();
    // No list has been handed in yet, so the box stays empty. UpdateVariants is run by hand at the
    // end to bring the buttons and result areas into the state for no line.
    fillLineBox();
    ui.selectedLine->setCurrentIndex(0);
    makeConnections();
    UpdateVariants();
}

EV_FE_CalculationsTab::~EV_FE_CalculationsTab()
{
    // The rows terminate their requests; the plot windows, our children, go with us.
    clearActionRows();
}

void EV_FE_CalculationsTab::makeConnections()
{
    // The boxes are refilled with their signals blocked and the cascade run once by hand, so these connections
    // carry only the user's choices (and restoreState's, which goes through the same setters).
    connect(ui.firstActionBy, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EV_FE_CalculationsTab::UpdateLines);
    connect(ui.selectedLine, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EV_FE_CalculationsTab::UpdateVariants);
    connect(ui.selectedVariant, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EV_FE_CalculationsTab::UpdateUI);
    for (QPushButton* street : {ui.analyzePreflop, ui.analyzeFlop, ui.analyzeTurn, ui.analyzeRiver})
        connect(street, &QPushButton::toggled, this, [this](bool checked) {
            // The street losing its check reports too; one refill for the street that took it is enough.
            if (checked)
                UpdateLines();
        });
    connect(ui.addLineButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::addLine);
    connect(ui.deleteLineButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::deleteLine);
    connect(ui.addVariantButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::createVariant);
    connect(ui.editVariantButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::editVariant);
    connect(ui.deleteVariantButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::deleteVariant);
    connect(ui.plotButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::plotGraph);
    connect(ui.rakeInfoButton, &QPushButton::clicked, this, &EV_FE_CalculationsTab::onRakeInfo);
}

void EV_FE_CalculationsTab::setLines(std::list<Line>* newLines)
{
    // The windows plot variants of the list handed in before, which the caller may be about to replace.
    closePlotWindows();
    // Only the pointer is kept, so the list has to outlive its use here. Null is allowed and shows
    // as an empty line box.
    lines = newLines;
    UpdateLines();
}

Street EV_FE_CalculationsTab::currentStreet() const
{
    if (ui.analyzePreflop->isChecked())
        return Street::Preflop;
    if (ui.analyzeFlop->isChecked())
        return Street::Flop;
    if (ui.analyzeTurn->isChecked())
        return Street::Turn;
    if (ui.analyzeRiver->isChecked())
        return Street::River;
    return Street::Preflop;
}

void EV_FE_CalculationsTab::setStreetButton(Street street)
{
    // Indexed by the value of the street, so the order has to follow the enumeration. Unless
    // signals are blocked, checking another button refills the lines through its toggled signal.
    QPushButton* buttons[] = {ui.analyzePreflop, ui.analyzeFlop, ui.analyzeTurn, ui.analyzeRiver};
    buttons[static_cast<int>(street)]->setChecked(true);
}

QString EV_FE_CalculationsTab::firstActor() const
{
    return ui.firstActionBy->currentText();
}

QString EV_FE_CalculationsTab::otherPlayer() const
{
    return firstActor() == player1 ? QString(player2) : QString(player1);
}

Line* EV_FE_CalculationsTab::currentLine() const
{
    if (!lines)
        return nullptr;
    // The street is part of the key along with the name. The result points into the scenario's
    // list, so edits made through it change the scenario itself.
    return findLine(*lines, ui.selectedLine->currentText().toStdString(), currentStreet());
}

LineVariant* EV_FE_CalculationsTab::currentVariant() const
{
    Line* line = currentLine();
    if (!line)
        return nullptr;
    const std::string name = ui.selectedVariant->currentText().toStdString();
    const std::string actor = firstActor().toStdString();
    // A name is matched together with the first actor, since variants of both players sit in the
    // same line and may share a name.
    for (LineVariant& variant : line->LineVariants)
        if (variant.name == name && variant.forPlayer == actor)
            return &variant;
    return nullptr;
}

void EV_FE_CalculationsTab::fillLineBox()
{
    // Clearing and refilling would otherwise report index changes and start UpdateVariants on a
    // half-filled box.
    const QSignalBlocker blocker(ui.selectedLine);
    ui.selectedLine->clear();
    if (lines)
        for (const std::string& name : shownLineNames(*lines, currentStreet(), firstActor().toStdString()))
            ui.selectedLine->addItem(QString::fromStdString(name));
    updateLineButtons();
}

void EV_FE_CalculationsTab::updateLineButtons()
{
    // The index is -1 when the box is empty, which leaves nothing to delete or plot.
    const bool lineShown = ui.selectedLine->currentIndex() >= 0;
    ui.deleteLineButton->setEnabled(lineShown);
    ui.plotButton->setEnabled(lineShown);
    ui.addLineButton->setEnabled(!getAllLineNamesButCurrentOnes().isEmpty());
}

QStringList EV_FE_CalculationsTab::getAllLineNamesButCurrentOnes()
{
    // Takes the names from the box, not from the list, so the box has to be filled before the add
    // button is updated.
    std::vector<std::string> shown;
    for (int i = 0; i < ui.selectedLine->count(); ++i)
        shown.push_back(ui.selectedLine->itemText(i).toStdString());
    QStringList names;
    for (const std::string& name : addableLineNames(currentStreet(), shown))
        names << QString::fromStdString(name);
    return names;
}

void EV_FE_CalculationsTab::UpdateLines()
{
    fillLineBox();
    {
        const QSignalBlocker blocker(ui.selectedLine);
        // Every refill goes back to the first line; the earlier choice isn't kept. On an empty box
        // the index stays at -1.
        ui.selectedLine->setCurrentIndex(0);
    }
    updateLineButtons();
    UpdateVariants();
}

void EV_FE_CalculationsTab::UpdateVariants()
{
    // Null here stands for no line at all: the variant box is emptied and the sizes and results
    // are hidden.
    Line* line = ui.selectedLine->currentIndex() >= 0 ? currentLine() : nullptr;
    QStringList names;
    if (line) {
        const std::string actor = firstActor().toStdString();
        for (const LineVariant& variant : line->LineVariants)
            if (variant.forPlayer == actor)
                names << QString::fromStdString(variant.name);
    }
    {
        const QSignalBlocker blocker(ui.selectedVariant);
        ui.selectedVariant->clear();
        ui.selectedVariant->addItems(names);
        if (line)
            ui.selectedVariant->setCurrentIndex(0);
    }
    // The box was laid out for the variants shown before: as wide as the longest name it shows now.
    TextRoom::fitWidth(*ui.selectedVariant, EV_FE_CalculationsTabForm::variantBoxWidth, names);
    // A line keeps at least one variant for the first actor shown, so deleting needs two or more
    // in the box.
    ui.deleteVariantButton->setEnabled(ui.selectedVariant->count() >= 2);
    ui.addVariantButton->setEnabled(ui.selectedLine->count() > 0);
    ui.editVariantButton->setEnabled(ui.selectedVariant->currentIndex() >= 0);
    ui.sizesWidget->setVisible(line != nullptr);
    ui.overallResultWidget->setVisible(line != nullptr);
    // Repeated here because a new choice in the line box enters the cascade at this method, past
    // UpdateLines.
    updateLineButtons();
    UpdateUI();
}

void EV_FE_CalculationsTab::holdRows(bool hold)
{
    // A flag and not a count: the first call with false ends the hold, however many calls with
    // true came before. Ending it builds the rows for whatever the boxes show by then.
    rowsHeld = hold;
    if (!hold)
        UpdateUI();
}

void EV_FE_CalculationsTab::UpdateUI()
{
    // Reset before buildActionRows and refreshForBoard run, so calculations counted for the
    // earlier rows don't carry over.
    runningCalculations = 0;
    if (rowsHeld) {
        clearActionRows();
        return;
    }
    // An index alone isn't enough: the texts in the boxes must still lead to a variant in the
    // list, or the rows would have nothing to edit.
    if (ui.selectedLine->currentIndex() >= 0 && ui.selectedVariant->currentIndex() >= 0 && currentVariant()) {
        // Has to be paired with endRowsRefresh below, so that the variant is summed up once, after
        // the last row.
        beginRowsRefresh();
        buildActionRows();
        // Both arguments refer to the tab's own fields, so refreshForBoard mustn't clear a field
        // before it has read the argument.
        refreshForBoard(boardText, deadCardsText);
        endRowsRefresh();
    } else {
        clearActionRows();
    }
}

void EV_FE_CalculationsTab::updateStreetButtons()
{
    const std::size_t length = boardText.size();
    ui.analyzeRiver->setEnabled(streetReachable(Street::River, length));
    ui.analyzeTurn->setEnabled(streetReachable(Street::Turn, length));
    ui.analyzeFlop->setEnabled(streetReachable(Street::Flop, length));
    // Disabling a button doesn't uncheck it, so this still finds the street chosen before the
    // board changed. With Turn checked and a board cut from 8 to 6 characters, Flop gets checked.
    const Street checked = currentStreet();
    const Street reachable = streetAfterBoardChange(checked, length);
    if (reachable != checked) {
        // One refill for the street that ends up checked, not one per street passed on the way down.
        const QSignalBlocker p(ui.analyzePreflop), f(ui.analyzeFlop), t(ui.analyzeTurn), r(ui.analyzeRiver);
        // With the signals blocked the lines aren't refilled here; that is left to the caller.
        setStreetButton(reachable);
    }
}

void EV_FE_CalculationsTab::clearActionRows()
{
    // The pointers are dropped first, because the widgets they refer to are deleted below.
    firstActionRow = nullptr;
    reactionRows.clear();
    // Taking an item out moves the next one to position 0 and hands over ownership. Deleting the
    // item doesn't delete its widget, so both are deleted; for an item without a widget the first
    // delete does nothing.
    while (QLayoutItem* item = ui.lineActionsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void EV_FE_CalculationsTab::copyPlayerRangesInto(LineVariant& variant)
{
    // Until both ranges are set the variant keeps its own, rather than getting one player's new
    // range beside an old one.
    if (!player1Range || !player2Range)
        return;
    // Top ranges go by who acts first, not by player number: for a variant of Player2,
    // player2Range goes into getTopRange(true) and player1Range into getTopRange(false).
    const bool player1First = variant.forPlayer == player1;
    Range::TreeRangeNode* first = player1First ? player1Range : player2Range;
    Range::TreeRangeNode* other = player1First ? player2Range : player1Range;
    variant.getTopRange(true).SetSelections(first->GetRange().GetSelections());
    variant.getTopRange(false).SetSelections(other->GetRange().GetSelections());
}

void EV_FE_CalculationsTab::emitUndoLabel(const char* label)
{
    // The label is translated at run time through a variable, so the literal has to be marked for
    // translation where the caller writes it.
    emit SomeThingMementoRelevantChanged(tr(label).toStdString());
}
