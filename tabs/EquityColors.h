#pragma once

#include <QColor>
#include <QString>

// Traffic-light colours of an equity (0 lost, 1 won): red through yellow to green; a value that is not a number is red.
QColor equityToColor(float equity);

// The same colour, each of red and green 48 darker (never below 0).
QColor equityToDarkerColor(float equity);

// The style sheet of a widget in an equity's traffic-light colour, its text readable on it (readableTextOn) whether
// enabled or not (a disabled field's grey cannot be read on yellow).
QString equityStyleSheet(float equity);
