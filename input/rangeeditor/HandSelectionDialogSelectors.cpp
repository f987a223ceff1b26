// The two selectors (hand strength, equity) and how their result combines with the current range or group.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "handstrength/widgets/HandStrengthSelectorTab.h"
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/model/SelectorMode.h"

#include "Range/text/RangeTextReader.h"

#include <QComboBox>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

// The hands a selector may choose from. If the edited range lies inside another range, these are
// that parent's hands; with no node, or under a folder, it is the full range.
Range::HandRange HandSelectionDialog::selectorSource() const
{
    const Range::TreeNode* parent = editedNode ? editedNode->GetParent() : nullptr;
    if (parent && parent->IsRange())
        return static_cast<const Range::TreeRangeNode*>(parent)->GetRange();
    return Range::HandRange::CreateFull();
}

void HandSelectionDialog::onSelect()
{
    // The strength tab answers at once, so its result is applied right here. The equity tab works
    // on after this method returns and reports through equitySelectorCalculationFinished.
    if (selectorTabs->currentWidget() == handStrengthSelectorTab) {
        std::vector<BoardType> candidates = selectorSource().GetCombos();
        // Hands holding a board card or one the opponent surely holds are no candidates.
        const BoardType dead = deadMask;
        // One shared bit is enough to drop a hand: with dead cards 0110, hand 0011 goes because
        // the AND gives 0010, while hand 1001 stays.
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(), [dead](BoardType hand) { return (hand & dead) != 0; }),
            candidates.end());
        applySelectorResult(handStrengthSelectorTab->selectHandsByStrength(std::move(candidates), boardMask));
        return;
    }
    // The same button starts and cancels: a press during a running calculation only stops it and
    // does not start another.
    if (equityRangeSelectorTab->isRunning()) {
        equityRangeSelectorTab->cancelCalculation();
        stopLoadingAnimation();
        return;
    }
    if (!otherRange)
        return;
    // The text makes way for the animation, whose frames are shown as the button's icon.
    selectorButton->setText(QString());
    connect(
        loadingMovie, &QMovie::frameChanged, this,
        [this] { selectorButton->setIcon(QIcon(loadingMovie->currentPixmap())); }, Qt::UniqueConnection);
    loadingMovie->start();
    // Kept in a variable because the reader takes the range by address.
    Range::HandRange source = selectorSource();
    equityRangeSelectorTab->startCalculation(HandRangeStringReader(&source).ToString(), boardText, std::string());
    // A start the tab refused (an upper bound below its lower bound) leaves nothing running.
    if (!equityRangeSelectorTab->isRunning())
        stopLoadingAnimation();
}

void HandSelectionDialog::stopLoadingAnimation()
{
    loadingMovie->stop();
    // Drops the frame connection by signal and receiver, as the lambda connected in onSelect
    // cannot be named here. This comes before the icon is cleared, so that no later frame can put
    // one back.
    disconnect(loadingMovie, &QMovie::frameChanged, this, nullptr);
    selectorButton->setText(tr("Select"));
    selectorButton->setIcon(QIcon());
}

void HandSelectionDialog::equitySelectorCalculationFinished(std::vector<BoardType> cards)
{
    stopLoadingAnimation();
    applySelectorResult(cards);
}

void HandSelectionDialog::selectorTabChanged()
{
    // Without a current tab the button is disabled.
    selectorButton->setEnabled(selectorTabs->currentWidget() && selectorTabs->currentWidget()->isEnabled());
}

void HandSelectionDialog::applySelectorResult(const std::vector<BoardType>& cards)
{
    // currentRange is what the user sees, the whole range or the selected group, so the result
    // changes only that. The undo step is recorded last, when the range already holds the new
    // hands.
    applySelectorMode(*currentRange, cards, selectorMode->currentData().value<SelectorMode>());
    refreshViews();
    onChangedForMemento();
}
