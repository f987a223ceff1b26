#include "Range/RangeAssert.h"

#include <cstdio>
#include <cstdlib>

namespace Range {

void assertionFailed(const char* condition, const char* file, int line, const char* function)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace Range
