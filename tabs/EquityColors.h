#pragma once

#include <QColor>

// Traffic-light colours of an equity (0 lost, 1 won): red through yellow to green; a value that is not a number is red.
QColor equityToColor(float equity);

// The same colour, each of red and green 48 darker (never below 0).
QColor equityToDarkerColor(float equity);
