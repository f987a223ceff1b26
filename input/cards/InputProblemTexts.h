#pragma once
// The sentences with which a field names what it left out of typed text.

#include "input/cards/CardText.h"

#include "Range/text/RangeTextCorrection.h"

#include <QString>

#include <vector>

// How a range field names the range it must stay inside and the ranges beside it that hold what it refused.
struct RangeFieldNames
{
    QString parent;
    QString siblings;
};

// The names of a group of a player's range.
RangeFieldNames groupFieldNames();

// "Left out of the range:" and a line for each token with its reason.
QString droppedRangeTokensText(const std::vector<DroppedRangeToken>& dropped,
                               const RangeFieldNames& names = groupFieldNames());
// The same in short, for the field itself: the tokens of each reason and the reason ("AA, QQ: not in ...").
QString droppedRangeTokensNote(const std::vector<DroppedRangeToken>& dropped,
                               const RangeFieldNames& names = groupFieldNames());

// "Left out:" and a line for each part of card text with its reason; a taken card's holder is its place in the
// order flop, turn, river, dead cards.
QString refusedCardsText(const QVector<CardText::RefusedCard>& refused);
