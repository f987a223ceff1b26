/*
 * Shows the statistics of a finished training and lets the user shift the boundaries by which the
 * guesses are sorted. The constructor builds the widgets, sets the captions, connects the signals
 * and then fills in the numbers, in that order, because the captions step writes zeros into the
 * number labels. TrainingStatistics does the calculating; the page keeps its own copy of the
 * results and passes it on again whenever a boundary changes. The restart button leads to a
 * signal, and what follows is left to the receiver.
 */
#include "tabs/training/EquityTrainingResults.h"

#include "common/Formatting.h"
#include "tabs/training/model/TrainingStatistics.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The least width of the last row's caption, used when the label is built and again as the lower
// limit each time its text changes.
constexpr int lessDifferenceWidth = 249;

// Inside the body the local variable hides the function of the same name, so the function cannot
// be called from there.
QLabel* label(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QLabel* boldLabel(const char* name, QWidget* parent)
{
    QLabel* value = label(name, parent);
    QFont font = value->font();
    font.setBold(true);
    font.setWeight(75);
    value->setFont(font);
    return value;
}

// Appends one left-aligned row: the spacer at its end takes the spare width. The widgets already
// have the group box as parent, and `rows` takes ownership of the new layout.
QHBoxLayout* addRow(QVBoxLayout* rows, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addLayout(row);
    return row;
}
} // namespace

EquityTrainingResults::EquityTrainingResults(QWidget* parent, const EquityTrainingItemResults& results)
    : QWidget(parent), results(results)
{
    setupUi();
    retranslateUi();
    // Connected after setupUi, so the start values set there do not trigger an update. qOverload
    // picks the signal's double version where the spin box also has one with a text. The index is
    // signed because the loop ends at -1, which an unsigned one could not reach.
    for (int i = 2; i >= 0; --i)
        connect(boundaryRows[std::size_t(i)].boundary, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &EquityTrainingResults::updateGuessDistribution);
    connect(restartTrainingButton, &QPushButton::clicked, this, &EquityTrainingResults::onStartNewTraining);

    const TrainingStatistics::Summary summary = TrainingStatistics::summarize(results);
    trainingItems->setText(QString::number(summary.items));
    trainingGuesses->setText(QString::number(summary.guesses));
    // Despite the label's name, its caption in retranslateUi speaks of the absolute difference.
    averageRelativeDifference->setText(toPercentString(summary.averageDifference));
    // No boundary has changed yet, so the first distribution has to be requested directly.
    updateGuessDistribution();
}

void EquityTrainingResults::setupUi()
{
    setObjectName("TrainingEquityResults");
    resize(593, 300);
    setStyleSheet("#TrainingEquityResults\n{\n\tbackground-color:#fff;\n}\n");
    auto* pageLayout = new QVBoxLayout(this);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName("groupBox");
    auto* rows = new QVBoxLayout(groupBox);
    trainingItemsLabel = label("label_10", groupBox);
    trainingItems = boldLabel("trainingItems", groupBox);
    addRow(rows, {trainingItemsLabel, trainingItems});
    trainingGuessesLabel = label("label_8", groupBox);
    trainingGuesses = boldLabel("trainingGuesses", groupBox);
    addRow(rows, {trainingGuessesLabel, trainingGuesses});
    averageLabel = label("label", groupBox);
    averageRelativeDifference = boldLabel("averageRelativeDifference", groupBox);
    addRow(rows, {averageLabel, averageRelativeDifference});
    for (QLabel* title : {trainingItemsLabel, trainingGuessesLabel, averageLabel})
        title->setMinimumHeight(20);

    // One entry per row, largest boundary first: 20, 10 and 5 percent. The loop below is bounded
    // by boundaryRows, so both need the same number of entries.
    const struct
    {
        const char* prefix;
        const char* boundary;
        const char* suffix;
        const char* guesses;
        double value;
    } forms[] = {{"label_2", "boundary1", "label_3", "boundary1Guesses", 20},
                 {"label_4", "boundary2", "label_5", "boundary2Guesses", 10},
                 {"label_6", "boundary3", "label_7", "boundary3Guesses", 5}};
    for (std::size_t i = 0; i < boundaryRows.size(); ++i) {
        BoundaryRow& row = boundaryRows[i];
        row.prefix = label(forms[i].prefix, groupBox);
        row.prefix->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        row.boundary = new QDoubleSpinBox(groupBox);
        row.boundary->setObjectName(forms[i].boundary);
        row.boundary->setRange(0, 100);
        row.boundary->setDecimals(2);
        row.boundary->setSingleStep(1);
        row.boundary->setSuffix("%");
        row.boundary->setValue(forms[i].value);
        row.suffix = label(forms[i].suffix, groupBox);
        row.guesses = boldLabel(forms[i].guesses, groupBox);
        addRow(rows, {row.prefix, row.boundary, row.suffix, row.guesses});
    }
    lessDifference = label("lessDifference", groupBox);
    lessDifference->setMinimumSize(lessDifferenceWidth, 20);
    lessDifference->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    boundary4Guesses = boldLabel("boundary4Guesses", groupBox);
    addRow(rows, {lessDifference, boundary4Guesses});
    pageLayout->addWidget(groupBox);

    auto* buttons = new QWidget(this);
    buttons->setObjectName("widgetButtons");
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Both labels go in first; the button is then inserted at index 1, between them. They have a
    // fixed width of 55, so the button gets the rest and stays centred.
    for (const char* name : {"equityLabel_2", "equityLabel_3"}) {
        QLabel* spacer = label(name, buttons);
        spacer->setFixedWidth(55);
        spacer->setMaximumHeight(23);
        buttonRow->addWidget(spacer);
    }
    restartTrainingButton = new QPushButton(buttons);
    restartTrainingButton->setObjectName("restartTrainingButton");
    buttonRow->insertWidget(1, restartTrainingButton, 2);
    pageLayout->addWidget(buttons);
    pageLayout->addItem(new QSpacerItem(20, 105, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Writes 0 into the number labels too, so it has to run before the numbers are filled in; calling
// it later would clear them.
void EquityTrainingResults::retranslateUi()
{
    auto text = [](const char* source) { return QCoreApplication::translate("TrainingEquityResults", source); };
    setWindowTitle(text("Form"));
    groupBox->setTitle(text("Results"));
    trainingItemsLabel->setText(text("Training Items:"));
    trainingItems->setText(text("0"));
    trainingGuessesLabel->setText(text("Training Guesses:"));
    trainingGuesses->setText(text("0"));
    averageLabel->setText(text("Average Absolute Difference:"));
    averageRelativeDifference->setText(text("0%"));
    for (BoundaryRow& row : boundaryRows) {
        // Prefix, spin box and suffix read as one sentence: "Guesses with > 20.00% absolute
        // difference:".
        row.prefix->setText(text("Guesses with >"));
        row.suffix->setText(text("absolute difference:"));
        row.guesses->setText(text("0"));
    }
    // Stands until updateGuessDistribution replaces it with a text that names the boundary, which
    // the constructor brings about at once.
    lessDifference->setText(text("Guesses with less absolute difference:"));
    boundary4Guesses->setText(text("0"));
    restartTrainingButton->setText(text("&Start New Training"));
}

// `fraction` is a share of 1, so 0.15 stands for 15 percent. It is not checked against `count`;
// the caller has to pass two values that belong together.
void EquityTrainingResults::setGuessCountText(QLabel* label, unsigned count, float fraction)
{
    QString text;
    QTextStream stream(&text);
    stream << count << " (" << toPercentString(fraction) << " of all guesses)";
    stream.flush();
    label->setText(text);
}

// Drops the checked flag that comes with clicked and passes the event on; the page itself keeps
// showing the old results.
void EquityTrainingResults::onStartNewTraining()
{
    emit startNewTraining();
}

// Reads all three boundaries and recounts from the stored results, whichever spin box changed, so
// the rows always belong to the same set of boundaries.
void EquityTrainingResults::updateGuessDistribution()
{
    const std::array<double, 3> boundaries = {boundaryRows[0].boundary->value(), boundaryRows[1].boundary->value(),
                                              boundaryRows[2].boundary->value()};
    const TrainingStatistics::Distribution distribution = TrainingStatistics::distribute(results, boundaries);
    // Nothing forces the rows to stay in descending order, so the caption takes the smallest
    // boundary from the distribution and not from the last row. The spin boxes count in percent
    // while toPercentString is given fractions, hence the division: 5 becomes 0.05.
    lessDifference->setText("Guesses with <= " + toPercentString(float(distribution.smallestBoundary / 100)) +
                            " absolute difference:");
    // Its least width holds the caption's usual text; a longer boundary or a wider font widens it.
    lessDifference->setMinimumWidth(std::max(lessDifferenceWidth, lessDifference->sizeHint().width()));
    for (std::size_t i = 0; i < boundaryRows.size(); ++i)
        setGuessCountText(boundaryRows[i].guesses, distribution.above[i], distribution.fraction(distribution.above[i]));
    // The last row has no spin box of its own; it counts the guesses that do not exceed the
    // smallest boundary.
    setGuessCountText(boundary4Guesses, distribution.atMostSmallest,
                      distribution.fraction(distribution.atMostSmallest));
}
