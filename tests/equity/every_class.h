#pragma once
// The range text listing every hand class once, as a player's "all" range reads.

#include <string>

inline std::string everyClass()
{
    const std::string ranks = "AKQJT98765432";
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        for (std::size_t j = i; j < ranks.size(); ++j) {
            const std::string high(1, ranks[i]);
            const std::string low(1, ranks[j]);
            text += (text.empty() ? "" : ",") + (i == j ? high + low : high + low + "s," + high + low + "o");
        }
    }
    return text;
}
