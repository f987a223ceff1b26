/*
 * Builds the picker window around the card table and decides which buttons the present selection
 * allows. The one null list among the four marks the group being edited, and the targets of Back
 * and Next as well as the rules for OK follow from it. The table reports each change of its
 * selection to reactToSelectionChange, which sets the buttons. Back and Next accept the dialog, so
 * the caller takes over the selection before it opens the next street.
 */
#include "input/cards/CardSelectionDialog.h"

#include "foundation/Options.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardSelectionTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The constructor reads and unselectCheckboxToggled writes under this same key.
const char* const unselectOption = "unselectCardWithRightButton";

// The mere presence of the property counts: a list on which it is set to false is still strongly
// disabled, until the property is removed with an invalid QVariant.
bool stronglyDisabled(const CardRange* list)
{
    return list && list->property("stronglyDisabled").isValid();
}

bool holdsCards(const CardRange* list)
{
    return list && list->count() > 0;
}
} // namespace

CardSelectionDialog::CardSelectionDialog(unsigned maxCards, CardRange* flopList, CardRange* turnList,
                                         CardRange* riverList, CardRange* deadList)
    : flopList(flopList), turnList(turnList), riverList(riverList), deadList(deadList)
{
    setupUi();
    retranslateUi();
    // The form's sizes, or what the texts need in the dialog's font.
    TextRoom::fitToLayout(*this, QSize(364, 234));
    // Keeps the maximum from falling below the minimum: a minimum of 400 x 260 gives a maximum of
    // 588 x 260.
    setMaximumSize(QSize(588, 234).expandedTo(minimumSize()));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Set before the toggled signal is connected, so restoring the option does not store it again;
    // the table therefore gets the value directly below.
    unselectCardsWithRightMouseButton->setChecked(Options::flag(unselectOption, true));
    table->setSelectionLimit(maxCards);
    table->setUnselectWithRightButton(unselectCardsWithRightMouseButton->isChecked());
    // True for the turn (its own slot is null while others are set) and for the river (turn list
    // set, river slot null). Flop, dead cards and hole cards have no street to go back to.
    previousRangeButton->setEnabled((!turnList && (flopList || riverList || deadList)) || (turnList && !riverList));
    // Stays off until reactToSelectionChange finds a complete flop or turn; for the river and the
    // dead cards it is never switched on.
    nextRangeButton->setEnabled(false);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(previousRangeButton, &QPushButton::clicked, this, &CardSelectionDialog::goToPreviousRange);
    connect(nextRangeButton, &QPushButton::clicked, this, &CardSelectionDialog::goToNextRange);
    connect(randomButton, &QPushButton::clicked, table, &CardSelectionTable::SelectRandomCards);
    connect(table, &CardSelectionTable::SelectionChanged, this, &CardSelectionDialog::reactToSelectionChange);
    connect(unselectCardsWithRightMouseButton, &QCheckBox::toggled, this,
            &CardSelectionDialog::unselectCheckboxToggled);

    // The group's own null slot is skipped, so its cards remain selectable. Blocking here, in the
    // constructor, makes sure that later selectCard calls already respect it.
    for (const CardRange* list : {flopList, turnList, riverList, deadList}) {
        if (!list)
            continue;
        const QString cards = list->getText();
        for (int i = 0; i + 1 < cards.size(); i += 2)
            table->blockCard(cards.mid(i, 2));
    }
    // Two hole cards or none: OK waits for the second card from the start.
    if (isTwoCardUse())
        reactToSelectionChange(0);
}

CardSelectionDialog::~CardSelectionDialog() = default;

void CardSelectionDialog::setupUi()
{
    setObjectName("CardSelectionDialog");
    setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    // The selector matches the object name set above, which confines the white background to the
    // dialog itself.
    setStyleSheet("#CardSelectionDialog { background-color: #fff; }");

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* tableRow = new QHBoxLayout;
    tableRow->setSpacing(0);
    tableRow->setContentsMargins(0, 0, 0, 0);
    tableRow->addStretch();
    table = new CardSelectionTable(this);
    table->setObjectName("label");
    // Exactly the table's canvas, 13 * 22 + 1 by 4 * 29 + 1, so mouse positions fit the drawn
    // cells; the stretches on both sides take up extra width.
    table->setFixedSize(287, 117);
    tableRow->addWidget(table);
    tableRow->addStretch();
    layout->addLayout(tableRow, 1);

    unselectCardsWithRightMouseButton = new QCheckBox(this);
    unselectCardsWithRightMouseButton->setObjectName("unselectCardsWithRightMouseButton");
    layout->addWidget(unselectCardsWithRightMouseButton);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    previousRangeButton = new QPushButton(this);
    previousRangeButton->setObjectName("previousRangeButton");
    nextRangeButton = new QPushButton(this);
    nextRangeButton->setObjectName("nextRangeButton");
    randomButton = new QPushButton(this);
    randomButton->setObjectName("randomButton");
    okButton = new QPushButton(this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName("cancelButton");
    for (QPushButton* button : {previousRangeButton, nextRangeButton, randomButton, okButton, cancelButton})
        buttonRow->addWidget(button);
    layout->addLayout(buttonRow);
}

void CardSelectionDialog::retranslateUi()
{
    // A general title, which selectCardRange replaces with the group's own.
    setWindowTitle(tr("Dialog"));
    unselectCardsWithRightMouseButton->setText(tr("&Unselect Cards With Right Mouse Button"));
    previousRangeButton->setText(tr("<- &Back"));
    nextRangeButton->setText(tr("&Next ->"));
    randomButton->setText(tr("&Random"));
    randomButton->setToolTip(tr("Select Random Cards"));
    okButton->setText(tr("&OK"));
    cancelButton->setText(tr("&Cancel"));
}

void CardSelectionDialog::selectCard(const QString& text)
{
    table->selectCardByText(text);
    // The table emits nothing for a blocked card, so the rules are applied here in any case. A
    // second run after the table's signal changes nothing, since they depend only on the count and
    // the lists.
    reactToSelectionChange(unsigned(table->getSelectedCards().size()));
}

const std::set<PlayingCard>& CardSelectionDialog::selectedCards() const
{
    return table->getSelectedCards();
}

// Leads from the river to the turn and from the turn to the flop; the null slot tells which one is
// being edited.
void CardSelectionDialog::goToPreviousRange()
{
    if (!riverList)
        nextList = turnList;
    if (!turnList)
        nextList = flopList;
    accept();
}

void CardSelectionDialog::goToNextRange()
{
    if (!flopList)
        nextList = turnList;
    if (!turnList)
        nextList = riverList;
    accept();
}

// River and dead cards match no branch, so their buttons stay as the constructor left them. The
// hole card case must be tested first, because its flop slot is null too.
void CardSelectionDialog::reactToSelectionChange(unsigned count)
{
    if (isTwoCardUse()) {
        okButton->setEnabled(count == 2);
    } else if (!flopList) {
        // Editing the flop: a turn card needs a full flop.
        const bool full = count >= 3;
        nextRangeButton->setEnabled(full && !stronglyDisabled(turnList));
        // Two flop cards can be confirmed while the turn is empty, but not once it holds a card.
        okButton->setEnabled(full || !holdsCards(turnList));
    } else if (!turnList) {
        // Editing the turn: a river card needs the turn.
        if (count == 1) {
            nextRangeButton->setEnabled(!stronglyDisabled(riverList));
            previousRangeButton->setEnabled(true);
            okButton->setEnabled(true);
        } else {
            // Back accepts the dialog just as OK does and would store the empty turn, so both are
            // off while the river holds a card.
            const bool riverHeld = holdsCards(riverList);
            nextRangeButton->setEnabled(false);
            previousRangeButton->setEnabled(!riverHeld);
            okButton->setEnabled(!riverHeld);
        }
    }
}

void CardSelectionDialog::unselectCheckboxToggled(bool unselects)
{
    Options::setFlag(unselectOption, unselects, this);
    table->setUnselectWithRightButton(unselects);
}
