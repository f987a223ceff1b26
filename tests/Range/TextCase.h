#pragma once

#include <ostream>

// One row of a text-in, text-out case table.
struct TextCase
{
    const char* input;
    const char* expected;
};

inline std::ostream& operator<<(std::ostream& stream, const TextCase& c)
{
    return stream << '"' << c.input << "\" -> \"" << c.expected << '"';
}
