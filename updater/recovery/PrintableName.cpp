/*
 * Escapes a name byte by byte, so a two-byte UTF-8 "é" becomes \xC3\xA9.
 */
#include "updater/recovery/PrintableName.h"

#include <cstdio>

std::string printableName(const std::string& name)
{
    std::string printable;
    for (const char c : name) {
        // Unsigned, or 0xC3 would widen to a negative int and print as FFFFFFC3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            printable += escaped;
        } else {
            printable += c;
        }
    }
    return printable;
}
