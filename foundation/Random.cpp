/*
 * Serves random numbers from one shared generator that reseed can restart.
 */
#include "foundation/Random.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
QRandomGenerator& generator()
{
    // Built at the first call; the cast keeps the low 32 bits.
    static QRandomGenerator seeded(quint32(QDateTime::currentMSecsSinceEpoch()));
    return seeded;
}
} // namespace

namespace Utils::Random {
quint32 bounded(quint32 bound)
{
    return generator().bounded(bound);
}

void reseed(quint32 seed)
{
    generator().seed(seed);
}
} // namespace Utils::Random
