// A hand range's stream operators read and write range text, so they are defined beside it: the range model's own
// files include nothing of the text.
#include "Range/HandRange.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/text/RangeTextReader.h"

#include <istream>
#include <ostream>

namespace Range {

std::ostream& operator<<(std::ostream& stream, const HandRange& range)
{
    return stream << HandRangeStringReader(&range).ToSortedString();
}

std::istream& operator>>(std::istream& stream, HandRange& range)
{
    std::string word;
    stream >> word;
    HandRangeStringManipulator(&range).SetChecked(word);
    return stream;
}

} // namespace Range
