#pragma once

#include <QtGlobal>

// Qt's side of the program's random numbers (random board cards, training boards): one generator for the whole
// program, seeded once from the current milliseconds when it is first used. GUI thread only.
namespace Utils::Random {
// A number from 0 to bound - 1 (bound above 0), every one equally likely.
quint32 bounded(quint32 bound);

// Restarts the generator from a fixed seed, so that a test can repeat a sequence.
void reseed(quint32 seed);
} // namespace Utils::Random
