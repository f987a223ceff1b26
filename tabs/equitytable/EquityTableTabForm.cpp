/*
 * Creates the tab's widgets and layouts and stores plain pointers to them in the form; parents and
 * layouts own the objects. The work comes in two steps: setupUi builds the tree with empty texts,
 * then calls retranslateUi, which fills in the texts and derives the widths that depend on them.
 * The page's least height comes last, as leastPageHeight reads size hints that are right only once
 * the texts are set. Both later methods use the pointers without a check, so setupUi has to run
 * first.
 */
#include "tabs/equitytable/EquityTableTabForm.h"

#include "common/Formatting.h"
#include "foundation/layout/ColumnRoom.h"
#include "foundation/layout/RowWhereItFits.h"
#include "foundation/layout/WholeContentScrollArea.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/CardText.h"
#include "tabs/equitytable/EquityMatrixTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sets the weight alone, so a widget given this font still takes its family and size from its
// parent. On Qt 5's scale, 75 is bold.
QFont boldFont()
{
    QFont font;
    font.setWeight(75);
    return font;
}

// A bound in percent, from the spin box's default minimum of 0 up to 100, with the default two
// decimals.
QDoubleSpinBox* boundSpinBox(QWidget* parent, const char* name, double value)
{
    auto* spinBox = new QDoubleSpinBox(parent);
    spinBox->setObjectName(QString::fromLatin1(name));
    // Has to come before the value: the default maximum is 99.99, and an upper bound of 100 would
    // be cut down to it.
    spinBox->setMaximum(100);
    spinBox->setValue(value);
    return spinBox;
}

// The label stays empty here; retranslateUi or the tab gives it its text.
QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// "from ... to ..." or a caption beside its value: the layouts of the left column below the matrix.
QHBoxLayout* row(const char* name, std::initializer_list<std::pair<QWidget*, int>> widgets)
{
    // Has no parent yet: the caller's addLayout puts it into the column, which then owns it.
    auto* layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    // The list's order is the order from left to right, and each number is the widget's share of
    // the row's width.
    for (const auto& [widget, stretch] : widgets)
        layout->addWidget(widget, stretch);
    return layout;
}

// The designed maximum widths suit a compact dialog font; with a wider one the widget still shows its whole text.
void keepWholeText(QWidget* widget, int designedMaximum)
{
    // The hint is measured from the current text, so this has to follow setText. With a designed
    // maximum of 92, a hint of 110 gives 110 and a hint of 80 leaves 92.
    widget->setMaximumWidth(std::max(designedMaximum, widget->sizeHint().width()));
}

} // namespace

// Expects a tab without a layout, as a widget takes just one. Children are created before they are
// laid out, and the steps at the end (scroll area, tab order, texts, least height) each rely on
// the ones before.
void EquityTableTabForm::setupUi(QWidget* tab)
{
    // The style sheet's first selector goes by this name. A name set earlier is kept.
    if (tab->objectName().isEmpty())
        tab->setObjectName(QStringLiteral("EquityTableTab"));
    tab->resize(1233, 655);
    // The selectors limit the white background to the page itself. QScrollArea as a type also
    // matches classes derived from it, so the area created below is covered, while a QTableWidget,
    // which is not a QScrollArea, is left out.
    tab->setStyleSheet(
        QStringLiteral("#EquityTableTab, QScrollArea, #scrollAreaWidgetContents\n{\n\tbackground-color:#fff;\n}"));

    verticalLayout = new QVBoxLayout(tab);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // Created without a parent, as the scroll area it belongs in is constructed further down, when
    // the contents are complete.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 1233, 655));
    verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    // Top row: the player choice, the check box and the loading labels.
    widget_4 = new QWidget(scrollAreaWidgetContents);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    horizontalLayout = new QHBoxLayout(widget_4);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    widget_6 = new QWidget(widget_4);
    widget_6->setObjectName(QStringLiteral("widget_6"));
    // The same 385 pixels as the left column's designed width, so that the check box starts
    // roughly above the table's column.
    widget_6->setMinimumWidth(385);
    horizontalLayout_8 = new QHBoxLayout(widget_6);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(6);
    horizontalLayout_8->setContentsMargins(9, 0, 0, 0);
    label_3 = newLabel(widget_6, "label_3");
    label_3->setFont(boldFont());
    label_3->setMaximumWidth(92);
    selectedPlayer = new QComboBox(widget_6);
    // Two empty entries hold the places: retranslateUi names them by index, and setItemText does
    // nothing for an index that does not exist.
    selectedPlayer->addItem(QString());
    selectedPlayer->addItem(QString());
    selectedPlayer->setObjectName(QStringLiteral("selectedPlayer"));
    selectedPlayer->setMinimumWidth(100);
    selectedPlayer->setMaximumWidth(122);
    horizontalLayout_8->addWidget(label_3, 1);
    horizontalLayout_8->addWidget(selectedPlayer, 1);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Index 2 is the spacer, which addItem takes without a stretch. It gets the room left once the
    // label and the drop-down reach their maximum widths.
    horizontalLayout_8->setStretch(2, 1);

    showCombinationsFlag = new QCheckBox(widget_4);
    showCombinationsFlag->setObjectName(QStringLiteral("showCombinationsFlag"));
    showCombinationsFlag->setMaximumWidth(202);
    loadingLeftLabel = newLabel(widget_4, "loadingLeftLabel");
    // Text set here is read as HTML, so a literal < or & in it needs escaping. Right alignment
    // puts it next to loadingRightLabel.
    loadingLeftLabel->setTextFormat(Qt::RichText);
    loadingLeftLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    loadingRightLabel = newLabel(widget_4, "loadingRightLabel");
    horizontalLayout->addWidget(widget_6, 0);
    horizontalLayout->addWidget(showCombinationsFlag, 1);
    horizontalLayout->addWidget(loadingLeftLabel, 1);
    horizontalLayout->addWidget(loadingRightLabel, 1);
    TextRoom::fitFixedHeight(*widget_4, 32);
    verticalLayout_3->addWidget(widget_4);

    widget_3 = new QWidget(scrollAreaWidgetContents);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    horizontalLayout_2 = new QHBoxLayout(widget_3);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    // Left column: the matrix, the bounds and the resulting counts.
    widget = new QWidget(widget_3);
    widget->setObjectName(QStringLiteral("widget"));
    // A first value: it is raised once the matrix exists and set again in retranslateUi, when the
    // texts are known.
    widget->setMaximumWidth(385);
    verticalLayout_4 = new QVBoxLayout(widget);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    // Its title level with the table's, and no room lost above and below the matrix: on a screen scaled to 175 % the
    // tab is barely higher than the matrix.
    const QMargins columnMargins = verticalLayout_4->contentsMargins();
    verticalLayout_4->setContentsMargins(columnMargins.left(), 0, columnMargins.right(), 0);
    label = newLabel(widget, "label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    label->setFont(boldFont());
    verticalLayout_4->addWidget(label);
    equityMatrixTable = new EquityMatrixTable(widget);
    equityMatrixTable->setObjectName(QStringLiteral("equityMatrixTable"));
    // The matrix grows with its font: the column with it.
    widget->setMaximumWidth(std::max(385, equityMatrixTable->minimumWidth() + 20));
    verticalLayout_4->addWidget(equityMatrixTable);

    label_4 = newLabel(widget, "label_4");
    label_4->setWordWrap(true); // the spin boxes keep their share of the narrow column
    equityLowerBound = boundSpinBox(widget, "equityLowerBound", 0);
    label_5 = newLabel(widget, "label_5");
    label_5->setAlignment(Qt::AlignCenter);
    equityUpperBound = boundSpinBox(widget, "equityUpperBound", 100);
    // Should a translation put a mnemonic into the caption, its shortcut moves the focus to this
    // box.
    label_4->setBuddy(equityLowerBound);
    horizontalLayout_4 =
        row("horizontalLayout_4", {{label_4, 8}, {equityLowerBound, 4}, {label_5, 1}, {equityUpperBound, 4}});
    verticalLayout_4->addLayout(horizontalLayout_4);

    label_6 = newLabel(widget, "label_6");
    label_6->setWordWrap(true);
    percentileLowerBound = boundSpinBox(widget, "percentileLowerBound", 0);
    label_7 = newLabel(widget, "label_7");
    label_7->setAlignment(Qt::AlignCenter);
    percentileUpperBound = boundSpinBox(widget, "percentileUpperBound", 100);
    label_6->setBuddy(percentileLowerBound);
    horizontalLayout_5 =
        row("horizontalLayout_5", {{label_6, 8}, {percentileLowerBound, 4}, {label_7, 1}, {percentileUpperBound, 4}});
    verticalLayout_4->addLayout(horizontalLayout_5);

    label_8 = newLabel(widget, "label_8");
    resultingCombinations = newLabel(widget, "resultingCombinations");
    resultingCombinations->setMinimumHeight(20);
    resultingCombinations->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The shares match the rows above: 8 for the caption and 9 for the value, against 8 and 4 + 1
    // + 4 there, so the values start roughly below the lower bounds.
    horizontalLayout_6 = row("horizontalLayout_6", {{label_8, 8}, {resultingCombinations, 9}});
    verticalLayout_4->addLayout(horizontalLayout_6);

    label_9 = newLabel(widget, "label_9");
    resultingRangePercentage = newLabel(widget, "resultingRangePercentage");
    resultingRangePercentage->setMinimumHeight(20);
    resultingRangePercentage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    horizontalLayout_7 = row("horizontalLayout_7", {{label_9, 8}, {resultingRangePercentage, 9}});
    verticalLayout_4->addLayout(horizontalLayout_7);
    // Takes the spare height, so the matrix and the rows below it stay together at the top.
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2->addWidget(widget);

    // Right column: the table and its two buttons.
    widget_2 = new QWidget(widget_3);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    verticalLayout_2 = new QVBoxLayout(widget_2);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    label_2 = newLabel(widget_2, "label_2");
    label_2->setFont(boldFont());
    verticalLayout_2->addWidget(label_2);

    specificEquityHandsTable = new QTableWidget(widget_2);
    specificEquityHandsTable->setObjectName(QStringLiteral("specificEquityHandsTable"));
    // The number 7 also governs the header titles and the column widths in retranslateUi; a new
    // column has to be added in all three places.
    specificEquityHandsTable->setColumnCount(7);
    // retranslateUi writes through horizontalHeaderItem, which returns null for a column without
    // an item, so each column gets one here.
    for (int column = 0; column < 7; ++column)
        specificEquityHandsTable->setHorizontalHeaderItem(column, new QTableWidgetItem());
    specificEquityHandsTable->setStyleSheet(QString());
    specificEquityHandsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    specificEquityHandsTable->setAlternatingRowColors(true);
    specificEquityHandsTable->setShowGrid(true);
    // While sorting is on, setting an item in the sort column can move its row at once. Code that
    // fills the table row by row has to switch sorting off until it is done.
    specificEquityHandsTable->setSortingEnabled(true);
    // Best equity first until the user sorts otherwise; the header would otherwise point past its last column.
    specificEquityHandsTable->sortByColumn(4, Qt::DescendingOrder);
    specificEquityHandsTable->horizontalHeader()->setStretchLastSection(true);
    specificEquityHandsTable->verticalHeader()->setVisible(false);
    specificEquityHandsTable->verticalHeader()->setDefaultSectionSize(20);
    verticalLayout_2->addWidget(specificEquityHandsTable, 1);

    widget_5 = new QWidget(widget_2);
    widget_5->setObjectName(QStringLiteral("widget_5"));
    horizontalLayout_3 = new QHBoxLayout(widget_5);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    copyRangeToClipboardButton = new QPushButton(widget_5);
    copyRangeToClipboardButton->setObjectName(QStringLiteral("copyRangeToClipboardButton"));
    copyRangeToClipboardButton->setIcon(QIcon(QStringLiteral(":/copy.png")));
    exportToCSVButton = new QPushButton(widget_5);
    exportToCSVButton->setObjectName(QStringLiteral("exportToCSVButton"));
    exportToCSVButton->setIcon(QIcon(QStringLiteral(":/actionSave.png")));
    exportToCSVButton->setIconSize(QSize(15, 15));
    horizontalLayout_3->addWidget(copyRangeToClipboardButton, 2);
    horizontalLayout_3->addWidget(exportToCSVButton, 2);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The spacer at index 2 takes 5 of 9 shares and each button 2, which keeps the buttons to the
    // left.
    horizontalLayout_3->setStretch(2, 5);
    verticalLayout_2->addWidget(widget_5);
    horizontalLayout_2->addWidget(widget_2);

    verticalLayout_3->addWidget(widget_3);
    // On a narrow page the table goes below the matrix rather than the page scrolling sideways, and the page asks for
    // some of the matrix's rows: on a low screen the main window's content scrolls to them.
    auto* area = new WholeContentScrollArea(scrollAreaWidgetContents, tab);
    // The member has the base type; the local pointer keeps the derived one, which
    // askLeastHeightOnly needs at the end.
    scrollArea = area;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    verticalLayout->addWidget(scrollArea);
    // Needs the viewport, so it can run only after the scroll area exists; both columns are in the
    // row by now.
    rowWhereItFits(*horizontalLayout_2, *scrollArea->viewport());

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back. Qt also wants both widgets in the same window, hence after the contents went
    // into the scroll area.
    QWidget::setTabOrder(scrollArea, showCombinationsFlag);
    QWidget::setTabOrder(showCombinationsFlag, equityLowerBound);
    QWidget::setTabOrder(equityLowerBound, equityUpperBound);
    QWidget::setTabOrder(equityUpperBound, percentileLowerBound);
    QWidget::setTabOrder(percentileLowerBound, percentileUpperBound);
    QWidget::setTabOrder(percentileUpperBound, specificEquityHandsTable);

    retranslateUi(tab);
    area->askLeastHeightOnly(leastPageHeight());
}

// Adds up the heights from the page's top edge down to the sixth row of the matrix. The row layout
// that holds the two columns has no margins, so it adds nothing.
int EquityTableTabForm::leastPageHeight() const
{
    constexpr int matrixRows = 6;
    // spacing() is -1 where the style decides the gap for each pair of controls; that counts as 0
    // instead of shortening the sum.
    const auto spacing = [](const QLayout* layout) { return std::max(0, layout->spacing()); };
    const QMargins outer = verticalLayout_3->contentsMargins();
    const QMargins column = verticalLayout_4->contentsMargins();
    // The matrix's share is multiplied before it is divided: a minimum height of 365 gives 6 * 365
    // / 13 = 168 pixels.
    return outer.top() + widget_4->minimumSizeHint().expandedTo(widget_4->minimumSize()).height() +
           spacing(verticalLayout_3) + column.top() + label->sizeHint().height() + spacing(verticalLayout_4) +
           matrixRows * equityMatrixTable->minimumHeight() / 13;
}

// Can run again after a change of language: the widths are worked out afresh from the new texts.
// It also puts the two result labels back to "0" and "0%", so the tab has to fill in its counts
// again afterwards.
void EquityTableTabForm::retranslateUi(QWidget* tab)
{
    // The form is no QObject and has no tr of its own, so the context is named here. A text
    // without a translation comes back unchanged.
    const auto tr = [](const char* text) { return QCoreApplication::translate("EquityTableTab", text); };
    tab->setWindowTitle(tr("Form"));
    label_3->setText(tr("Selected Player:"));
    // Renaming the entries in place keeps the selected index.
    selectedPlayer->setItemText(0, tr("Player1"));
    selectedPlayer->setItemText(1, tr("Player2"));
    showCombinationsFlag->setText(tr("Show Singular Combinations"));
    label->setText(tr("Equity Matrix"));
    label_4->setText(tr("Only Hands with Equity from"));
    equityLowerBound->setSuffix(tr("%"));
    label_5->setText(tr("to"));
    equityUpperBound->setSuffix(tr("%"));
    label_6->setText(tr("Only Best"));
    percentileLowerBound->setSuffix(tr("%"));
    label_7->setText(tr("to"));
    percentileUpperBound->setSuffix(tr("%"));
    label_8->setText(tr("Resulting Combinations:"));
    resultingCombinations->setText(tr("0"));
    label_9->setText(tr("Resulting Range %:"));
    resultingRangePercentage->setText(tr("0%"));
    label_2->setText(tr("Equities of Specific Hands"));
    const char* headers[] = {"Hand", "Wins", "Splits", "Losses", "Equity", "Combinations", "% of Range"};
    for (int column = 0; column < 7; ++column)
        specificEquityHandsTable->horizontalHeaderItem(column)->setText(tr(headers[column]));
    // Each column as wide as its title and its widest value: a combination (of the widest card in the table's font), a
    // whole share, a class's combinations.
    const QString combination = CardText::widestCards(specificEquityHandsTable->fontMetrics(), 2);
    const QString whole = toPercentString(1.0f);
    // One text per column, in the order of the headers. "12" stands for the largest class: an
    // offsuit one has 4 * 3 = 12 combinations, a pair 6 and a suited class 4.
    keepColumnRoom(*specificEquityHandsTable, {combination, whole, whole, whole, whole, QStringLiteral("12"), whole});
    copyRangeToClipboardButton->setText(tr("Copy Range to Clipboard"));
    exportToCSVButton->setText(tr("E&xport Table To CSV"));
    keepWholeText(label_3, 92);
    // The drop-down shows the player's whole name, however wide the font.
    TextRoom::fitWidth(*selectedPlayer, 100, {selectedPlayer->itemText(0), selectedPlayer->itemText(1)});
    // The maximum follows a minimum that has grown past it: a minimum of 140 gives 140, one of 100
    // leaves 122.
    selectedPlayer->setMaximumWidth(std::max(122, selectedPlayer->minimumWidth()));
    keepWholeText(showCombinationsFlag, 202);
    // The left column's bound boxes show their widest value whole, however wide their font.
    for (QDoubleSpinBox* bound : {equityLowerBound, equityUpperBound, percentileLowerBound, percentileUpperBound})
        bound->setMinimumWidth(TextRoom::hintWidth(*bound, 0));
    // Comes after the bound boxes are widened, as the column's least width includes them along
    // with the matrix and the margins.
    widget->setMaximumWidth(std::max(385, widget->minimumSizeHint().width()));
    // The table's column is as wide as its title and its buttons, a narrow tab scrolling to them.
    TextRoom::fitMinimumWidth(*widget_2, 200);
}
