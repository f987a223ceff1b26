#include "evfe/LineOrder.h"

namespace {

// The first character, or NUL for an empty text.
char firstCharacter(const std::string& text)
{
    return text.empty() ? '\0' : text.front();
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the reaction word begins: after the first "/", or at the end of a name without one.
std::size_t reactionStart(const std::string& name)
{
    const std::size_t slash = name.find('/');
    return slash == std::string::npos ? name.size() : slash + 1;
}

} // namespace

bool lineNameBefore(const std::string& a, const std::string& b)
{
    const char first = firstCharacter(a);
    const char other = firstCharacter(b);
    if (isLetter(first)) {
        if (!isLetter(other))
            return true;
        if (first == other)
            return false;
        if (first == 'C')
            return true;
        if (other == 'C')
            return false;
        return first < other;
    }
    if (isLetter(other))
        return false;
    return first < other;
}

bool reactionBefore(const std::string& x, const std::string& y)
{
    const char first = firstCharacter(x);
    const char other = firstCharacter(y);
    if (first == 'F')
        return other != 'F';
    if (first == 'C')
        return other == 'S';
    return false;
}

std::list<Line>::iterator findLineInsertPosition(std::list<Line>& lines, const std::string& name, Street street)
{
    const std::size_t start = reactionStart(name);
    const std::string reaction = name.substr(start);
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->forStreet != street)
            continue;
        if (lineNameBefore(name, line->name))
            return line;
        // The other name may be shorter than the new one's bet word (a line named by an import).
        const std::string othersReaction = start <= line->name.size() ? line->name.substr(start) : std::string();
        if (firstCharacter(name) == firstCharacter(line->name) && reactionBefore(reaction, othersReaction))
            return line;
    }
    return lines.end();
}
