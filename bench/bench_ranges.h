/*
 * Gives two fixed ranges as inline constants and builds the text of all hand classes from the rank
 * order, high to low.
 */
#pragma once
// Expanded range texts the equity benchmarks share.

#include <string>

namespace bench {

// "JJ+,AKs,AKo"
inline const std::string kPremium = "AA,KK,QQ,JJ,AKs,AKo";

// "22+,A2s+,K9s+,QTs+,JTs,ATo+,KJo+"
inline const std::string kWide =
    "AA,KK,QQ,JJ,TT,99,88,77,66,55,44,33,22,AKs,AQs,AJs,ATs,A9s,A8s,A7s,A6s,A5s,A4s,A3s,A2s,"
    "KQs,KJs,KTs,K9s,QJs,QTs,JTs,AKo,AQo,AJo,ATo,KQo,KJo";

// All 169 classes.
inline std::string allHands()
{
    // Yields 91 texts: 13 pairs and 78 suffixless classes such as "AK", each covering suited and
    // offsuit, so 13 + 2 * 78 = 169.
    const std::string ranks = "AKQJT98765432";
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        for (std::size_t j = i; j < ranks.size(); ++j)
            text += (text.empty() ? "" : ",") + std::string{ranks[i], ranks[j]};
    return text;
}

} // namespace bench
