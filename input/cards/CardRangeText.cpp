/*
 * Carries confirmed text from the field into the paired list and the list's cards back into the
 * field. Finishing an edit leads through onTextChanged to updateCardRangeFromText, and
 * cardsConfirmed follows only when that succeeded. Refused cards end the path before the list is
 * touched.
 */
#include "input/cards/CardRangeText.h"

#include "foundation/InputProblemMark.h"
#include "input/cards/InputProblemTexts.h"
#include "input/cards/CardRange.h"

#include <QMouseEvent>
#include <QSignalBlocker>

CardRangeText::CardRangeText(QWidget* parent) : QLineEdit(parent), problemMark(new InputProblemMark(this))
{
    connect(this, &QLineEdit::editingFinished, this, &CardRangeText::onTextChanged);
}

CardRangeText::~CardRangeText() = default;

void CardRangeText::onTextChanged()
{
    // A text still showing what was refused is no entry of the user's: it waits for an edit.
    if (problemMark->isShown())
        return;
    if (updateCardRangeFromText())
        emit cardsConfirmed();
}

bool CardRangeText::updateCardRangeFromText()
{
    if (!cardRange)
        return false;
    QVector<CardText::RefusedCard> refused;
    const QStringList kept = cardRange->readCardsFromText(text(), refused);
    if (!refused.isEmpty()) {
        // Text first, then the mark, because the mark lasts only until the text changes.
        setText(kept.join(QString()));
        problemMark->show(refusedCardsText(refused));
        return false;
    }
    {
        // The blocker ends with this block: emptying is silent, but signals of the refill below
        // get through.
        const QSignalBlocker blocker(cardRange);
        cardRange->clear();
    }
    cardRange->setCardsFromText(kept.join(QString()));
    // setText does not emit editingFinished, so writing back starts no second confirmation.
    setText(cardRange->getText());
    return true;
}

void CardRangeText::UpdateFromCardRange()
{
    if (cardRange)
        setText(cardRange->getText());
}

void CardRangeText::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}
