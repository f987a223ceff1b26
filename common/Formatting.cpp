#include "common/Formatting.h"

QString toPercentString(float fraction)
{
    // The product is taken in single precision, as everywhere else the equities are handled.
    const float percent = fraction * 100.0f;
    return QString::number(static_cast<double>(percent), 'f', 2) + QStringLiteral(" %");
}

QString toTwoDecimalString(float value)
{
    return QString::number(static_cast<double>(value), 'f', 2);
}
