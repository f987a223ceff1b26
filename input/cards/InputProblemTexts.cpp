/*
 * Turns the lists of refused range tokens and cards into translated sentences. The two long forms
 * build one line for each entry, stop at a fixed number of lines and let withHeader add the
 * heading and the count of the rest. The short note instead gathers the tokens under each reason
 * on a single line and names them all. An empty list gives an empty string in each form, so a
 * caller can test the result for emptiness.
 */
#include "input/cards/InputProblemTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// A pasted text may hold thousands of bad tokens; a tooltip names the first few.
constexpr int namedAtMost = 8;

// Free functions have no QObject::tr, so this supplies one shared translation context; changing
// its name detaches existing translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("InputProblem", text);
}

// `total` counts all entries and `lines` only the named ones: 10 entries with 8 lines end in "...
// and 2 more."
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

RangeFieldNames groupFieldNames()
{
    return {tr("the full range"), tr("another group")};
}

QString droppedRangeTokensText(const std::vector<DroppedRangeToken>& dropped, const RangeFieldNames& names)
{
    if (dropped.empty())
        return QString();
    QStringList lines;
    for (const DroppedRangeToken& token : dropped) {
        // Each case below adds one line, so the line count is also the number of tokens handled so
        // far.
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
        case DroppedRangeToken::Reason::OutsideParent:
            // Both values go into one arg() call, which fills the places in a single pass. With
            // chained calls, a "%2" inside the typed text would be replaced too.
            lines << tr("\"%1\": what %2 does not hold.").arg(typed, names.parent);
            break;
        case DroppedRangeToken::Reason::HeldBySibling:
            lines << tr("\"%1\": what %2 holds already.").arg(typed, names.siblings);
            break;
        case DroppedRangeToken::Reason::BlockedCards:
            lines << tr("\"%1\" is kept but counts nothing: each of its combinations holds a board or dead card.")
                         .arg(typed);
            break;
        }
    }
    return withHeader(tr("Left out of the range:"), lines, int(dropped.size()));
}

QString droppedRangeTokensNote(const std::vector<DroppedRangeToken>& dropped, const RangeFieldNames& names)
{
    using Reason = DroppedRangeToken::Reason;
    // The reasons in the order the note names them; unreadable text of any kind is one reason here.
    const std::pair<std::vector<Reason>, QString> groups[] = {
        {{Reason::NotCards, Reason::BrokenSpan, Reason::NoHandForm}, tr("not range text")},
        {{Reason::OutsideParent}, tr("not in %1").arg(names.parent)},
        {{Reason::HeldBySibling}, tr("held by %1").arg(names.siblings)},
        {{Reason::BlockedCards}, tr("board or dead cards only")}};
    QStringList parts;
    // Each group scans the whole list, so tokens keep their typed order within a reason whatever
    // lies between them. AA and QQ outside the parent with an unreadable "xx" between them give
    // "xx: not range text; AA, QQ: not in the full range".
    for (const auto& [reasons, reasonText] : groups) {
        QStringList tokens;
        for (const DroppedRangeToken& token : dropped)
            if (std::find(reasons.begin(), reasons.end(), token.reason) != reasons.end())
                tokens << QString::fromStdString(token.token);
        if (!tokens.isEmpty())
            parts << tokens.join(QStringLiteral(", ")) + QStringLiteral(": ") + reasonText;
    }
    return parts.join(QStringLiteral("; "));
}

QString refusedCardsText(const QVector<CardText::RefusedCard>& refused)
{
    if (refused.isEmpty())
        return QString();
    // The position is the holder number: 0 flop, 1 turn, 2 river, 3 dead cards. A new holder needs
    // its sentence here and a higher bound in the check below.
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
            // The bound check comes before the indexing; a holder such as -1 or 4 gets the general
            // sentence.
            lines << (card.holder >= 0 && card.holder < 4 ? holders[card.holder] : tr("%1 is taken already."))
                         .arg(card.text);
            break;
        }
    }
    return withHeader(tr("Left out:"), lines, refused.size());
}
