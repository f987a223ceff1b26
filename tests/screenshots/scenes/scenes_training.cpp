/*
 * Shows the training as its empty form filled in, as an item waiting for answers, as the same item
 * solved, and as the closing results. The range texts below are shared by these scenes, typed into
 * fields, parsed into ranges or quoted in results. Both item scenes start from dealtItem, and the
 * solved one goes on by pressing the solve button and waiting. The results scene runs no training:
 * it passes made-up results to the tab.
 */
#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "Range/text/RangeText.h"
#include "calculation/ThreadPool.h"
#include "input/lines/HandRangeLine.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/training/EquityTrainingItem.h"
#include "tabs/training/EquityTrainingResults.h"
#include "tabs/training/EquityTrainingTab.h"
#include "tabs/training/EquityTrainingStart.h"

#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

namespace {

// An opener's strong hands against a caller's pairs and suited hands, and a tight three-bettor.
const std::string heroRange = "AA,KK,QQ,JJ,TT,AKs,AQs,AJs,KQs,AKo,AQo";
// Shares no hand with heroRange, while threeBetRange overlaps both: A5s is here too, and QQ+, AKs
// and AKo are among the hero's hands.
const std::string callerRange = "99,88,77,66,55,ATs,A5s,KTs,QJs,JTs,T9s,98s,AJo,KQo";
const std::string threeBetRange = "QQ+,AKs,AKo,A5s";

// The manipulator writes through the pointer into the local range and is gone before the range is
// returned by value.
Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    return range;
}

// `line` must be the object name of a HandRangeLine below `page`; findChild gives null for another
// name, and the result is used at once.
void typeRange(QWidget* page, const char* line, const std::string& text)
{
    auto* field = page->findChild<HandRangeLine*>(line);
    field->setText(QString::fromStdString(text));
    field->validateRange();
}

EquityTrainingItem* dealtItem()
{
    auto* page = new EquityTrainingItem(nullptr, rangeOf(heroRange), rangeOf(callerRange), rangeOf(threeBetRange),
                                        "Kh9s", "", RandomTurn);
    // The pool is a child of the page and goes with it.
    page->setThreadPool(new ThreadPool(page));
    sizeAsTabPage(*page);
    page->ProceedToInputState();
    page->findChild<QDoubleSpinBox*>("equity1Spin")->setValue(62.5);
    page->findChild<QDoubleSpinBox*>("equity2Spin")->setValue(41);
    return page;
}

} // namespace

VQ_SCENE(training_start)
{
    auto* page = new EquityTrainingStart(nullptr);
    typeRange(page, "heroRange", heroRange);
    typeRange(page, "villainRange1", callerRange);
    typeRange(page, "villainRange2", threeBetRange);
    page->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards("Kh9s4c", "");
    page->findChild<QRadioButton*>("randomRiver")->setChecked(true);
    sizeAsTabPage(*page);
    return page;
}

VQ_SCENE(training_item_input)
{
    return dealtItem();
}

VQ_SCENE(training_item_result)
{
    EquityTrainingItem* page = dealtItem();
    page->findChild<QPushButton*>("solveButton")->click();
    auto* continueButton = page->findChild<QPushButton*>("continueButton");
    QDeadlineTimer deadline(60000);
    // qWait keeps the event loop running between the checks, so queued signals and the button's
    // update can arrive; a plain sleep would block them. After 60 seconds the page is returned as
    // it stands.
    while (!continueButton->isEnabled() && !deadline.hasExpired())
        QTest::qWait(10);
    return page;
}

VQ_SCENE(training_results)
{
    EquityTrainingItemResults results;
    // Each pair is absDiff1 and absDiff2 of one result: the first gives 3.5 and 8.
    const float differences[][2] = {{3.5f, 8}, {12.25f, 1.5f}, {0.75f, 22}, {6, 4.25f}, {9.5f, 15}};
    for (const auto& pair : differences) {
        EquityTrainingItemResult result;
        result.heroHandText = "AhKd";
        result.villainRangeText1 = QString::fromStdString(callerRange);
        result.villainRangeText2 = QString::fromStdString(threeBetRange);
        result.absDiff1 = pair[0];
        result.absDiff2 = pair[1];
        results.push_back(result);
    }
    // In the tab's own page, which scrolls where the tab is lower than the results.
    auto* tab = new EquityTrainingTab;
    tab->FinishTraining(results);
    sizeAsTabPage(*tab);
    return tab;
}
