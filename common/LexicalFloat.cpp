#include "common/LexicalFloat.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// Boost's own conversion writes "inf" and prints through sprintf, whose decimal point follows the C locale
// that Qt sets from the environment; the character conversions give the same "%.9g" form in every locale.
constexpr int significantDigits = std::numeric_limits<float>::max_digits10;

[[noreturn]] void throwBadConversion()
{
    throw boost::bad_lexical_cast(typeid(std::string), typeid(float));
}

bool readNonFinite(const std::string& text, float& value)
{
    std::string word = text;
    bool negative = false;
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        negative = word[0] == '-';
        word.erase(0, 1);
    }
    if (boost::iequals(word, "infinity") || boost::iequals(word, "inf")) {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (boost::iequals(word, "nan")) {
        value = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return false;
}

} // namespace

std::string floatToXmlText(float value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-infinity" : "infinity";
    // No stream per number: a saved analysis writes tens of thousands of them.
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
    return std::string(text, written.ptr);
}

float floatFromXmlText(const std::string& text)
{
    float value = 0.0f;
    if (readNonFinite(text, value))
        return value;
    // Like Boost's conversion: no surrounding blanks, and a dangling exponent ("1e", "1e+") is refused.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        std::string("eE+-").find(text.back()) != std::string::npos)
        throwBadConversion();
    // from_chars takes no plus sign; one may stand in front of the digits.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    if (begin != text.data() && begin != end && *begin == '-')
        throwBadConversion();
    const std::from_chars_result read = std::from_chars(begin, end, value, std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end)
        throwBadConversion();
    return value;
}
