/*
 * Makes the random deals of a training by drawing and rejecting. Cards are handled as text, two
 * characters each, and randomness comes in through the two draw functions, so a caller with fixed
 * draws gets repeatable deals. Each attempt draws a hand, completes a copy of the given board and
 * tests both against the villain ranges.
 */
#include "tabs/training/model/TrainingDeal.h"

#include "Range/CardOrder.h"
#include "Range/HandRange.h"
#include "Range/HandRangeElementConversion.h"

namespace TrainingDeal {

// Card n occupies characters 2n and 2n + 1: 12 is Ad and 13 is 2h.
const char deckText[] = "2d3d4d5d6d7d8d9dTdJdQdKdAd2h3h4h5h6h7h8h9hThJhQhKhAh"
                        "2s3s4s5s6s7s8s9sTsJsQsKsAs2c3c4c5c6c7c8c9cTcJcQcKcAc";
static_assert(sizeof(deckText) == 105, "52 cards of two characters");

int completedCardCount(EquityTrainingRandomness randomness)
{
    switch (randomness) {
    case RandomPartialFlop:
        return 3;
    case RandomTurn:
        return 4;
    case RandomRiver:
        return 5;
    default:
        return 0;
    }
}

void completeBoard(QString& board, int cardCount, const CardDraw& drawCard)
{
    // With "AhKd" and a count of 3, the length 4 is below 6, so one new card is added. A board
    // that is already long enough stays unchanged. The loop relies on drawCard eventually giving a
    // card not yet on the board.
    while (board.size() < 2 * cardCount) {
        const QString card = QString::fromLatin1(deckText + 2 * drawCard(52), 2);
        bool onBoard = false;
        for (int i = 0; i + 1 < board.size(); i += 2)
            onBoard = onBoard || board.midRef(i, 2) == card;
        if (!onBoard)
            board += card;
    }
}

bool keepsCombination(const Range::HandRange& range, const std::string& cards)
{
    const std::vector<BoardType> masks = cardTextToMasks(cards);
    // One element with a free combination is enough; an empty range gives false.
    for (const Range::Element& element : range.GetElements())
        if (element.CountUnblockedCombos(masks) > 0)
            return true;
    return false;
}

Deal dealTrainingItem(const Range::HandRange& hero, const Range::HandRange& villain1, const Range::HandRange& villain2,
                      const QString& board, EquityTrainingRandomness randomness, const HandDraw& drawHand,
                      const CardDraw& drawCard)
{
    Deal deal;
    // Stands until an attempt gets past the hero check. A later villain failure overwrites it, and
    // further hero collisions do not reset it, so the last villain reason is reported when the
    // attempts run out.
    deal.failure = Failure::HeroBlocked;
    // An empty range has no hand to draw.
    if (hero.IsEmpty())
        return deal;
    const int cardCount = completedCardCount(randomness);
    for (int attempt = 0; attempt < attemptLimit; ++attempt) {
        const std::string hand = drawHand();
        // Each attempt starts from the given board again, so random cards of a rejected attempt do
        // not pile up.
        QString completed = board;
        completeBoard(completed, cardCount, drawCard);
        const std::string boardText = completed.toStdString();
        if (haveCommonCard(hand, boardText))
            continue;
        // A villain range without a combination beside hand and board has no equity to compare with.
        const std::string used = hand + boardText;
        if (!keepsCombination(villain1, used)) {
            deal.failure = Failure::Villain1Blocked;
            continue;
        }
        if (!villain2.IsEmpty() && !keepsCombination(villain2, used)) {
            deal.failure = Failure::Villain2Blocked;
            continue;
        }
        deal.failure = Failure::None;
        deal.hand = QString::fromStdString(hand);
        deal.board = completed;
        return deal;
    }
    return deal;
}

QString failureMessage(Failure failure)
{
    // No default case, so the return below covers values outside the enumerators.
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::HeroBlocked:
        return QStringLiteral("Hero's Range only contains board cards.");
    case Failure::Villain1Blocked:
        return QStringLiteral("Villain's Range1 only contains blocked cards.");
    case Failure::Villain2Blocked:
        return QStringLiteral("Villain's Range2 only contains blocked cards.");
    }
    return {};
}

} // namespace TrainingDeal
