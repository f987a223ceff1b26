/*
 * Joins the masks of board, dead cards and opposing range into one list, in that order and without
 * removing duplicates.
 */
#include "input/model/CardsOutOfPlay.h"

#include "Range/HandRangeElementConversion.h"

#include <exception>

std::vector<BoardType> cardsOutOfPlay(const std::string& board, const std::string& deadCards,
                                      const Range::HandRange* otherRange)
{
    std::vector<BoardType> masks;
    for (const std::string* cards : {&board, &deadCards}) {
        // Tried separately, so that an unreadable board text does not cost the dead cards.
        try {
            const std::vector<BoardType> known = cardTextToMasks(*cards);
            masks.insert(masks.end(), known.begin(), known.end());
        } catch (const std::exception&) {
        }
    }
    if (otherRange) {
        const std::vector<BoardType> heldByTheOpponent = cardTextToMasks(std::string(), otherRange);
        masks.insert(masks.end(), heldByTheOpponent.begin(), heldByTheOpponent.end());
    }
    return masks;
}
