#pragma once

namespace Range {

// Seeds the standard generator from the current time, once per process, so that draws made within
// the same second do not repeat.
void seedStandardGeneratorOnce();

} // namespace Range
