#pragma once

#include <string>

// Single-precision numbers in our XML files: 9 significant digits (0.1 is "0.100000001"), an infinity as
// "infinity" and not-a-number as "nan". Both directions use the classic "C" number format whatever the
// process locale is, so a file written under a decimal-comma locale still reads everywhere.
std::string floatToXmlText(float value);

// Reads what floatToXmlText writes; also "inf", "infinity" and "nan" in any letter case, with a sign.
// Throws boost::bad_lexical_cast when the whole text is not one number.
float floatFromXmlText(const std::string& text);
