#pragma once

#include "tallyforge/Tallyforge.h"

#include <QMetaType>

// The results of the three kinds of request travel in the service's signals under the library's names
// LongedEvaluation, DetailWinEvaluations and WinEvaluationsByHand; string-based connections use these names.
Q_DECLARE_METATYPE(LongedEvaluation)
Q_DECLARE_METATYPE(DetailWinEvaluations)
Q_DECLARE_METATYPE(WinEvaluationsByHand)
