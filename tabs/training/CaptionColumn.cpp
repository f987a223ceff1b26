/*
 * Measures every caption before it fixes any width, so that all of them get the same final value.
 */
#include "tabs/training/CaptionColumn.h"

#include <QWidget>

#include <algorithm>

void fitCaptionColumn(std::initializer_list<QWidget*> captions, int leastWidth)
{
    int width = leastWidth;
    for (const QWidget* caption : captions)
        width = std::max(width, caption->sizeHint().width());
    for (QWidget* caption : captions)
        caption->setFixedWidth(width);
}
