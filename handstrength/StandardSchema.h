#pragma once

#include "handstrength/HandStrengthGroup.h"

#include <vector>

// The built-in schema "Standard": its four groups with their rows and one detail per row.
std::vector<HandStrengthGroup> buildStandardSchemaGroups();

extern const char* const kStandardSchemaName;
