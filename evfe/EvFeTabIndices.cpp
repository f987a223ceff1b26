#include "evfe/EvFeTabIndices.h"

#include "evfe/LineCommands.h"

#include "common/XmlStrictReading.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The players the first-actor box lists, in its order.
const char* const firstActors[] = {"Player1", "Player2"};

struct View
{
    Street street;
    std::string actor;
};

// Every street and first actor the tab may show with these values.
std::vector<View> possibleViews(const EvFeTabValues& values)
{
    std::vector<Street> streets{Street::Preflop, Street::Flop, Street::Turn, Street::River};
    if (values.selectedStreet)
        streets = {*values.selectedStreet};
    std::vector<std::string> actors(std::begin(firstActors), std::end(firstActors));
    if (values.selectedPlayer && *values.selectedPlayer >= 0)
        actors = {firstActors[*values.selectedPlayer]};
    std::vector<View> views;
    for (const Street street : streets) {
        for (const std::string& actor : actors)
            views.push_back(View{street, actor});
    }
    return views;
}

// The variant box lists the first actor's variants of the first line of the name on the street (findLine).
std::size_t variantsShown(const std::list<Line>& lines, const std::string& name, const View& view)
{
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& candidate) {
        return candidate.name == name && candidate.forStreet == view.street;
    });
    if (line == lines.end())
        return 0;
    return std::size_t(std::count_if(line->LineVariants.begin(), line->LineVariants.end(),
                                     [&](const LineVariant& variant) { return variant.forPlayer == view.actor; }));
}

const rapidxml::xml_node<char>& childNamed(const rapidxml::xml_node<char>& element, const char* name)
{
    return *element.first_node(name);
}

void refuseIndex(const rapidxml::xml_node<char>& child, int index, std::size_t count, const char* what)
{
    XmlReading::refuse(child, " holds " + std::to_string(index) + ", but the box shows " + std::to_string(count) + " " +
                                  what + " there.");
}

} // namespace

void checkEvFeTabIndices(const rapidxml::xml_node<char>& element, const EvFeTabValues& values,
                         const std::list<Line>& lines)
{
    const int line = values.selectedLine.value_or(-1);
    const int variant = values.selectedVariant.value_or(-1);
    std::size_t lineCount = 0;
    std::size_t variantCount = 0;
    for (const View& view : possibleViews(values)) {
        const std::vector<std::string> names = shownLineNames(lines, view.street, view.actor);
        lineCount = std::max(lineCount, names.size());
        // With no line of its own the box shows its first, or one the user chose before.
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (line < 0 || std::size_t(line) == index)
                variantCount = std::max(variantCount, variantsShown(lines, names[index], view));
        }
    }
    if (line >= 0 && std::size_t(line) >= lineCount)
        refuseIndex(childNamed(element, "selectedLine"), line, lineCount, "lines");
    if (variant >= 0 && std::size_t(variant) >= variantCount)
        refuseIndex(childNamed(element, "selectedVariant"), variant, variantCount, "variants");
}
