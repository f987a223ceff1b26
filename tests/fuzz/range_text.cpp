// Range text as typed: corrected with what it drops told, expanded, and set through the checking path; the range
// it gives prints as text that reads back to the same range.

#include "FuzzInput.h"

#include "Range/HandRange.h"
#include "Range/text/RangeTextCorrection.h"
#include "Range/text/RangeTextManipulator.h"
#include "Range/text/RangeTextReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = textOf(data, size);
    std::string corrected = text;
    correctRangeStringReporting(corrected);
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(text);
    const std::string printed = range.ToString();
    Range::HandRange reread;
    HandRangeStringManipulator(&reread).SetChecked(printed);
    if (reread.GetSelections() != range.GetSelections())
        std::abort();
    return 0;
}
