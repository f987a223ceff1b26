#pragma once

#include <cctype>
#include <string>

// A GoogleTest parameter name from a case's description: letters and digits kept, the rest folded to '_'.
inline std::string testName(const std::string& description)
{
    std::string name;
    for (char c : description)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name.empty() ? std::string("unnamed") : name;
}
