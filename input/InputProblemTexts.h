#pragma once
// The sentences with which a field names what it left out of typed text.

#include "input/cards/CardText.h"

#include "Range/RangeTextCorrection.h"

#include <QString>

#include <vector>

// "Left out of the range:" and a line for each token with its reason.
QString droppedRangeTokensText(const std::vector<DroppedRangeToken>& dropped);

// "Left out:" and a line for each part of card text with its reason; a taken card's holder is its place in the
// order flop, turn, river, dead cards.
QString refusedCardsText(const QVector<CardText::RefusedCard>& refused);
