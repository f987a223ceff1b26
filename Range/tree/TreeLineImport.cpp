#include "Range/tree/TreeLineImport.h"

#include "Range/text/RangeTextManipulator.h"

namespace Range {

namespace {

// One text item: everything up to the next line feed or NUL, which is consumed; a carriage return before it
// is dropped, so files that went through a Windows text conversion read the same.
std::string readItem(std::istream& in)
{
    std::string item;
    char character = 0;
    while (in.get(character) && character != '\n' && character != '\0') {
        item.push_back(character);
    }
    if (!item.empty() && item.back() == '\r') {
        item.pop_back();
    }
    return item;
}

// The one separator character after a number; a carriage return and line feed count as one.
void skipSeparator(std::istream& in)
{
    char character = 0;
    if (in.get(character) && character == '\r' && in.peek() == '\n') {
        in.get(character);
    }
}

} // namespace

std::istream& readRangeTreeFromLines(std::istream& in, Tree& tree)
{
    return readRangeTreeFromLines(in, tree, RangeTextCheck());
}

std::istream& readRangeTreeFromLines(std::istream& in, Tree& tree, const RangeTextCheck& onRangeText)
{
    // Built aside: "All colors in use." for a 17th group leaves the caller's tree untouched.
    Tree read;
    const std::string fullRangeText = readItem(in);
    if (onRangeText)
        onRangeText("Full Range", fullRangeText);
    TreeRangeNode* fullRange = read.AddRange(topLevelParentId, "Full Range", false, RangeColor(), appendPosition);
    // Checked: older files hold compressed text ("QQ+") as well as plain text.
    HandRangeStringManipulator(&fullRange->GetRange()).SetChecked(fullRangeText);

    std::uint32_t groupCount = 0;
    in >> groupCount;
    skipSeparator(in);
    const std::uint32_t fullRangeId = fullRange->GetId();
    std::vector<TreeRangeNode*> groups;
    for (std::uint32_t group = 0; group < groupCount; ++group) {
        groups.push_back(
            read.AddExclusiveRange(fullRangeId, std::string(), insertModeBlock, true, RangeColor(), appendPosition));
    }
    for (TreeRangeNode* group : groups) {
        group->SetName(readItem(in));
        const std::string text = readItem(in);
        if (onRangeText)
            onRangeText(group->GetName(), text);
        // Written as -1; no other value has a meaning.
        int unusedMarker = 0;
        in >> unusedMarker;
        skipSeparator(in);
        HandRangeStringManipulator(&group->GetRange()).SetChecked(text);
    }
    tree.Swap(read);
    return in;
}

} // namespace Range
