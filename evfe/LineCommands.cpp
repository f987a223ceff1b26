/*
 * Lists, finds, adds and deletes lines directly in the caller's list. A line is looked up by name
 * and street together, and its variants are told apart by forPlayer, so both players can share one
 * line. Adding builds the variant first and then either joins the line found or inserts a new one
 * at its sorted place. Deleting reports each variant to the callback while it still exists.
 */
#include "evfe/LineCommands.h"

#include "evfe/LineOrder.h"
#include "evfe/LineTemplates.h"

#include <algorithm>

namespace {
const char* const mainVariantName = "Main Variant";
}

std::vector<std::string> offeredLineNames(Street street)
{
    std::vector<std::string> names;
    if (street != Street::Preflop)
        names = {"Check/Fold", "Check/Call", "Check/Raise"};
    for (const char* bet : {"Bet", "Raise", "3-Bet", "4-Bet", "5-Bet", "6-Bet", "7-Bet"}) {
        if (street == Street::Preflop && std::string(bet) == "Bet")
            continue;
        for (const char* reaction : {"/Fold", "/Call", "/Ship"})
            names.push_back(std::string(bet) + reaction);
    }
    return names;
}

std::vector<std::string> shownLineNames(const std::list<Line>& lines, Street street, const std::string& firstActor)
{
    std::vector<std::string> names;
    for (const Line& line : lines) {
        if (line.forStreet != street)
            continue;
        // A line counts once however many variants this player has in it, so no name is repeated
        // on its account.
        const bool played = std::any_of(line.LineVariants.begin(), line.LineVariants.end(),
                                        [&](const LineVariant& variant) { return variant.forPlayer == firstActor; });
        if (played)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> addableLineNames(Street street, const std::vector<std::string>& shown)
{
    std::vector<std::string> names;
    // The offered names are a temporary that lives as long as the loop, so its strings can be
    // moved out.
    for (std::string& name : offeredLineNames(street))
        if (std::find(shown.begin(), shown.end(), name) == shown.end())
            names.push_back(std::move(name));
    return names;
}

ActionSequence lineShapeForName(const std::string& name)
{
    const std::size_t slash = name.find('/');
    const std::string bet = name.substr(0, slash);
    const std::string reaction = slash == std::string::npos ? std::string() : name.substr(slash + 1);
    // No text is rejected here: whatever is neither Fold nor Call takes the last shape.
    // "3-Bet/Ship" gives BetShip, and so does a "Bet" without a slash.
    if (bet == "Check")
        return reaction == "Fold"   ? ActionSequence::CheckFold
               : reaction == "Call" ? ActionSequence::CheckCall
                                    : ActionSequence::CheckRaise;
    return reaction == "Fold"   ? ActionSequence::BetFold
           : reaction == "Call" ? ActionSequence::BetCall
                                : ActionSequence::BetShip;
}

// The pointer stays valid while other lines are added or erased, since a std::list does not move
// its elements.
Line* findLine(std::list<Line>& lines, const std::string& name, Street street)
{
    for (Line& line : lines)
        if (line.name == name && line.forStreet == street)
            return &line;
    return nullptr;
}

Line& addLineVariant(std::list<Line>& lines, const std::string& name, Street street, const std::string& firstActor)
{
    // This throws for an unknown kind, so it must come before any change to the list. It also
    // keeps such names away from lineShapeForName, which would accept them.
    LineVariant variant = makeLineVariantForKind(name, firstActor, mainVariantName);
    if (Line* existing = findLine(lines, name, street)) {
        existing->LineVariants.push_back(std::move(variant));
        return *existing;
    }
    std::vector<LineVariant> variants;
    variants.push_back(std::move(variant));
    // With Check/Fold and Bet/Fold on the flop, a new Check/Call passes the first and lands before
    // the second.
    const auto position = findLineInsertPosition(lines, name, street);
    return *lines.insert(position, Line(name, street, lineShapeForName(name), &variants));
}

bool deleteLineFor(std::list<Line>& lines, const std::string& name, Street street, const std::string& firstActor,
                   const std::function<void(const LineVariant&)>& beforeRemoval)
{
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const Line& l) { return l.name == name && l.forStreet == street; });
    if (line == lines.end())
        return false;
    // A single variant takes its line with it, and firstActor is not compared here. The callback
    // comes before the erase, which destroys the variant.
    if (line->LineVariants.size() == 1) {
        if (beforeRemoval)
            beforeRemoval(line->LineVariants.front());
        lines.erase(line);
        return true;
    }
    // The names are copied so that removal starts only after the walk over the variants has ended,
    // and no name refers to a variant already gone.
    std::vector<std::string> names;
    for (const LineVariant& variant : line->LineVariants)
        if (variant.forPlayer == firstActor) {
            names.push_back(variant.name);
            if (beforeRemoval)
                beforeRemoval(variant);
        }
    for (const std::string& variantName : names)
        line->removeVariant(variantName, firstActor);
    return true;
}

bool hasVariant(const Line& line, const std::string& name, const std::string& firstActor)
{
    return std::any_of(line.LineVariants.begin(), line.LineVariants.end(), [&](const LineVariant& variant) {
        return variant.name == name && variant.forPlayer == firstActor;
    });
}
