#pragma once
// Consistency checks of the range model. Unlike assert() they stay active in release builds: a broken
// invariant here means a range would silently hold the wrong combinations, so we stop instead.
// Write the condition as the message followed by "&& false": RANGE_ASSERT("Hand not found." && false).

namespace Range {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line, const char* function);

} // namespace Range

#define RANGE_ASSERT(condition)                                                                                        \
    ((condition) ? static_cast<void>(0) : ::Range::assertionFailed(#condition, __FILE__, __LINE__, __func__))
