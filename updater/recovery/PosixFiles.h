#pragma once

#include <cstddef>
#include <string>

// Writes all of `data` to an open file, again where a signal cut a write short; false on a failure.
bool writeAll(int file, const char* data, std::size_t length);

// Whether the folder holds an entry of that name, a link counted as itself.
bool entryExists(const std::string& path);
