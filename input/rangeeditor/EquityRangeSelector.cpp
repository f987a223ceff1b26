/*
 * Runs a win evaluation by hand in the thread pool and turns its result into card masks.
 * startCalculation() keeps the bounds, the board and the opposing range in members, because the
 * slot needs them again when the pool reports the result. The handle ties the two halves together:
 * it stands for the current request, and a result that comes with another handle is dropped. A
 * pool has to be set before a request can start.
 */
#include "input/rangeeditor/EquityRangeSelector.h"

#include "calculation/ThreadPool.h"

#include "Range/EquitySelection.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeText.h"

#include <exception>

namespace {

// The board's cards and those every combination of the opposing range holds. Board text the library could not read
// has produced no records; it blocks nothing here.
BoardType blockedCardsOf(const std::string& board, const Range::HandRange* otherRange)
{
    try {
        return cardTextToMask(board, otherRange);
    } catch (const std::exception&) {
        // With empty board text the mask still takes in what the opposing range contributes.
        return cardTextToMask("", otherRange);
    }
}

} // namespace

EquityRangeSelector::EquityRangeSelector() = default;

EquityRangeSelector::~EquityRangeSelector() = default;

void EquityRangeSelector::setThreadPool(ThreadPool* pool)
{
    // Leaves the old pool before joining another, so that its results no longer reach this object;
    // a null pool only disconnects.
    if (threadPool && threadPool != pool)
        disconnect(threadPool, nullptr, this, nullptr);
    threadPool = pool;
    if (threadPool)
        connect(threadPool, &ThreadPool::WinEvaluationByHandFinished, this,
                &EquityRangeSelector::WinEvaluationByHandFinished, Qt::UniqueConnection);
}

void EquityRangeSelector::startCalculation(const std::string& range1Text, const Range::HandRange* otherRange,
                                           const std::string& boardText, const std::string& deadText, float minEquity,
                                           float maxEquity, float lowerShare, float upperShare)
{
    this->minEquity = minEquity;
    this->maxEquity = maxEquity;
    this->lowerShare = lowerShare;
    this->upperShare = upperShare;
    this->otherRange = otherRange;
    this->boardText = boardText;
    if (handle.isRunning())
        handle.terminate();
    if (!threadPool)
        return;
    // The member must hold the new handle before the start, since the slot compares each result's
    // handle with it.
    handle = threadPool->createWinEvaluationByHandHandle();
    const std::string range2Text = otherRange ? HandRangeStringReader(otherRange).ToString() : std::string();
    handle.start(range1Text, range2Text, boardText, deadText);
}

void EquityRangeSelector::terminate()
{
    handle.terminate();
}

bool EquityRangeSelector::isRunning() const
{
    return handle.isRunning();
}

void EquityRangeSelector::WinEvaluationByHandFinished(const ThreadHandle& handle,
                                                      const WinEvaluationsByHand& winEvaluationsByHand)
{
    if (!(handle == this->handle))
        return;
    // The four floats go in by position, so a swapped pair would still compile but select other
    // hands.
    const std::vector<WinEvaluationByHand> kept =
        EquitySelection::selectByEquity(winEvaluationsByHand, {minEquity, maxEquity, lowerShare, upperShare});
    std::vector<BoardType> cards;
    EquitySelection::appendHandMasksOfRecords(kept, blockedCardsOf(boardText, otherRange), cards);
    emit calculationFinished(cards);
}
