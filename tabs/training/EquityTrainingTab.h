#pragma once

#include "Range/HandRange.h"
#include "tabs/training/model/EquityTrainingTypes.h"

#include <QWidget>

class EquityTrainingStart;
class ThreadPool;

// The tab "Equity Training": a frame that shows one page at a time (start, item, results) and replaces it when the
// page reports that it is done. It holds no training data and never reads the main window's ranges or board.
class EquityTrainingTab : public QWidget
{
    Q_OBJECT

public:
    explicit EquityTrainingTab(QWidget* parent = nullptr);

    // Shows a start page when the tab shows no page yet, so a page survives switching tabs.
    void ensureStartPage();
    // Takes every page out of the page area and deletes it once control is back in the event loop.
    void clearPages();

public slots:
    void StartTraining();
    void onTrainingStarted(Range::HandRange heroRange, Range::HandRange villainRange1, Range::HandRange villainRange2,
                           const QString& board, const QString& deadCards, EquityTrainingRandomness randomness);
    void FinishTraining(const EquityTrainingItemResults& results);

private:
    void showPage(QWidget* page);
    EquityTrainingStart* showStartPage();
    // A cancelled training goes back to its start page as it was started.
    void onTrainingCanceled();

    QWidget* pageArea;
    // What the running training was started with.
    struct Inputs
    {
        Range::HandRange hero;
        Range::HandRange villain1;
        Range::HandRange villain2;
        QString board;
        EquityTrainingRandomness randomness = RandomNone;
    } started;

public:
    // The main window's pool, assigned directly after construction; handed to every page that calculates.
    ThreadPool* threadPool = nullptr;
};
