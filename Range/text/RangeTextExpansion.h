#pragma once
// Expansion of corrected range text into plain tokens: pairs, classes and four-character combinations,
// with every span, "+" form and wildcard replaced by what it stands for.

#include <string>

std::string expandRangeString(const std::string& correctedText);
