#pragma once

#include "tabs/training/model/EquityTrainingTypes.h"

#include <QString>

#include <functional>
#include <string>

namespace Range {
class HandRange;
}

// How one deal of the equity training is made: a hand of the hero's range and the board completed at random, tried
// again until neither the hand shares a card with the board nor a villain range loses all its combinations to them.
namespace TrainingDeal {

// The 52 cards, ranks 2 to A within each suit, suits d, h, s, c.
extern const char deckText[];
constexpr int attemptLimit = 1000;

// A random number below `bound` (the board completion asks for 0 to 51).
using CardDraw = std::function<quint32(quint32 bound)>;
// One four-character combination of the hero's range.
using HandDraw = std::function<std::string()>;

// Why no deal could be made: every attempt lost to that reason (a villain's once the hero's hand could be placed).
enum class Failure { None, HeroBlocked, Villain1Blocked, Villain2Blocked };

struct Deal
{
    Failure failure = Failure::None;
    QString hand;  // four characters
    QString board; // the given cards first, then the random ones in the order drawn
};

// 3, 4 or 5 cards for the flop, turn and river randomness; 0 (nothing to complete) otherwise.
int completedCardCount(EquityTrainingRandomness randomness);

// Appends drawn cards until the board holds `cardCount` cards; a drawn card already on the board is drawn again.
void completeBoard(QString& board, int cardCount, const CardDraw& drawCard);

// Whether some combination of the range holds none of the cards (two characters per card).
bool keepsCombination(const Range::HandRange& range, const std::string& cards);

// Up to attemptLimit attempts, each with a new hand and new random board cards. An empty villain range 2 means the
// training has none and is not tested.
Deal dealTrainingItem(const Range::HandRange& hero, const Range::HandRange& villain1, const Range::HandRange& villain2,
                      const QString& board, EquityTrainingRandomness randomness, const HandDraw& drawHand,
                      const CardDraw& drawCard);

// The warning's title and text for a failed deal.
QString failureMessage(Failure failure);

} // namespace TrainingDeal
