/*
 * Reads run-together card text two characters at a time and sorts each pair into accepted or
 * refused. Both readCards overloads share one loop: the yes/no form wraps its predicate as a
 * holder lookup and throws the refusals away. The other two functions test for a card in such text
 * and measure its widest form.
 */
#include "input/cards/CardText.h"

#include <QFontMetrics>

namespace CardText {
QStringList readCards(const QString& text, const std::function<bool(const QString& card)>& taken)
{
    QVector<RefusedCard> refused;
    if (!taken)
        return readCards(text, std::function<int(const QString&)>(), refused);
    // A claimed card becomes holder 0, an arbitrary number from 0 up, since the list that records
    // it is dropped.
    return readCards(
        text, [&taken](const QString& card) { return taken(card) ? 0 : -1; }, refused);
}

QStringList readCards(const QString& text, const std::function<int(const QString& card)>& holderOf,
                      QVector<RefusedCard>& refused)
{
    static const QString values = "AKQJT98765432";
    static const QString suits = "dhsc";
    QStringList cards;
    QStringList seen;
    for (int i = 0; i + 1 < text.size(); i += 2) {
        const QString pair = QString(text[i].toUpper()) + text[i + 1].toLower();
        const bool repeated = seen.contains(pair);
        // Recorded before any check, so with Ah held elsewhere "AhAh" gives Taken, then Repeated.
        // A bad pair typed twice is NoCard both times, because that check comes first.
        seen.append(pair);
        if (!values.contains(pair[0]) || !suits.contains(pair[1])) {
            refused.append({text.mid(i, 2), RefusedCard::Reason::NoCard});
            continue;
        }
        if (repeated) {
            refused.append({pair, RefusedCard::Reason::Repeated});
            continue;
        }
        const int holder = holderOf ? holderOf(pair) : -1;
        if (holder >= 0) {
            refused.append({pair, RefusedCard::Reason::Taken, holder});
            continue;
        }
        cards.append(pair);
    }
    if (text.size() % 2 != 0)
        refused.append({text.right(1), RefusedCard::Reason::NoCard});
    return cards;
}

bool containsCard(const QString& cards, const QString& card)
{
    // Steps by two, so "AhKd" holds "Kd" but not "hK".
    for (int i = 0; i + 1 < cards.size(); i += 2)
        if (cards.midRef(i, 2) == card)
            return true;
    return false;
}

QString widestCards(const QFontMetrics& metrics, int cards)
{
    QString widest;
    for (QChar rank : QStringLiteral("AKQJT98765432"))
        for (QChar suit : QStringLiteral("cdhs")) {
            const QString card = QString(rank) + suit;
            if (metrics.horizontalAdvance(card) > metrics.horizontalAdvance(widest))
                widest = card;
        }
    return widest.repeated(cards);
}
} // namespace CardText
