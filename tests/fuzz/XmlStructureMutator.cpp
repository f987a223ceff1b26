// The mutator of the XML targets: besides libFuzzer's byte mutations, it duplicates, moves, drops and swaps whole
// elements and attributes of a well-formed input. A reader's checks of structure (each element where the format
// has it and as often, each attribute where it belongs) are reached only by inputs that stay well-formed, which
// byte mutations seldom leave; these keep the markup whole and change only its shape.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// A piece of the text, [begin, end).
struct Span
{
    std::size_t begin;
    std::size_t end;

    std::size_t size() const { return end - begin; }
    bool meets(const Span& other) const { return begin < other.end && other.begin < end; }
};

// The shape of a text as far as it reads as markup.
struct Shape
{
    std::vector<Span> elements;         // each element whole, from "<" of its start tag to ">" of its end
    std::vector<Span> attributes;       // each attribute with the blank before it: ` name="value"`
    std::vector<std::size_t> childGaps; // where an element may stand: before an element or an end tag
    std::vector<std::size_t> tagGaps;   // where an attribute may stand: right behind an element's name
};

bool isNameCharacter(char character)
{
    return !std::strchr(" \t\r\n/>=<\"'", character) && character != '\0';
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// Reads as much of the text as forms markup; stops at the first thing that does not.
Shape shapeOf(std::string_view text)
{
    Shape shape;
    std::vector<std::size_t> open;
    std::size_t at = 0;
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            skipPast("-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            skipPast("]]>");
        } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            skipPast(">");
        } else if (rest.substr(0, 2) == "</") {
            if (open.empty())
                break;
            shape.childGaps.push_back(at);
            skipPast(">");
            shape.elements.push_back(Span{open.back(), at});
            open.pop_back();
        } else {
            const std::size_t start = at++;
            while (at < text.size() && isNameCharacter(text[at]))
                ++at;
            if (at == start + 1)
                break;
            shape.childGaps.push_back(start);
            shape.tagGaps.push_back(at);
            // Attributes up to the end of the tag.
            for (;;) {
                const std::size_t blank = at;
                while (at < text.size() && isBlank(text[at]))
                    ++at;
                if (at == text.size() || !isNameCharacter(text[at]))
                    break;
                while (at < text.size() && isNameCharacter(text[at]))
                    ++at;
                while (at < text.size() && isBlank(text[at]))
                    ++at;
                if (at + 1 >= text.size() || text[at] != '=')
                    return shape;
                while (at + 1 < text.size() && isBlank(text[at + 1]))
                    ++at;
                const char quote = text[at + 1];
                if (quote != '"' && quote != '\'')
                    return shape;
                at = text.find(quote, at + 2);
                if (at == std::string_view::npos)
                    return shape;
                ++at;
                if (blank < at && isBlank(text[blank]))
                    shape.attributes.push_back(Span{blank, at});
            }
            if (text.substr(at, 2) == "/>") {
                at += 2;
                shape.elements.push_back(Span{start, at});
            } else if (at < text.size() && text[at] == '>') {
                ++at;
                open.push_back(start);
            } else {
                break;
            }
        }
    }
    return shape;
}

template <typename T> const T& pick(const std::vector<T>& from, std::minstd_rand& random)
{
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Moves piece to gap (a position outside it), as if it were cut out and put in there.
std::string moved(const std::string& text, const Span& piece, std::size_t gap)
{
    std::string result = text;
    const std::string cut = text.substr(piece.begin, piece.size());
    result.erase(piece.begin, piece.size());
    result.insert(gap > piece.begin ? gap - piece.size() : gap, cut);
    return result;
}

// Swaps two pieces of which neither meets the other.
std::string swapped(const std::string& text, Span first, Span second)
{
    if (second.begin < first.begin)
        std::swap(first, second);
    return text.substr(0, first.begin) + text.substr(second.begin, second.size()) +
           text.substr(first.end, second.begin - first.end) + text.substr(first.begin, first.size()) +
           text.substr(second.end);
}

// One change of the text's shape, or the text as it was where it has no shape to change.
std::string reshaped(const std::string& text, std::minstd_rand& random)
{
    const Shape shape = shapeOf(text);
    const bool elements = !shape.elements.empty();
    const bool attributes = !shape.attributes.empty();
    if (!elements && !attributes)
        return text;
    // Duplicate, move, drop, swap; of elements or of attributes.
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    const bool ofElements = elements && (!attributes || std::uniform_int_distribution<int>(0, 2)(random) != 0);
    const std::vector<Span>& pieces = ofElements ? shape.elements : shape.attributes;
    const std::vector<std::size_t>& gaps = ofElements ? shape.childGaps : shape.tagGaps;
    const Span piece = pick(pieces, random);
    const std::string copy = text.substr(piece.begin, piece.size());
    switch (kind) {
    case 0: {
        // Half the time beside itself: a repeat where the format has one only.
        const std::size_t gap = std::uniform_int_distribution<int>(0, 1)(random) ? piece.end : pick(gaps, random);
        return text.substr(0, gap) + copy + text.substr(gap);
    }
    case 1: {
        const std::size_t gap = pick(gaps, random);
        if (gap > piece.begin && gap < piece.end)
            return text;
        return moved(text, piece, gap);
    }
    case 2:
        return text.substr(0, piece.begin) + text.substr(piece.end);
    default: {
        const Span other = pick(pieces, random);
        if (other.meets(piece))
            return text;
        return swapped(text, piece, other);
    }
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    // Byte mutations as often as changes of shape, so that values and names keep changing too.
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string result = reshaped(text, random);
    if (result == text || result.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, result.data(), result.size());
    return result.size();
}
