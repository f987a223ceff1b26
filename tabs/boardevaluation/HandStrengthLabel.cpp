#include "tabs/boardevaluation/HandStrengthLabel.h"

HandStrengthLabel::HandStrengthLabel(const QString& text, const HandStrengthKey& key_, std::uint32_t entryIndex_,
                                     std::uint32_t groupIndex_, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), key(key_), entryIndex(entryIndex_), groupIndex(groupIndex_)
{
    // Rich text from the start: the text is parsed once, not again when the table sets the format.
    setTextFormat(Qt::RichText);
    setText(text);
    // Every move is reported, with or without a button held, whatever text format the label is given.
    setMouseTracking(true);
}

void HandStrengthLabel::mousePressEvent(QMouseEvent* ev)
{
    emit clicked(ev);
}

void HandStrengthLabel::mouseMoveEvent(QMouseEvent* ev)
{
    emit hovered(ev);
}

void HandStrengthLabel::leaveEvent(QEvent* event)
{
    emit hoverLost(event);
}
