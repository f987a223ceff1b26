/*
 * Turns the parts a field left out into one multi-line explanation: a header, a line for each
 * named part with its reason, and a closing count when there are more parts than lines. Both
 * public functions work the same way and share withHeader and the limit namedAtMost. For nothing
 * left out they return a null string, which InputProblemMark::show takes as the order to clear the
 * mark.
 */
#include "input/InputProblemTexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// A pasted text may hold thousands of bad tokens; a tooltip names the first few.
constexpr int namedAtMost = 8;

QString tr(const char* text)
{
    return QCoreApplication::translate("InputProblem", text);
}

// `total` counts all the parts, `lines` just the named ones: 11 parts with 8 lines end in "... and
// 3 more."
QString withHeader(const QString& header, const QStringList& lines, int total)
{
    QString text = header;
    for (const QString& line : lines)
        text += QLatin1Char('\n') + line;
    if (total > lines.size())
        text += QLatin1Char('\n') + tr("... and %1 more.").arg(total - lines.size());
    return text;
}

} // namespace

QString droppedRangeTokensText(const std::vector<DroppedRangeToken>& dropped)
{
    if (dropped.empty())
        return QString();
    QStringList lines;
    for (const DroppedRangeToken& token : dropped) {
        if (lines.size() == namedAtMost)
            break;
        const QString typed = QString::fromStdString(token.token);
        switch (token.reason) {
        case DroppedRangeToken::Reason::NotCards:
            lines << tr("\"%1\" holds a character that is no card value or suit.").arg(typed);
            break;
        case DroppedRangeToken::Reason::BrokenSpan:
            lines << tr("\"%1\" is no span: its two ends do not form a run.").arg(typed);
            break;
        case DroppedRangeToken::Reason::NoHandForm:
            lines << tr("\"%1\" is no hand class, span or combination.").arg(typed);
            break;
        }
    }
    return withHeader(tr("Left out of the range:"), lines, int(dropped.size()));
}

QString refusedCardsText(const QVector<CardText::RefusedCard>& refused)
{
    if (refused.isEmpty())
        return QString();
    // Indexed by the card's holder, from 0 for the flop to 3 for the dead cards.
    const QString holders[] = {tr("%1 is on the flop already."), tr("%1 is the turn card already."),
                               tr("%1 is the river card already."), tr("%1 is among the dead cards already.")};
    QStringList lines;
    for (const CardText::RefusedCard& card : refused) {
        if (lines.size() == namedAtMost)
            break;
        switch (card.reason) {
        case CardText::RefusedCard::Reason::NoCard:
            lines << tr("\"%1\" is no card.").arg(card.text);
            break;
        case CardText::RefusedCard::Reason::Repeated:
            lines << tr("%1 is typed twice.").arg(card.text);
            break;
        case CardText::RefusedCard::Reason::Taken:
            // A holder outside 0 to 3 gets the general sentence; both forms take the card's text
            // as %1.
            lines << (card.holder >= 0 && card.holder < 4 ? holders[card.holder] : tr("%1 is taken already."))
                         .arg(card.text);
            break;
        }
    }
    return withHeader(tr("Left out:"), lines, refused.size());
}
