#pragma once
// Compression of plain range text into spans and "+" forms: pair runs first, then suited runs,
// offsuit runs, then single combinations.

#include <string>

// Throws std::runtime_error "String has to be sorted to be processed." only if its own sort is broken.
std::string compressRangeString(const std::string& plainText);
