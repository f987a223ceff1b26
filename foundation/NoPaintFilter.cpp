/*
 * Reports each event as handled, which ends its delivery there.
 */
#include "foundation/NoPaintFilter.h"

namespace Utils::UI {
NoPaintFilter::NoPaintFilter(QObject* parent) : QObject(parent) {}

bool NoPaintFilter::eventFilter(QObject*, QEvent*)
{
    return true;
}
} // namespace Utils::UI
