/*
 * Runs the equity training as a sequence of pages in one scroll area: start, item, results and
 * back to start. Each step removes the current page, builds the next one from the signal's
 * arguments and connects the signals that lead onward. The inputs of the last start are kept, so
 * that cancelling can rebuild the start page with them. Pages are deleted late because the signal
 * that triggers a change comes from the page being replaced.
 */
#include "tabs/training/EquityTrainingTab.h"

#include "tabs/training/EquityTrainingItem.h"
#include "tabs/training/EquityTrainingResults.h"
#include "tabs/training/EquityTrainingStart.h"

#include <QHBoxLayout>
#include <QScrollArea>

// The page area starts without a parent; setWidget below makes the scroll area its owner.
EquityTrainingTab::EquityTrainingTab(QWidget* parent) : QWidget(parent), pageArea(new QWidget)
{
    // Registration lets Qt store and copy these types when a signal carrying them is queued.
    qRegisterMetaType<EquityTrainingRandomness>("EquityTrainingRandomness");
    qRegisterMetaType<EquityTrainingItemResult>("EquityTrainingItemResult");
    qRegisterMetaType<EquityTrainingItemResults>("EquityTrainingItemResults");

    auto* tabLayout = new QHBoxLayout(this);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    tabLayout->addWidget(scrollArea);

    pageArea->setObjectName("LeMainWidget");
    pageArea->setStyleSheet("#LeMainWidget {background-color:#fff;}");
    // The layout attaches itself to the page area. clearPages and showPage use it unchecked, so it
    // must exist before either is called.
    new QHBoxLayout(pageArea);
    scrollArea->setWidget(pageArea);

    setWhatsThis(tr("Here, you can train your equity. One hand will be picked randomly from Hero's Range. Then, you "
                    "have to determine the equity against villain's range or both (if given) of villain's ranges "
                    "separately. The board can be constructed randomly for flop, turn and river or you can determine "
                    "some cards which will be on the board no matter what. That way, you can train different ranges "
                    "on whichever board type you wish."));
    setObjectName("EquityTrainingTab");
    setStyleSheet("QWidget#EquityTrainingTab, QScrollArea, scrollAreaWidgetContents "
                  "{background-color:#fff;background:#fff;}");
}

void EquityTrainingTab::ensureStartPage()
{
    if (!pageArea->findChild<QWidget*>())
        StartTraining();
}

void EquityTrainingTab::clearPages()
{
    QLayout* layout = pageArea->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* page = item->widget()) {
            // Out of sight at once; the page may still be running the slot that led here.
            page->hide();
            page->deleteLater();
        }
        // Deleting the layout item does not delete its widget, which is why the page is scheduled
        // separately.
        delete item;
    }
}

void EquityTrainingTab::showPage(QWidget* page)
{
    pageArea->layout()->addWidget(page);
    page->show();
}

void EquityTrainingTab::StartTraining()
{
    showStartPage();
}

EquityTrainingStart* EquityTrainingTab::showStartPage()
{
    clearPages();
    auto* page = new EquityTrainingStart(pageArea);
    // The pool is read when a page is made, so assigning threadPool later does not reach a page
    // that is already shown.
    page->setThreadPool(threadPool);
    showPage(page);
    connect(page, &EquityTrainingStart::trainingStarted, this, &EquityTrainingTab::onTrainingStarted);
    return page;
}

void EquityTrainingTab::onTrainingCanceled()
{
    showStartPage()->setInputs(started.hero, started.villain1, started.villain2, started.board, started.randomness);
}

void EquityTrainingTab::onTrainingStarted(Range::HandRange heroRange, Range::HandRange villainRange1,
                                          Range::HandRange villainRange2, const QString& board,
                                          const QString& deadCards, EquityTrainingRandomness randomness)
{
    // Saved before the pages change, as onTrainingCanceled has nothing else to restore from. In a
    // direct call the start page is still inside its emit, so the board reference stays valid
    // through the deferred deletion.
    started = {heroRange, villainRange1, villainRange2, board, randomness};
    clearPages();
    auto* page =
        new EquityTrainingItem(pageArea, heroRange, villainRange1, villainRange2, board, deadCards, randomness);
    page->setThreadPool(threadPool);
    showPage(page);
    connect(page, &EquityTrainingItem::trainingCanceled, this, &EquityTrainingTab::onTrainingCanceled);
    connect(page, &EquityTrainingItem::trainingFinished, this, &EquityTrainingTab::FinishTraining);
    // Comes last, when pool and connections are in place, so that whatever the page reports from
    // here on reaches the tab.
    page->ProceedToInputState();
}

void EquityTrainingTab::FinishTraining(const EquityTrainingItemResults& results)
{
    // This only schedules the old page for deletion, so results can still be read below even if
    // that page owns them.
    clearPages();
    auto* page = new EquityTrainingResults(pageArea, results);
    showPage(page);
    connect(page, &EquityTrainingResults::startNewTraining, this, &EquityTrainingTab::StartTraining);
}
