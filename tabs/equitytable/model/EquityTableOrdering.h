#pragma once
// How the equity table sorts its "Hand" column and its percentage columns.

#include <QString>

// The number of a percentage cell ("45.23 %" gives 45.23): the text without its last two characters; 0 for a text
// that is no number.
float percentCellValue(const QString& text);

// Whether hand text a sorts before b. Combinations (AsKd) by the first card's rank, the second card's rank, then the
// first and the second suit (d, h, s, c upwards); classes (AA, AKs, AKo) by their two ranks, an offsuit class before
// the suited class of the same ranks. Ascending thus lists 22 first and AA last. Texts that are neither, or a class
// beside a combination after equal ranks, are not smaller; no text is read past its end.
bool handTextLess(const QString& a, const QString& b);
