#include "common/LexicalFloat.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cctype>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <typeinfo>

namespace {

// Boost's own conversion writes "inf" and prints through sprintf, whose decimal point follows the C locale
// that Qt sets from the environment; a stream with the classic locale gives the same "%.9g" form safely.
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
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(significantDigits);
    stream << value;
    return stream.str();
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
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> std::noskipws >> value;
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof())
        throwBadConversion();
    return value;
}
