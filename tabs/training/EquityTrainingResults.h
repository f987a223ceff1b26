#pragma once

#include "tabs/training/model/EquityTrainingTypes.h"

#include <QWidget>

#include <array>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The last page of a training: how many deals and guesses there were, the average distance of the guesses from
// the correct equities, and how many guesses missed by more than each of three boundaries the user can change.
class EquityTrainingResults : public QWidget
{
    Q_OBJECT

public:
    EquityTrainingResults(QWidget* parent, const EquityTrainingItemResults& results);

    // "3 (15.00 % of all guesses)".
    static void setGuessCountText(QLabel* label, unsigned count, float fraction);

signals:
    void startNewTraining();

private slots:
    void onStartNewTraining();
    void updateGuessDistribution();

private:
    void setupUi();
    void retranslateUi();

    EquityTrainingItemResults results;

    QGroupBox* groupBox = nullptr;
    QLabel* trainingItemsLabel = nullptr;
    QLabel* trainingItems = nullptr;
    QLabel* trainingGuessesLabel = nullptr;
    QLabel* trainingGuesses = nullptr;
    QLabel* averageLabel = nullptr;
    QLabel* averageRelativeDifference = nullptr;
    struct BoundaryRow
    {
        QLabel* prefix = nullptr;
        QDoubleSpinBox* boundary = nullptr;
        QLabel* suffix = nullptr;
        QLabel* guesses = nullptr;
    };
    std::array<BoundaryRow, 3> boundaryRows;
    QLabel* lessDifference = nullptr;
    QLabel* boundary4Guesses = nullptr;
    QPushButton* restartTrainingButton = nullptr;
};
