/*
 * Fills a card list from text and reads it back as text. setCardsFromText lets readCardsFromText
 * sort the text into kept and refused cards and appends an item per kept card. The check for taken
 * cards asks the sibling lists for their present text, so no separate record of used cards has to
 * be kept in step.
 */
#include "input/cards/CardRange.h"

#include "input/cards/Card.h"
#include "input/cards/CardText.h"

#include <QMouseEvent>

CardRange::CardRange(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

CardRange::~CardRange() = default;

QVector<CardText::RefusedCard> CardRange::setCardsFromText(QString text)
{
    QVector<CardText::RefusedCard> refused;
    for (const QString& card : readCardsFromText(text, refused)) {
        Card* item = Card::createFromText(cardSheet, card);
        item->setTextAlignment(Qt::AlignHCenter);
        addItem(item);
    }
    return refused;
}

QStringList CardRange::readCardsFromText(const QString& text, QVector<CardText::RefusedCard>& refused) const
{
    // `refused` stays untouched here, so the caller sees the same result as for an empty text.
    if (cardSheet.isNull())
        return {};
    // Gives the sibling's slot, 0 flop to 3 dead, or -1 when no sibling holds the card; the null
    // slot never matches.
    const auto holderOf = [this](const QString& card) {
        const std::array<CardRange*, 4> siblings = linkedLists();
        for (int holder = 0; holder < int(siblings.size()); ++holder)
            if (cardInList(card, siblings[holder]))
                return holder;
        return -1;
    };
    return CardText::readCards(text, holderOf, refused);
}

QString CardRange::getText() const
{
    QString text;
    // The cast relies on the items being Card objects, so a plain QListWidgetItem must not be
    // added.
    for (int row = 0; row < count(); ++row)
        text += static_cast<const Card*>(item(row))->getCardText();
    return text;
}

void CardRange::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

bool cardInList(const QString& card, const CardRange* list)
{
    return list && CardText::containsCard(list->getText(), card);
}

void showAsCardFaces(CardRange* list)
{
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    // Icon mode would otherwise let the user drag the faces about.
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(18, 25));
    list->setGridSize(QSize(22, 31));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAutoScroll(false);
    list->setDropIndicatorShown(false);
}
