/*
 * Lets the user pick an input to vary, an output to calculate, a variant and the bounds to iterate
 * between. The caller fills the lists through the setters once the dialog is built and reads the
 * choices back through the getters. Selecting a row in the axis lists decides whether OK is
 * enabled, and accept turns away an empty range before the dialog closes. New list texts and
 * hiding the help change the space needed, so both end in fitSize, which measures everything again
 * and fixes the size.
 */
#include "evfe/widgets/PlotInputDialog.h"

#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WindowGeometry.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {
// The choice lists' designed height: their least where the screen holds the dialog.
constexpr int listHeight = 171;

// Serves the helpers outside the class, which have no member tr, and looks their texts up under
// the dialog's own context.
QString tr(const char* text)
{
    return QCoreApplication::translate("PlotInputDialog", text);
}

QLabel* boldLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(tr(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // The letter marked by & in the text works as a shortcut only with a buddy, which then gets
    // the focus.
    label->setBuddy(buddy);
    return label;
}

QListWidget* choiceList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setMinimumSize(201, listHeight);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QDoubleSpinBox* spinBox(QWidget* parent, const char* name, double maximum)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setMaximum(maximum);
    // Comes after setMaximum, because the width hint depends on the range.
    box->setMinimumWidth(TextRoom::hintWidth(*box, 81));
    return box;
}

void fill(QListWidget* list, const QStringList& texts)
{
    list->addItems(texts);
    // Also selects the row and emits currentRowChanged, which is what enables OK. With no texts
    // there is no row 0, so the current row stays -1.
    list->setCurrentRow(0);
    // Every choice whole: its texts tell the players apart only at their end.
    const int frame = 2 * list->frameWidth();
    // Room for the scroll bar is kept even while none shows, since fitSize may shorten the list
    // until it scrolls. A column of 230 with a frame of 2 in all and a bar of 16 gives 248.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(std::max(201, list->sizeHintForColumn(0) + frame + scrollBar));
}

QString currentText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}
} // namespace

PlotInputDialog::PlotInputDialog(QWidget* parent, bool showHelp) : QDialog(parent), showHelp(showHelp)
{
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fitSize();
}

void PlotInputDialog::setupUi()
{
    setObjectName("PlotInputDialog");
    setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    // The rule names the dialog by the object name set above, so the white background is not
    // applied to its children by this rule.
    setStyleSheet("#PlotInputDialog\n{\n\tbackground-color:#fff;\n}");
    setWindowTitle(tr("Plot Graph for Variables"));
    auto* form = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    form->addLayout(choices);

    xaxisVariableList = choiceList(this, "xaxisVariableList");
    yaxisVariableList = choiceList(this, "yaxisVariableList");
    variantList = choiceList(this, "variantList");
    iterateFromBox = spinBox(this, "iterateFrom", 500);
    iterateToBox = spinBox(this, "iterateTo", 500);
    // Kept out of sight: every plot steps by one.
    stepSizeBox = spinBox(this, "stepSize", 100);
    stepSizeBox->setSingleStep(0.25);
    stepSizeBox->setValue(1);
    stepSizeBox->setEnabled(false);
    stepSizeBox->hide();

    choices->addWidget(boldLabel(this, "label", "Iterate over (&X-axis):", xaxisVariableList), 0, 0);
    choices->addWidget(boldLabel(this, "label_2", "Calculate (&Y-axis):", yaxisVariableList), 0, 1);
    choices->addWidget(xaxisVariableList, 1, 0);
    choices->addWidget(yaxisVariableList, 1, 1);
    choices->addWidget(boldLabel(this, "label_3", "Show &Variants:", variantList), 2, 0);
    choices->addWidget(variantList, 3, 0);

    auto* range = new QVBoxLayout;
    choices->addLayout(range, 3, 1);
    auto* bounds = new QFormLayout;
    range->addLayout(bounds);
    bounds->addRow(boldLabel(this, "label_4", "Iterate &from:", iterateFromBox), iterateFromBox);
    bounds->addRow(boldLabel(this, "label_5", "Iterate &to:", iterateToBox), iterateToBox);
    auto* stepLabel = new QLabel(tr("Step &Size:"), this);
    stepLabel->setObjectName("label_6");
    stepLabel->setBuddy(stepSizeBox);
    stepLabel->setEnabled(false);
    stepLabel->hide();
    range->addStretch();

    auto* buttons = new QHBoxLayout;
    range->addLayout(buttons);
    buttons->addStretch();
    okButton = new QPushButton(tr("&OK"), this);
    okButton->setObjectName("okButton");
    // Disabled until both axis lists have a current row; they are still empty here.
    okButton->setEnabled(false);
    okButton->setDefault(true);
    buttons->addWidget(okButton);
    auto* cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    buttons->addWidget(cancelButton);

    explanationWidget = new QWidget(this);
    explanationWidget->setObjectName("explanationWidget");
    form->addWidget(explanationWidget, 1);
    auto* help = new QVBoxLayout(explanationWidget);
    help->setContentsMargins(0, 0, 0, 0);
    auto* explanation = new QLabel(
        tr("You can plot a graph with a dependent variable (e.g. EV of Player 1) and an independent variable (e.g. "
           "bet size of Player 1). The resulting graph shows the evolution of the dependent variable over the course "
           "of the independent variable. You can plot a graph for multiple variants simulatenously. Also, the graph "
           "reacts to all changes made to the variants."),
        explanationWidget);
    explanation->setObjectName("label_7");
    explanation->setAlignment(Qt::AlignTop | Qt::AlignJustify);
    explanation->setWordWrap(true);
    // Whole as a rule; on a screen too low for the dialog the text scrolls.
    explanationArea = new QScrollArea(explanationWidget);
    explanationArea->setObjectName("explanationArea");
    explanationArea->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the area, so its text wraps there instead of running out of
    // sight, as there is no horizontal scroll bar.
    explanationArea->setWidgetResizable(true);
    explanationArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanationArea->setWidget(explanation);
    // The dialog's own background behind the text.
    explanationArea->viewport()->setAutoFillBackground(false);
    // setWidget switches this on for the widget it takes, so it can be switched off only after
    // that call.
    explanation->setAutoFillBackground(false);
    help->addWidget(explanationArea, 1);
    auto* hideButton = new QPushButton(tr("Hide Help"), explanationWidget);
    hideButton->setObjectName("hideExplanationButton");
    hideButton->setFlat(true);
    QFont underlined = hideButton->font();
    underlined.setUnderline(true);
    hideButton->setFont(underlined);
    hideButton->setStyleSheet("text-align:center;color:#00f;");
    // Return stays with OK, also after the help was hidden with the keyboard.
    hideButton->setAutoDefault(false);
    help->addWidget(hideButton, 0, Qt::AlignRight);
    form->addStretch();

    setTabOrder(xaxisVariableList, yaxisVariableList);
    setTabOrder(yaxisVariableList, variantList);
    setTabOrder(variantList, iterateFromBox);
    setTabOrder(iterateFromBox, iterateToBox);
    // The step box is hidden and disabled, so the Tab key passes over it to OK.
    setTabOrder(iterateToBox, stepSizeBox);
    setTabOrder(stepSizeBox, okButton);
    setTabOrder(okButton, cancelButton);

    // Connected before the setters fill the lists, so that the first row chosen by fill already
    // reaches checkIfBothSelected.
    connect(xaxisVariableList, &QListWidget::currentRowChanged, this, &PlotInputDialog::checkIfBothSelected);
    connect(yaxisVariableList, &QListWidget::currentRowChanged, this, &PlotInputDialog::checkIfBothSelected);
    connect(hideButton, &QPushButton::clicked, this, &PlotInputDialog::onHideHelpButton);
    // Return presses the default button, so it passes through the same range check as a click.
    connect(okButton, &QPushButton::clicked, this, &PlotInputDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PlotInputDialog::setXAxisVariables(const QStringList& texts)
{
    fill(xaxisVariableList, texts);
    // Needed after each fill, which may have raised the list's least width beyond what the fixed
    // size allows.
    fitSize();
}

void PlotInputDialog::setYAxisVariables(const QStringList& texts)
{
    fill(yaxisVariableList, texts);
    fitSize();
}

void PlotInputDialog::setVariants(const QStringList& texts)
{
    fill(variantList, texts);
    fitSize();
}

void PlotInputDialog::setIterateTo(float value)
{
    // The box holds the value to 0 to 500 and rounds it to two decimals, so 620 becomes 500.
    iterateToBox->setValue(value);
}

QString PlotInputDialog::xAxisVariable() const
{
    return currentText(xaxisVariableList);
}

QString PlotInputDialog::yAxisVariable() const
{
    return currentText(yaxisVariableList);
}

QStringList PlotInputDialog::selectedVariants() const
{
    QStringList names;
    for (const QListWidgetItem* item : variantList->selectedItems())
        names << item->text();
    return names;
}

double PlotInputDialog::iterateFrom() const
{
    return iterateFromBox->value();
}

double PlotInputDialog::iterateTo() const
{
    return iterateToBox->value();
}

double PlotInputDialog::stepSize() const
{
    return stepSizeBox->value();
}

void PlotInputDialog::checkIfBothSelected()
{
    // currentRow is -1 while nothing is current, as in an empty list.
    okButton->setEnabled(xaxisVariableList->currentRow() >= 0 && yaxisVariableList->currentRow() >= 0);
}

void PlotInputDialog::onHideHelpButton()
{
    showHelp = false;
    fitSize();
}

void PlotInputDialog::accept()
{
    // Equal bounds are turned away too: from 5 to 5 warns and leaves the dialog open with the
    // focus on the upper bound.
    if (!(iterateTo() > iterateFrom())) {
        Prompter::warning(this, tr("Plot Range Invalid"),
                          tr("There is nothing to plot from %1 to %2. Please make sure that \"Iterate to\" lies "
                             "above \"Iterate from\".")
                              .arg(iterateFromBox->text(), iterateToBox->text()));
        iterateToBox->setFocus();
        return;
    }
    QDialog::accept();
}

// Starts from the designed least heights, derives the width and then the height of the help text,
// and gives up height where the screen is too low. Each change of a least height is followed by
// relayout, because the next step reads the layout's new minimum.
void PlotInputDialog::fitSize()
{
    // Comes before the measuring, as a layout leaves hidden widgets out of its minimum.
    explanationWidget->setVisible(showHelp);
    // Applies the style first, so that its fonts and metrics count in the sizes read below.
    ensurePolished();
    // The layouts above the help keep its former least size until told.
    const auto relayout = [this] {
        explanationWidget->updateGeometry();
        layout()->activate();
    };
    // Undoes what an earlier call set. Otherwise a former text height, or lists once shortened,
    // would distort the new minimum.
    explanationArea->setMinimumHeight(0);
    for (QListWidget* list : {xaxisVariableList, yaxisVariableList, variantList})
        list->setMinimumHeight(listHeight);
    relayout();
    // The width must be settled first, since the height of the wrapped text follows from it.
    const int width = std::max(kWidth, layout()->minimumSize().width());
    // The help text wraps: as high as its lines at the width the dialog gives it.
    const QMargins margins = layout()->contentsMargins();
    const QWidget& explanation = *explanationArea->widget();
    // The help layout and the scroll area add no margin or frame, so only the dialog's margins
    // count: a width of 500 with 9 on both sides wraps the text at 482.
    const int textHeight = explanation.heightForWidth(width - margins.left() - margins.right());
    explanationArea->setMinimumHeight(textHeight);
    relayout();
    const int wanted = std::max(showHelp ? kHeightWithHelp : heightWithoutHelp, layout()->minimumSize().height());
    int height = wanted;
    if (const QScreen* screen = this->screen()) {
        // Within the screen's height, the help text giving way down to two lines.
        const QMargins frame = frameMarginsOf(*this);
        // The fixed size excludes the window frame, so the frame is taken off: 768 available with
        // 30 above and 8 below leaves 730.
        const int room = screen->availableGeometry().height() - frame.top() - frame.bottom();
        const int excess = layout()->minimumSize().height() - room;
        if (showHelp && excess > 0) {
            const int leastText = 2 * explanation.fontMetrics().lineSpacing();
            // With a minimum of 800 in a room of 730 the excess is 70, and a text of 120 shrinks
            // to 50. At a line spacing of 16 it would stop at 32.
            explanationArea->setMinimumHeight(std::max(leastText, textHeight - excess));
            relayout();
        }
        // Then the lists, which scroll too, each row of them by half of what is still missing.
        const int stillMissing = layout()->minimumSize().height() - room;
        if (stillMissing > 0) {
            const int leastList = 4 * xaxisVariableList->fontMetrics().lineSpacing();
            // Two rows of lists stand above each other, so each gives half, rounded up to leave
            // nothing over: 31 missing takes 16 from each, and 171 becomes 155. Four lines of text
            // remain as the least.
            const int share = (stillMissing + 1) / 2;
            for (QListWidget* list : {xaxisVariableList, yaxisVariableList, variantList})
                list->setMinimumHeight(std::max(leastList, list->minimumHeight() - share));
            relayout();
        }
        // The layout's minimum wins over the room, so if all the shortening is not enough the
        // dialog becomes higher than the screen allows rather than squeezing its widgets below
        // their least size.
        height = std::max(std::min(wanted, room), layout()->minimumSize().height());
    }
    // Sets both the least and the greatest size, so the user cannot resize the dialog and the next
    // call replaces both.
    setFixedSize(width, height);
}
