#pragma once

#include <QString>

// A fraction (0.4567) as a percentage text with two decimals: "45.67 %".
QString toPercentString(float fraction);

// A value in fixed notation with exactly two decimals: "3.10".
QString toTwoDecimalString(float value);
