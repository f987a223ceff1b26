/*
 * Lets a user build a hand-strength key by moving single flags between a list of possible flags
 * and two lists of chosen ones, required and exclusive. All edits go to a working copy of the
 * caller's key, widened by the parent's flags at the start. A move first changes a mask of that
 * copy, then the list rows; after that the possible list is rebuilt from the new masks and the
 * name is refreshed. Button states follow from the current rows and are recomputed after each
 * rebuild. The caller's key is written in accept alone, so cancelling leaves it as it was.
 */
#include "handstrength/widgets/HandStrengthSelectionDialog.h"

#include "handstrength/HandStrengthCatalogue.h"
#include "handstrength/HandStrengthRelations.h"
#include "handstrength/widgets/HandStrengthSelectionItem.h"
#include "handstrength/widgets/SchemaDialogForm.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <tuple>

namespace {
QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The cast relies on these lists holding nothing but HandStrengthSelectionItem rows. Without a
// current row the result is null, so callers must test it or run only while a row is current.
HandStrengthSelectionItem* currentItemOf(const QListWidget* list)
{
    return static_cast<HandStrengthSelectionItem*>(list->currentItem());
}

// Compares whole flag values, which is enough because each row stands for one bit. An empty list
// gives false.
bool listCarries(const QListWidget* list, std::uint64_t flag)
{
    for (int row = 0; row < list->count(); ++row)
        if (static_cast<const HandStrengthSelectionItem*>(list->item(row))->getFlag() == flag)
            return true;
    return false;
}
} // namespace

// `result` is dereferenced at once for the working copy, so it must not be null, and it must stay
// alive until the dialog is accepted.
HandStrengthSelectionDialog::HandStrengthSelectionDialog(QWidget* parent, HandStrengthKey* result,
                                                         const HandStrengthKey* parentKey, bool viewOnly)
    : QDialog(parent), viewOnly(viewOnly), parentKey(parentKey), resultKey(result), workingKey(*result)
{
    // Merging before the lists are filled makes the parent's flags count when the possible flags
    // are worked out, and puts them into the key that accept hands back.
    if (parentKey)
        workingKey |= *parentKey;
    // The order matters: the fill methods use the widgets that setupUi creates, and
    // updatePossibleHandStrengthList ends by setting the button states, for which all three lists
    // must exist.
    setupUi();
    fillHandStrengthLists();
    updatePossibleHandStrengthList();
    updateName();
}

HandStrengthSelectionDialog::~HandStrengthSelectionDialog() = default;

std::vector<std::pair<HandStrengthKey, std::string>> HandStrengthSelectionDialog::collectFlagLabels(std::uint64_t mask)
{
    std::vector<std::pair<HandStrengthKey, std::string>> labels;
    // Every bit becomes a key of its own with the bit in the required mask, whichever mask it came
    // from. A mask of 5 (binary 101) gives the keys 4 and 1 in that order, and a mask of 0 gives
    // an empty vector. Callers read the bit back from `required`, even for excluded flags.
    for (std::uint64_t flag : SetFlagBits{mask}) {
        HandStrengthKey key(flag, 0);
        labels.emplace_back(key, getCatalogueLabel(key));
    }
    return labels;
}

// Lays out a grid of three columns: the chosen lists on the left, their arrows in the middle, the
// possible flags on the right. Rows 0 to 3 hold the lists, row 4 the name, row 5 the explanation
// and row 6 the buttons.
void HandStrengthSelectionDialog::setupUi()
{
    SchemaDialogForm::setUpDialog(*this, "HandStrengthSelectionDialog");
    auto* form = new QGridLayout(this);

    const auto caption = [this](const char* name) { return SchemaDialogForm::caption(this, name); };
    const auto list = [this](const char* name, int height) {
        auto* items = new QListWidget(this);
        items->setObjectName(name);
        items->setMinimumSize(291, height);
        return items;
    };
    // A caption over a list of the chosen hand strengths, beside the arrows that move them into and out of it.
    const auto chosen = [this, form, &caption, &list](int row, const char* captionName, const char* listName,
                                                      const char* addName, const char* removeName) {
        QLabel* title = caption(captionName);
        form->addWidget(title, row, 0);
        QListWidget* chosenList = list(listName, 161);
        form->addWidget(chosenList, row + 1, 0);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        // This stretch and the one after the buttons share the spare height, which keeps the pair
        // centred beside its list.
        column->addStretch();
        auto* add = new QPushButton(this);
        add->setObjectName(addName);
        auto* remove = new QPushButton(this);
        remove->setObjectName(removeName);
        for (QPushButton* button : {add, remove}) {
            button->setMinimumHeight(23);
            column->addWidget(button);
        }
        column->addStretch();
        form->addLayout(column, row + 1, 1);
        // The order of the tuple must match the std::tie calls below. Both buttons have the same
        // type, so swapping them would compile and exchange add and remove.
        return std::make_tuple(title, chosenList, add, remove);
    };
    std::tie(label, handStrengthList, addHandStrengthButton, removeHandStrengthButton) =
        chosen(0, "label", "handStrengthList", "addHandStrengthButton", "removeHandStrengthButton");
    std::tie(label_3, exclusiveHandStrengthList, addExclusiveHandStrengthButton, removeExclusiveHandStrengthButton) =
        chosen(2, "label_3", "exclusiveHandStrengthList", "addExclusiveHandStrengthButton",
               "removeExclusiveHandStrengthButton");

    label_4 = caption("label_4");
    form->addWidget(label_4, 0, 2);
    possibleHandStrengthList = list("possibleHandStrengthList", 361);
    // Spans rows 1 to 3, so the list reaches from the top of the first chosen list to the bottom
    // of the second.
    form->addWidget(possibleHandStrengthList, 1, 2, 3, 1);

    widget = new QWidget(this);
    widget->setObjectName("widget");
    form->addWidget(widget, 4, 0, 1, 3);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label_5 = SchemaDialogForm::caption(widget, "label_5");
    horizontalLayout->addWidget(label_5);
    handStrengthName = new QLineEdit(widget);
    handStrengthName->setObjectName("handStrengthName");
    horizontalLayout->addWidget(handStrengthName);

    label_2 = new QLabel(this);
    label_2->setObjectName("label_2");
    label_2->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label_2->setWordWrap(true);
    form->addWidget(label_2, 5, 0, 1, 3);

    buttonBox = SchemaDialogForm::okCancelBox(*this);
    form->addWidget(buttonBox, 6, 0, 1, 3);

    // The texts must be set before the buttons are measured, because the width of a button depends
    // on its text.
    retranslateUi();
    for (QPushButton* button : {addHandStrengthButton, removeHandStrengthButton, addExclusiveHandStrengthButton,
                                removeExclusiveHandStrengthButton})
        button->setMinimumWidth(TextRoom::hintWidth(*button, 31));
    // On a screen too low for the whole dialog the lists, which scroll, give up room first.
    SchemaDialogForm::finishForm(*this, QSize(650, 485),
                                 {handStrengthList, addHandStrengthButton, removeHandStrengthButton,
                                  possibleHandStrengthList, exclusiveHandStrengthList, addExclusiveHandStrengthButton,
                                  removeExclusiveHandStrengthButton, handStrengthName, buttonBox},
                                 {handStrengthList, exclusiveHandStrengthList, possibleHandStrengthList}, 60);

    // One slot serves all three lists, since it works out every button state afresh and need not
    // know which list changed.
    for (QListWidget* list : {handStrengthList, exclusiveHandStrengthList, possibleHandStrengthList})
        connect(list, &QListWidget::itemSelectionChanged, this, &HandStrengthSelectionDialog::onSelectionChange);
    connect(addHandStrengthButton, &QPushButton::clicked, this, &HandStrengthSelectionDialog::onAddHandStrength);
    connect(removeHandStrengthButton, &QPushButton::clicked, this, &HandStrengthSelectionDialog::onRemoveHandStrength);
    connect(addExclusiveHandStrengthButton, &QPushButton::clicked, this,
            &HandStrengthSelectionDialog::onAddExclusiveHandStrength);
    connect(removeExclusiveHandStrengthButton, &QPushButton::clicked, this,
            &HandStrengthSelectionDialog::onRemoveExclusiveHandStrength);
    connect(handStrengthName, &QLineEdit::editingFinished, this, &HandStrengthSelectionDialog::onNameEditingFinished);
}

void HandStrengthSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Choose Hand Strengths"));
    label->setText(tr("Hand Strengths:"));
    label_3->setText(tr("Exclusive Hand Strengths:"));
    label_4->setText(tr("Possible Hand Strengths:"));
    label_5->setText(tr("Display Name:"));
    label_2->setText(tr("Hand strengths will be combined with AND. If a hand has any exclusive hand strength, it "
                        "will not count, though."));
    for (QPushButton* button : {addHandStrengthButton, addExclusiveHandStrengthButton}) {
        button->setText(tr("<<"));
        button->setToolTip(tr("Add Current Tree Range"));
    }
    for (QPushButton* button : {removeHandStrengthButton, removeExclusiveHandStrengthButton}) {
        button->setText(tr(">>"));
        button->setToolTip(tr("Add Current Tree Range"));
    }
}

// Fills the two chosen lists, inherited flags first. The working key already contains the parent's
// flags, so the own flags are filtered against the rows present. With a parent mask of 4 and a
// working mask of 6, the first pass adds 4 as inherited and the second adds just 2.
void HandStrengthSelectionDialog::fillHandStrengthLists()
{
    handStrengthList->clear();
    exclusiveHandStrengthList->clear();
    if (parentKey) {
        const auto addInherited = [](QListWidget* list, std::uint64_t mask) {
            for (const auto& flag : collectFlagLabels(mask)) {
                auto* item =
                    new HandStrengthSelectionItem(list, toQString(flag.second) + " (Inherited)", flag.first.required);
                // The italic font is more than decoration: isInherited reads it, and
                // onSelectionChange keeps the remove button disabled for such a row. Changing the
                // font here would make inherited flags removable.
                QFont italic = item->font();
                italic.setItalic(true);
                item->setFont(italic);
            }
        };
        addInherited(handStrengthList, parentKey->required);
        addInherited(exclusiveHandStrengthList, parentKey->excluded);
    }
    const auto addOwn = [](QListWidget* list, std::uint64_t mask) {
        for (const auto& flag : collectFlagLabels(mask))
            if (!listCarries(list, flag.first.required))
                new HandStrengthSelectionItem(list, toQString(flag.second), flag.first.required);
    };
    addOwn(handStrengthList, workingKey.required);
    addOwn(exclusiveHandStrengthList, workingKey.excluded);
}

// Rebuilds the list from scratch, because the flags on offer are computed from the whole working
// key and one added or removed flag can change them.
void HandStrengthSelectionDialog::updatePossibleHandStrengthList()
{
    possibleHandStrengthList->clear();
    for (const auto& flag : collectFlagLabels(getPossibleHandStrengthFlags(workingKey)))
        new HandStrengthSelectionItem(possibleHandStrengthList, toQString(flag.second), flag.first.required);
    // Clearing has dropped the current row, so the add buttons must be brought into line with the
    // new list.
    onSelectionChange();
}

// Needs a current row in the possible list; onSelectionChange disables the button without one. The
// mask has to change before the move, which deletes the row the flag is read from and rebuilds the
// possible list from the mask. With 2 required, adding 8 gives 10.
void HandStrengthSelectionDialog::onAddHandStrength()
{
    workingKey.required |= currentItemOf(possibleHandStrengthList)->getFlag();
    moveCurrentItem(possibleHandStrengthList, handStrengthList);
}

// Works like onAddHandStrength but sets the bit in the excluded mask.
void HandStrengthSelectionDialog::onAddExclusiveHandStrength()
{
    workingKey.excluded |= currentItemOf(possibleHandStrengthList)->getFlag();
    moveCurrentItem(possibleHandStrengthList, exclusiveHandStrengthList);
}

// Clears just the bit of the current row: 10 without 8 leaves 2. Neither the row's presence nor
// its origin is tested here; the disabled button is what keeps inherited flags in the key.
void HandStrengthSelectionDialog::onRemoveHandStrength()
{
    workingKey.required &= ~currentItemOf(handStrengthList)->getFlag();
    moveCurrentItem(handStrengthList, possibleHandStrengthList);
}

void HandStrengthSelectionDialog::onRemoveExclusiveHandStrength()
{
    workingKey.excluded &= ~currentItemOf(exclusiveHandStrengthList)->getFlag();
    moveCurrentItem(exclusiveHandStrengthList, possibleHandStrengthList);
}

// The text and flag are copied into a new row before the old one goes. The copy has the default
// font, so it counts as not inherited.
void HandStrengthSelectionDialog::moveCurrentItem(QListWidget* source, QListWidget* target)
{
    HandStrengthSelectionItem* item = currentItemOf(source);
    new HandStrengthSelectionItem(target, item->text(), item->getFlag());
    // takeItem only detaches the row and passes ownership to the caller, hence the delete.
    delete source->takeItem(source->row(item));
    // When the target is the possible list, the row just appended is replaced here by the rebuilt
    // one, which puts it in its sorted place.
    updatePossibleHandStrengthList();
    updateName();
}

// In view-only mode the four arrows and the name field are disabled whatever is selected, and the
// early return keeps the rules below from enabling them again.
void HandStrengthSelectionDialog::onSelectionChange()
{
    if (viewOnly) {
        const std::initializer_list<QWidget*> controls = {addHandStrengthButton, removeHandStrengthButton,
                                                          addExclusiveHandStrengthButton,
                                                          removeExclusiveHandStrengthButton, handStrengthName};
        for (QWidget* control : controls)
            control->setEnabled(false);
        return;
    }
    const bool possible = possibleHandStrengthList->currentItem() != nullptr;
    addHandStrengthButton->setEnabled(possible);
    addExclusiveHandStrengthButton->setEnabled(possible);
    const auto removable = [](const QListWidget* list) {
        const HandStrengthSelectionItem* item = currentItemOf(list);
        return item && !item->isInherited();
    };
    removeHandStrengthButton->setEnabled(removable(handStrengthList));
    removeExclusiveHandStrengthButton->setEnabled(removable(exclusiveHandStrengthList));
}

// A name stored in the key wins over the generated label, so once one is set, adding or removing
// flags no longer changes the text. Setting the text from code does not emit editingFinished, so
// showing a generated label does not by itself store it as the name.
void HandStrengthSelectionDialog::updateName()
{
    handStrengthName->setText(toQString(workingKey.name.empty() ? getHandStrengthLabel(workingKey) : workingKey.name));
}

// An emptied field stores an empty name, and the next change of flags then shows the generated
// label again.
void HandStrengthSelectionDialog::onNameEditingFinished()
{
    workingKey.name = handStrengthName->text().toStdString();
}

void HandStrengthSelectionDialog::accept()
{
    // Returning without the base call keeps the dialog open, so the user can still add a flag.
    if (workingKey == HandStrengthKey(0, 0)) {
        Prompter::warning(this, tr("No HandStrengths given"),
                          tr("Please specify either positive or negative hand strengths."));
        return;
    }
    *resultKey = workingKey;
    // The base call closes the dialog with the accepted result, so the key is written before it
    // and is ready when the caller resumes.
    QDialog::accept();
}
