#pragma once
// Correction of typed range text: white space removed, unreadable tokens dropped without a message,
// letter case and value order repaired, two-character spans and "+" forms split into suited and
// offsuit halves; when anything changed the tokens are written back in a fixed order.

#include "Range/CardOrder.h"

#include <string>

void correctRangeString(std::string& text);
