#pragma once

#include <string>

// A name from a file we did not write (an archive, a journal) as a log line or a box can show it: control characters
// and bytes outside ASCII as \xNN.
std::string printableName(const std::string& name);
