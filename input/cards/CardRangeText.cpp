#include "input/cards/CardRangeText.h"

#include "input/InputProblemMark.h"
#include "input/InputProblemTexts.h"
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
    updateCardRangeFromText();
    emit cardsConfirmed();
}

void CardRangeText::updateCardRangeFromText()
{
    if (!cardRange)
        return;
    const QString typed = text();
    {
        const QSignalBlocker blocker(cardRange);
        cardRange->clear();
    }
    const QVector<CardText::RefusedCard> refused = cardRange->setCardsFromText(typed);
    setText(cardRange->getText());
    if (!refused.isEmpty())
        problemMark->show(refusedCardsText(refused));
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
