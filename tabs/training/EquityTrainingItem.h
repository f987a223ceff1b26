#pragma once

#include "Range/HandRange.h"
#include "calculation/ThreadHandle.h"
#include "tabs/training/EquityTrainingItemForm.h"
#include "tabs/training/model/EquityTrainingTypes.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QDoubleSpinBox;
class QMovie;
class QSlider;
class ThreadPool;

// The page on which one training is played, deal after deal: a hand of the hero's range on a board completed at
// random, the hero's equity against each villain range calculated in the background while the user guesses, then
// the correct equities and the differences, one record per solved deal.
class EquityTrainingItem : public QWidget
{
    Q_OBJECT

public:
    // `deadCards` is accepted and not used: the training has none.
    EquityTrainingItem(QWidget* parent, const Range::HandRange& heroRange, const Range::HandRange& villainRange1,
                       const Range::HandRange& villainRange2, const QString& board, const QString& deadCards,
                       EquityTrainingRandomness randomness);
    // Stops the deal's requests that still run: nobody would take their results.
    ~EquityTrainingItem() override;

    // Borrowed; every request goes through it.
    void setThreadPool(ThreadPool* pool);

signals:
    void trainingCanceled();
    void trainingFinished(const EquityTrainingItemResults& results);

public slots:
    // Makes the next deal and starts its calculations at once.
    void ProceedToInputState();

private slots:
    void proceedToResultState();
    void spinValue1Changed(double value);
    void sliderValue1Changed(int value);
    void correctSpinValue1Changed(double value);
    void spinValue2Changed(double value);
    void sliderValue2Changed(int value);
    void correctSpinValue2Changed(double value);
    void onCancel(bool ask);
    void onCancel();
    void onFinish();
    void deselectSpin();
    void calculationFinished(const ThreadHandle& handle, const LongedEvaluation& evaluation);

private:
    void connectForm();
    void showResults();
    bool hasSecondVillain() const;
    EquityCalculationHandle startRequest(const QString& hand, const HandRangeLine* villainRange);
    void terminateRequests();

    static void spinToSlider(QDoubleSpinBox* spin, QSlider* slider, double value);
    static void sliderToSpin(QSlider* slider, QDoubleSpinBox* spin, int value);
    static void setEquityColor(QWidget* widget, float equity);

    TrainingEquityItem ui;
    QPointer<ThreadPool> threadPool;
    QPixmap cardSheet;
    Range::HandRange heroHandRange;
    Range::HandRange villainHandRange1;
    Range::HandRange villainHandRange2;
    EquityTrainingItemResults results;
    EquityTrainingRandomness randomness;
    QString board;
    EquityCalculationHandle equityHandle1;
    EquityCalculationHandle equityHandle2;
    int pendingCalculations = 0;
    bool waitingForResults = false;
    QMovie* loadingMovie = nullptr;
};
