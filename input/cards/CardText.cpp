#include "input/cards/CardText.h"

namespace CardText {
QStringList readCards(const QString& text, const std::function<bool(const QString& card)>& taken)
{
    static const QString values = "AKQJT98765432";
    static const QString suits = "dhsc";
    QStringList cards;
    QStringList seen;
    for (int i = 0; i + 1 < text.size(); i += 2) {
        const QString pair = QString(text[i].toUpper()) + text[i + 1].toLower();
        const bool repeated = seen.contains(pair);
        seen.append(pair);
        if (!values.contains(pair[0]) || !suits.contains(pair[1]) || repeated)
            continue;
        if (taken && taken(pair))
            continue;
        cards.append(pair);
    }
    return cards;
}

bool containsCard(const QString& cards, const QString& card)
{
    for (int i = 0; i + 1 < cards.size(); i += 2)
        if (cards.midRef(i, 2) == card)
            return true;
    return false;
}
} // namespace CardText
