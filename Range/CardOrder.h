#pragma once
// Comparisons of value and suit characters, and whether two card texts share a card.

#include "Range/PlayingCard.h"

#include <string>

// "A" is the highest value, "2" the lowest, "X" below all. Other characters throw
// std::runtime_error "Invalid value description.".
bool isHigherValueThan(char a, char b);
bool isLowerValueThan(char a, char b);

// Suits from high to low: "c", "s", "h", "d", "x"; any other character behaves like "d".
bool isHigherSuitThan(char a, char b);
bool isLowerSuitThan(char a, char b);

// True when a two-character piece of the first text (positions 0, 2, ...) equals one of the second.
bool sharesCard(const std::string& first, const std::string& second);
// The same test under the name the input widgets use.
bool haveCommonCard(const std::string& first, const std::string& second);
