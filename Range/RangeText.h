#pragma once
// Everything about range text in one include.

#include "Range/RangeTextCompression.h"
#include "Range/RangeTextCorrection.h"
#include "Range/RangeTextExpansion.h"
#include "Range/RangeTextManipulator.h"
#include "Range/RangeTextReader.h"
