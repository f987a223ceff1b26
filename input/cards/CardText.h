#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QFontMetrics;

// Card text: two characters per card, the value from "AKQJT98765432" and the suit from "dhsc", run together (AhKd7c).
namespace CardText {
// A part of a text that reading left out, and why.
struct RefusedCard
{
    enum class Reason {
        NoCard,   // no value and suit (an odd last character included)
        Repeated, // an earlier pair of the text is the same card
        Taken     // another group holds it
    };
    QString text; // as typed when it is no card, else normalised
    Reason reason;
    int holder = -1; // with Taken: the caller's number of the group that holds it
};

// The cards of a text, normalised (value upper case, suit lower case), in typed order. Pairs that are no card (an odd
// last character included), that repeat an earlier pair of the text, or that `taken` claims are dropped.
QStringList readCards(const QString& text, const std::function<bool(const QString& card)>& taken = {});

// The same, naming every part it drops in `refused`; holderOf gives the number of the group that holds a card, or -1.
QStringList readCards(const QString& text, const std::function<int(const QString& card)>& holderOf,
                      QVector<RefusedCard>& refused);

// Whether `cards` holds `card`, compared two characters at a time.
bool containsCard(const QString& cards, const QString& card);

// The widest text of `cards` cards in `metrics`: the widest card, repeated.
QString widestCards(const QFontMetrics& metrics, int cards);
} // namespace CardText
