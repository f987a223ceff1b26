#pragma once
// Everything about range text in one include.

#include "Range/text/RangeTextCompression.h"
#include "Range/text/RangeTextCorrection.h"
#include "Range/text/RangeTextExpansion.h"
#include "Range/text/RangeTextManipulator.h"
#include "Range/text/RangeTextReader.h"
