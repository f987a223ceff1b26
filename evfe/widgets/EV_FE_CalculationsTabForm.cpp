/*
 * Builds the widget tree of the EV/FE tab in code and fills it with text. setupUi creates the
 * widgets from top to bottom with the small factory functions, gathers them into rows, stacks the
 * rows in one column inside a scroll area and then sets the tab order. It ends with retranslateUi,
 * which writes captions and tooltips and fits the widths that depend on them. The form's members
 * are plain pointers for later access: Qt's parent-child tree owns the widgets, so nothing is
 * deleted here.
 */
#include "evfe/widgets/EV_FE_CalculationsTabForm.h"

#include "common/Formatting.h"
#include "evfe/LineCommands.h"
#include "foundation/IconButton.h"
#include "foundation/layout/TextRoom.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so that creating, naming and assigning fit in one
// expression; it serves layouts as well as widgets. Style sheet selectors such as #scrollArea
// match these object names, so renaming one of those means changing the style sheet in setupUi
// too.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The label starts without text, since captions are set later in retranslateUi. Without
// rightAligned it keeps QLabel's default, left and vertically centred.
QLabel* newLabel(QWidget* parent, const char* name, bool bold = false, bool rightAligned = false)
{
    auto* label = named(new QLabel(parent), name);
    if (bold) {
        // font() gives read-only access, so a copy is changed and set back. Only the weight
        // differs; family and size stay those of the label.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    // Without Qt::AlignAbsolute this edge follows the reading direction, so in a right-to-left
    // layout the text moves to the left edge.
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

// An amount field from 0 to the given maximum. QDoubleSpinBox rounds its limits to the decimals in
// force, so the decimals are set first: with two, 99.99 stays 99.99, while with one it would
// become 100.0.
QDoubleSpinBox* newSpinBox(QWidget* parent, const char* name, double maximum)
{
    auto* box = named(new QDoubleSpinBox(parent), name);
    box->setDecimals(2);
    box->setMinimum(0);
    box->setMaximum(maximum);
    return box;
}

// Pins the button at the maximum size iconButton gave it, so that a row can neither stretch nor
// squeeze it. This relies on that maximum being a real limit: Qt's default of 16777215 in each
// direction would become the fixed size just the same.
QPushButton* fixedIconButton(QWidget* parent, const char* name, const char* icon)
{
    QPushButton* button = iconButton(parent, QString::fromLatin1(name), QString::fromLatin1(icon));
    button->setFixedSize(button->maximumSize());
    return button;
}

// Auto-exclusive buttons under one parent act like radio buttons: checking one unchecks the
// others, and clicking the checked one leaves it checked. The street buttons must therefore stay
// siblings, which newRow keeps by moving them into the same row.
QPushButton* streetButton(QWidget* parent, const char* name)
{
    auto* button = named(new QPushButton(parent), name);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    TextRoom::fitMaximumHeight(*button, 20);
    return button;
}

// A row of the column: at most 50 high where its widgets fit, its widgets side by side, the rest of the width left
// empty.
QWidget* newRow(QWidget* parent, const char* name, std::initializer_list<QWidget*> widgets)
{
    auto* row = named(new QWidget(parent), name);
    auto* layout = new QHBoxLayout(row);
    // The order of the list is the order on screen. The widgets arrive with another parent and
    // become children of the row here, so hiding or deleting the row takes them with it.
    for (QWidget* widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    // The Expanding policy also lets the spacer shrink below its hint of 40, so it gives way to
    // the widgets when the row gets narrow.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    TextRoom::fitMaximumHeight(*row, 50);
    return row;
}

// The captions end in HTML entities for non-breaking spaces, which rich text turns into a gap
// before the value. The format is set outright, so it does not hang on Qt detecting markup in a
// text that has no tags.
QLabel* resultCaption(QWidget* parent, const char* name)
{
    auto* label = newLabel(parent, name, true, true);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Fold equity and EV boxes share one width, so the figures do not shift the row as they change.
// The style sheet passed in is just the starting look: the tab replaces it while results are
// loading.
QLabel* resultValue(QWidget* parent, const char* name, const char* styleSheet)
{
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(styleSheet));
    // As wide as the widest value either kind of result shows.
    TextRoom::fitWidth(*label, 60, {toPercentString(1.0f), toTwoDecimalString(-9999.99f)});
    return label;
}

} // namespace

// The members are null until this has run, so it must come before any other use of the form,
// retranslateUi included. Call it once per tab: it builds a fresh tree each time, and a widget
// that already has a layout does not accept a second one.
void EV_FE_CalculationsTabForm::setupUi(QWidget* tab)
{
    tab->setObjectName(QStringLiteral("EV_FE_CalculationsTab_UI"));
    tab->resize(978, 601);
    // The selectors name the tab, the scroll area and its contents by object name, so just these
    // three turn white and the controls inside keep their own look.
    tab->setStyleSheet(QStringLiteral(
        "#EV_FE_CalculationsTab_UI, #scrollArea, #scrollAreaWidgetContents\n{\n\tbackground-color:#fff;\n}"));
    auto* verticalLayout = new QVBoxLayout(tab);
    verticalLayout->setSpacing(0);

    scrollArea = named(new QScrollArea(tab), "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area stretch the contents to its viewport. Without it the column would stay
    // at its own size and the expanding spacers would have no room to fill.
    scrollArea->setWidgetResizable(true);
    // Created without a parent; the scroll area takes ownership in setWidget near the end.
    scrollAreaWidgetContents = named(new QWidget(), "scrollAreaWidgetContents");
    QWidget* contents = scrollAreaWidgetContents;
    auto* column = new QVBoxLayout(contents);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    label_8 = newLabel(contents, "label_8");
    // The limit of 99.99 means that a rake of the whole pot cannot be entered. The arrows move by
    // half a percent, while finer values such as 4.75 can be typed.
    rakePercentage = newSpinBox(contents, "rakePercentage", 99.99);
    rakePercentage->setSingleStep(0.5);
    label_82 = newLabel(contents, "label_82");
    label_9 = newLabel(contents, "label_9", false, true);
    rakeCap = newSpinBox(contents, "rakeCap", 99.99);
    label_81 = newLabel(contents, "label_81");
    label_10 = newLabel(contents, "label_10");
    rakeInfoButton = named(new QPushButton(contents), "rakeInfoButton");
    rakeInfoButton->setFlat(true);
    rakeInfoButton->setIcon(QIcon(QStringLiteral(":/actionInfo.png")));
    handRakeWidget = newRow(contents, "handRakeWidget",
                            {label_8, rakePercentage, label_82, label_9, rakeCap, label_81, label_10, rakeInfoButton});
    column->addWidget(handRakeWidget);

    auto* line = named(new QFrame(contents), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    label_7 = newLabel(contents, "label_7", true);
    analyzePreflop = streetButton(contents, "analyzePreflop");
    // Checked from the start, so the exclusive group has a selected street before the user touches
    // it. With the later streets disabled below, it is also the one choice until they are enabled.
    analyzePreflop->setChecked(true);
    analyzeFlop = streetButton(contents, "analyzeFlop");
    analyzeTurn = streetButton(contents, "analyzeTurn");
    analyzeRiver = streetButton(contents, "analyzeRiver");
    for (QPushButton* later : {analyzeFlop, analyzeTurn, analyzeRiver})
        later->setEnabled(false);
    streetWidget = newRow(contents, "streetWidget", {label_7, analyzePreflop, analyzeFlop, analyzeTurn, analyzeRiver});
    column->addWidget(streetWidget);

    label_4 = newLabel(contents, "label_4", true);
    firstActionBy = named(new QComboBox(contents), "firstActionBy");
    // These entries do not go through translation, unlike the captions. The tab compares its first
    // actor with the literal Player1, so a translated or reworded name would no longer match.
    firstActionBy->addItems({QStringLiteral("Player1"), QStringLiteral("Player2")});
    TextRoom::fitWidth(*firstActionBy, 100, {QStringLiteral("Player1"), QStringLiteral("Player2")});
    label_3 = newLabel(contents, "label_3", true, true);
    selectedLine = named(new QComboBox(contents), "selectedLine");
    // Wide enough for every line's name (the flop's list holds them all) in the font of the day.
    QStringList lineNames;
    for (const std::string& name : offeredLineNames(Street::Flop))
        lineNames << QString::fromStdString(name);
    // The names are only measured here and the box itself stays empty; the tab fills it later.
    TextRoom::fitWidth(*selectedLine, 100, lineNames);
    // Adding a line and adding a variant use the same icon, as do the two delete buttons, so the
    // tooltips from retranslateUi tell them apart.
    addLineButton = fixedIconButton(contents, "addLineButton", ":/addVariant.png");
    deleteLineButton = fixedIconButton(contents, "deleteLineButton", ":/deleteVariant.png");
    label_5 = newLabel(contents, "label_5", true, true);
    selectedVariant = named(new QComboBox(contents), "selectedVariant");
    // Just a minimum, because variant names are typed by the user and cannot be measured in
    // advance as the line names are.
    selectedVariant->setMinimumWidth(variantBoxWidth);
    editVariantButton = fixedIconButton(contents, "editVariantButton", ":/editVariant.png");
    addVariantButton = fixedIconButton(contents, "addVariantButton", ":/addVariant.png");
    deleteVariantButton = fixedIconButton(contents, "deleteVariantButton", ":/deleteVariant.png");
    plotButton = named(new QPushButton(contents), "plotButton");
    plotButton->setIcon(QIcon(QStringLiteral(":/graph.png")));
    lineSelectionWidget =
        newRow(contents, "lineSelectionWidget",
               {label_4, firstActionBy, label_3, selectedLine, addLineButton, deleteLineButton, label_5,
                selectedVariant, editVariantButton, addVariantButton, deleteVariantButton, plotButton});
    column->addWidget(lineSelectionWidget);

    label_76 = newLabel(contents, "label_76", true);
    // A spin box cuts values set from code to its range too: 1200 would show as 999.99 here, yet
    // fits the stack fields, which go up to 9999.
    deadMoney = newSpinBox(contents, "deadMoney", 999.99);
    label_74 = newLabel(contents, "label_74");
    label_78 = newLabel(contents, "label_78", true, true);
    effectiveStackSizeOfPlayer1Left = newSpinBox(contents, "effectiveStackSizeOfPlayer1Left", 9999);
    label_75 = newLabel(contents, "label_75");
    label_79 = newLabel(contents, "label_79", true, true);
    effectiveStackSizeOfPlayer2Left = newSpinBox(contents, "effectiveStackSizeOfPlayer2Left", 9999);
    label_80 = newLabel(contents, "label_80");
    player1sLastInvestmentLabel = newLabel(contents, "player1sLastInvestmentLabel", true, true);
    player1sLastInvestment = newSpinBox(contents, "player1sLastInvestment", 999.99);
    player1sInvestmentBBLabel = newLabel(contents, "player1sInvestmentBBLabel");
    player2sLastInvestmentLabel = newLabel(contents, "player2sLastInvestmentLabel", true, true);
    player2sLastInvestment = newSpinBox(contents, "player2sLastInvestment", 999.99);
    player2sInvestmentBBLabel = newLabel(contents, "player2sInvestmentBBLabel");
    // The pot and stacks, then the last investments on a line of their own: together they are wider than the
    // window at larger fonts.
    sizesWidget = named(new QWidget(contents), "sizesWidget");
    auto* sizeLines = new QVBoxLayout(sizesWidget);
    sizeLines->setContentsMargins(0, 0, 0, 0);
    sizeLines->setSpacing(0);
    sizeLines->addWidget(newRow(sizesWidget, "stackSizesWidget",
                                {label_76, deadMoney, label_74, label_78, effectiveStackSizeOfPlayer1Left, label_75,
                                 label_79, effectiveStackSizeOfPlayer2Left, label_80}));
    // This row has no member of its own. updateInvestmentLabels reaches it as the parent of
    // player1sLastInvestmentLabel and hides it when neither investment shows, so that label must
    // stay a direct child of this row. Placed straight into sizesWidget, it would make the pot and
    // stack fields vanish as well.
    sizeLines->addWidget(newRow(sizesWidget, "investmentsWidget",
                                {player1sLastInvestmentLabel, player1sLastInvestment, player1sInvestmentBBLabel,
                                 player2sLastInvestmentLabel, player2sLastInvestment, player2sInvestmentBBLabel}));
    column->addWidget(sizesWidget);

    // Left empty here. With zero margins it takes no height of its own until action rows are put
    // into its layout.
    lineActionsWidget = named(new QWidget(contents), "lineActionsWidget");
    lineActionsLayout = named(new QVBoxLayout(lineActionsWidget), "lineActionsLayout");
    lineActionsLayout->setSpacing(6);
    lineActionsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lineActionsWidget);

    // Not made with newRow, so no height limit applies, and the labels are created under their
    // final parent at once.
    overallResultWidget = named(new QWidget(contents), "overallResultWidget");
    auto* results = new QHBoxLayout(overallResultWidget);
    label_2 = resultCaption(overallResultWidget, "label_2");
    FE_P1 = resultValue(overallResultWidget, "FE_P1",
                        "color: #000;\nborder: 1px solid  #808080;\nbackground-color: #fff;\n");
    label_6 = resultCaption(overallResultWidget, "label_6");
    FE_P2 =
        resultValue(overallResultWidget, "FE_P2", "color: #000;\nborder: 1px solid  #808080;\nbackground-color: #fff;");
    label_77 = resultCaption(overallResultWidget, "label_77");
    EV_P1 = resultValue(overallResultWidget, "EV_P1", "color: #000;\nborder: 1px solid  #808080;");
    label = resultCaption(overallResultWidget, "label");
    EV_P2 = resultValue(overallResultWidget, "EV_P2", "color: #000;\nborder: 1px solid  #808080;");
    // Each caption comes directly before its value: both fold equities first, then both EVs.
    for (QWidget* widget :
         {static_cast<QWidget*>(label_2), static_cast<QWidget*>(FE_P1), static_cast<QWidget*>(label_6),
          static_cast<QWidget*>(FE_P2), static_cast<QWidget*>(label_77), static_cast<QWidget*>(EV_P1),
          static_cast<QWidget*>(label), static_cast<QWidget*>(EV_P2)})
        results->addWidget(widget);
    results->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(overallResultWidget);
    // Takes up the spare height, so in a tall window the rows stay together at the top instead of
    // spreading out.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Comes after the contents have their layout, as QScrollArea requires for the widget to show
    // properly.
    scrollArea->setWidget(contents);
    verticalLayout->addWidget(scrollArea);

    // Each call puts the second widget directly behind the first, so the pairs must run from front
    // to back. To insert a field, split the pair around it into two: A to B becomes A to new, then
    // new to B.
    QWidget::setTabOrder(rakePercentage, rakeCap);
    QWidget::setTabOrder(rakeCap, rakeInfoButton);
    QWidget::setTabOrder(rakeInfoButton, analyzePreflop);
    QWidget::setTabOrder(analyzePreflop, analyzeFlop);
    QWidget::setTabOrder(analyzeFlop, analyzeTurn);
    QWidget::setTabOrder(analyzeTurn, analyzeRiver);
    QWidget::setTabOrder(analyzeRiver, firstActionBy);
    QWidget::setTabOrder(firstActionBy, selectedLine);
    QWidget::setTabOrder(selectedLine, selectedVariant);
    QWidget::setTabOrder(selectedVariant, editVariantButton);
    QWidget::setTabOrder(editVariantButton, addVariantButton);
    QWidget::setTabOrder(addVariantButton, deleteVariantButton);
    QWidget::setTabOrder(deleteVariantButton, plotButton);
    QWidget::setTabOrder(plotButton, deadMoney);
    QWidget::setTabOrder(deadMoney, effectiveStackSizeOfPlayer1Left);
    QWidget::setTabOrder(effectiveStackSizeOfPlayer1Left, effectiveStackSizeOfPlayer2Left);
    QWidget::setTabOrder(effectiveStackSizeOfPlayer2Left, player1sLastInvestment);
    QWidget::setTabOrder(player1sLastInvestment, player2sLastInvestment);

    // Last, because it uses nearly all the pointers set above and measures widgets by their texts.
    retranslateUi(tab);
}

// Can run again after a language change, but it also resets what the tab has written since: the
// four results go back to a dash and the investment labels to Post Size. updateOverallResults and
// updateInvestmentLabels have to follow in order to restore them.
void EV_FE_CalculationsTabForm::retranslateUi(QWidget* tab)
{
    // Translations are looked up by this context and the exact source text, so changing either
    // loses the existing translation. Where none is found, the source text itself is returned.
    const auto tr = [](const char* text) { return QCoreApplication::translate("EV_FE_CalculationsTab_UI", text); };
    tab->setWindowTitle(tr("Form"));
    label_8->setText(tr("Rake:"));
    label_82->setText(tr("%"));
    // The leading blanks set the cap apart from the percent sign before it, and they are part of
    // the translation key.
    label_9->setText(tr("      Rake Cap:"));
    label_81->setText(tr("BB"));
    label_7->setText(tr("Analyzed Street:"));
    analyzePreflop->setText(tr("Preflop"));
    analyzeFlop->setText(tr("Flop"));
    analyzeTurn->setText(tr("Turn"));
    analyzeRiver->setText(tr("River"));
    label_4->setText(tr("First Action By:"));
    label_3->setText(tr("Line:"));
    addLineButton->setToolTip(tr("Add Line"));
    deleteLineButton->setToolTip(tr("Delete Line"));
    label_5->setText(tr("Variant:"));
    editVariantButton->setToolTip(tr("Edit Variant Name"));
    addVariantButton->setToolTip(tr("Create New Variant"));
    deleteVariantButton->setToolTip(tr("Delete Variant"));
    plotButton->setText(tr("Plot"));
    // Measured after setText, since the width depends on the caption: 75, or more where a longer
    // translation or a larger font needs it.
    plotButton->setMaximumWidth(TextRoom::hintWidth(*plotButton, 75));
    label_76->setText(tr("Pot Before First Action:"));
    label_76->setMinimumWidth(TextRoom::hintWidth(*label_76, 136));
    deadMoney->setToolTip(tr("<html><head/><body><p>Deadmoney until action, involving blinds and all actions prior to "
                             "the action examined but not the size of the action itself</p></body></html>"));
    label_74->setText(tr("BB"));
    label_78->setText(tr("Stacksize P1:"));
    const QString stackTip =
        tr("<html><head/><body><p>Rest stack size of the player before &quot;First Action&quot;. Blind post sizes and "
           "sizes of actions before the &quot;First Action&quot; have to be excluded.</p></body></html>");
    effectiveStackSizeOfPlayer1Left->setToolTip(stackTip);
    label_75->setText(tr("BB"));
    label_79->setText(tr("Stacksize P2:"));
    effectiveStackSizeOfPlayer2Left->setToolTip(stackTip);
    label_80->setText(tr("BB"));
    // A starting text; updateInvestmentLabels replaces it with P1 and a suffix that fits the first
    // action.
    player1sLastInvestmentLabel->setText(tr("Post Size P1:"));
    player1sLastInvestment->setToolTip(tr("<html><head/><body><p>Size of the action prior to this action executed by "
                                          "the same player (e.g. bet size if 3-bet is analyzed)</p></body></html>"));
    player1sInvestmentBBLabel->setText(tr("BB"));
    player2sLastInvestmentLabel->setText(tr("Post Size P2:"));
    player2sLastInvestment->setToolTip(
        tr("<html><head/><body><p>Size of the action of the second player prior to "
           "the analyzed action (e.g. raise, when 3-bet is examined)</p></body></html>"));
    player2sInvestmentBBLabel->setText(tr("BB"));
    label_2->setText(tr("FE Player 1:&nbsp;&nbsp;&nbsp;"));
    label_6->setText(tr("FE Player 2:&nbsp;&nbsp;&nbsp;"));
    label_77->setText(tr("EV Player 1:&nbsp;&nbsp;&nbsp;"));
    label->setText(tr("EV Player 2:&nbsp;&nbsp;&nbsp;"));
    // 90 wide as designed, or as wide as the caption needs: its number tells the players apart.
    for (QLabel* caption : {label_2, label_6, label_77, label})
        caption->setFixedWidth(TextRoom::hintWidth(*caption, 90));
    // The dash stands for an unknown figure. updateOverallResults tests for the same text when it
    // chooses the tooltip.
    for (QLabel* value : {FE_P1, FE_P2, EV_P1, EV_P2})
        value->setText(QStringLiteral("-"));
}
