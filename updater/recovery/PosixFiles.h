#pragma once

#include <cstddef>

// Writes all of `data` to an open file, again where a signal cut a write short; false on a failure.
bool writeAll(int file, const char* data, std::size_t length);
