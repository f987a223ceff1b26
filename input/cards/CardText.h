#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Card text: two characters per card, the value from "AKQJT98765432" and the suit from "dhsc", run together (AhKd7c).
namespace CardText {
// The cards of a text, normalised (value upper case, suit lower case), in typed order. Pairs that are no card (an odd
// last character included), that repeat an earlier pair of the text, or that `taken` claims are dropped.
QStringList readCards(const QString& text, const std::function<bool(const QString& card)>& taken = {});

// Whether `cards` holds `card`, compared two characters at a time.
bool containsCard(const QString& cards, const QString& card);
} // namespace CardText
