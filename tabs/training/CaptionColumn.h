#pragma once

#include <initializer_list>

class QWidget;

// Captions that stand in a column before their fields share one width: the least width given, or the widest text's
// need where the font asks for more. Called once their texts are set.
void fitCaptionColumn(std::initializer_list<QWidget*> captions, int leastWidth);
