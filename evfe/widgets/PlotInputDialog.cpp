#include "evfe/widgets/PlotInputDialog.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("PlotInputDialog", text);
}

QLabel* boldLabel(QWidget* parent, const char* name, const QRect& geometry, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(tr(text), parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(buddy);
    return label;
}

QListWidget* choiceList(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QDoubleSpinBox* spinBox(QWidget* parent, const char* name, const QRect& geometry, double maximum)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaximum(maximum);
    return box;
}

void fill(QListWidget* list, const QStringList& texts)
{
    list->addItems(texts);
    list->setCurrentRow(0);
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
    if (!showHelp)
        setFixedHeight(heightWithoutHelp);
}

void PlotInputDialog::setupUi()
{
    setObjectName("PlotInputDialog");
    setFixedSize(436, 526);
    setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    setStyleSheet("#PlotInputDialog\n{\n\tbackground-color:#fff;\n}");
    setWindowTitle(tr("Plot Graph for Variables"));

    // The captions are as wide as the lists they name, so that wider fonts do not clip them.
    xaxisVariableList = choiceList(this, "xaxisVariableList", {10, 30, 201, 171});
    yaxisVariableList = choiceList(this, "yaxisVariableList", {220, 30, 201, 171});
    variantList = choiceList(this, "variantList", {10, 230, 201, 171});
    iterateFromBox = spinBox(this, "iterateFrom", {320, 260, 81, 22}, 500);
    iterateToBox = spinBox(this, "iterateTo", {320, 292, 81, 22}, 500);
    // Kept out of sight: every plot steps by one.
    stepSizeBox = spinBox(this, "stepSize", {750, 318, 81, 22}, 100);
    stepSizeBox->setSingleStep(0.25);
    stepSizeBox->setValue(1);
    stepSizeBox->setEnabled(false);

    boldLabel(this, "label", {10, 10, 201, 16}, "Iterate over (&X-axis):", xaxisVariableList);
    boldLabel(this, "label_2", {220, 10, 201, 16}, "Calculate (&Y-axis):", yaxisVariableList);
    boldLabel(this, "label_3", {10, 210, 201, 16}, "Show &Variants:", variantList);
    boldLabel(this, "label_4", {220, 264, 96, 20}, "Iterate &from:", iterateFromBox);
    boldLabel(this, "label_5", {220, 293, 96, 20}, "Iterate &to:", iterateToBox);
    auto* stepLabel = new QLabel(tr("Step &Size:"), this);
    stepLabel->setObjectName("label_6");
    stepLabel->setGeometry(750, 320, 48, 13);
    stepLabel->setBuddy(stepSizeBox);
    stepLabel->setEnabled(false);

    okButton = new QPushButton(tr("&OK"), this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(250, 380, 81, 23);
    okButton->setEnabled(false);
    auto* cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(340, 380, 81, 23);

    auto* explanationWidget = new QWidget(this);
    explanationWidget->setObjectName("explanationWidget");
    explanationWidget->setGeometry(10, 400, 421, 121);
    auto* explanation = new QLabel(
        tr("You can plot a graph with a dependent variable (e.g. EV of Player 1) and an independent variable (e.g. "
           "bet size of Player 1). The resulting graph shows the evolution of the dependent variable over the course "
           "of the independent variable. You can plot a graph for multiple variants simulatenously. Also, the graph "
           "reacts to all changes made to the variants."),
        explanationWidget);
    explanation->setObjectName("label_7");
    explanation->setGeometry(0, 10, 411, 111);
    explanation->setAlignment(Qt::AlignTop | Qt::AlignJustify);
    explanation->setWordWrap(true);
    auto* hideButton = new QPushButton(tr("Hide Help"), explanationWidget);
    hideButton->setObjectName("hideExplanationButton");
    hideButton->setGeometry(343, 98, 71, 23);
    hideButton->setFlat(true);
    QFont underlined = hideButton->font();
    underlined.setUnderline(true);
    hideButton->setFont(underlined);
    hideButton->setStyleSheet("text-align:center;color:#00f;");

    setTabOrder(xaxisVariableList, yaxisVariableList);
    setTabOrder(yaxisVariableList, variantList);
    setTabOrder(variantList, iterateFromBox);
    setTabOrder(iterateFromBox, iterateToBox);
    setTabOrder(iterateToBox, stepSizeBox);
    setTabOrder(stepSizeBox, okButton);
    setTabOrder(okButton, cancelButton);

    connect(xaxisVariableList, &QListWidget::currentRowChanged, this, &PlotInputDialog::checkIfBothSelected);
    connect(yaxisVariableList, &QListWidget::currentRowChanged, this, &PlotInputDialog::checkIfBothSelected);
    connect(hideButton, &QPushButton::clicked, this, &PlotInputDialog::onHideHelpButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PlotInputDialog::setXAxisVariables(const QStringList& texts)
{
    fill(xaxisVariableList, texts);
}

void PlotInputDialog::setYAxisVariables(const QStringList& texts)
{
    fill(yaxisVariableList, texts);
}

void PlotInputDialog::setVariants(const QStringList& texts)
{
    fill(variantList, texts);
}

void PlotInputDialog::setIterateTo(float value)
{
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
    okButton->setEnabled(xaxisVariableList->currentRow() >= 0 && yaxisVariableList->currentRow() >= 0);
}

void PlotInputDialog::onHideHelpButton()
{
    showHelp = false;
    setFixedHeight(heightWithoutHelp);
}
