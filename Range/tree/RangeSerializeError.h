#pragma once
// Raised when a range tree cannot be read from its XML form or from a stored snapshot.

#include <stdexcept>
#include <string>

namespace Range {
namespace Exception {

class RangeSerializeError : public std::runtime_error
{
public:
    explicit RangeSerializeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Exception
} // namespace Range
