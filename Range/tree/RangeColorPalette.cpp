/*
 * Finds out which palette pairs are taken around a tree node and picks from the rest. The tree
 * functions first build a vector of marks over the node's scope, then read the free pairs off it.
 * Colours are matched by equality with palette entries, so the index is the link between a colour
 * and its mark.
 */
#include "Range/tree/RangeColorPalette.h"

#include "Range/tree/Tree.h"

#include <cstddef>
#include <deque>
#include <stdexcept>

// The order matters: automatic choice takes the lowest free index, so pairs near the front are
// handed out first.
const std::vector<RangeColor> RangeColorPalette = {
    {252, 112, 91, 232, 112, 101},  {111, 232, 122, 91, 202, 101},  {151, 162, 242, 111, 122, 222},
    {242, 242, 111, 202, 202, 91},  {242, 192, 62, 212, 162, 42},   {242, 91, 242, 222, 91, 221},
    {111, 242, 242, 101, 222, 222}, {192, 62, 41, 172, 42, 31},     {51, 172, 62, 41, 152, 51},
    {255, 62, 164, 235, 42, 144},   {202, 122, 42, 182, 102, 32},   {242, 242, 255, 212, 212, 255},
    {255, 192, 192, 255, 172, 172}, {172, 255, 192, 152, 235, 172}, {255, 255, 255, 255, 255, 192},
    {255, 22, 22, 255, 255, 42},
};

int rangeColorPaletteIndex(const RangeColor& color)
{
    for (std::size_t index = 0; index < RangeColorPalette.size(); ++index) {
        if (RangeColorPalette[index] == color) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

RangeColor firstUnmarkedRangeColor(const std::vector<bool>& marks)
{
    for (std::size_t index = 0; index < RangeColorPalette.size(); ++index) {
        // Marks missing at the end count as unmarked, so an empty vector gives the first pair.
        if (index >= marks.size() || !marks[index]) {
            return RangeColorPalette[index];
        }
    }
    throw std::logic_error("All colors in use.");
}

std::vector<bool> markUsedRangeColors(const Range::Tree& tree, const Range::TreeNode& node)
{
    std::vector<bool> marks(RangeColorPalette.size(), false);

    // Only the parents are tested, not the starting node. For range B under range A under a
    // folder, the climb goes from B to A and stops there, so A's other descendants count as well.
    const Range::TreeNode* scopeRoot = &node;
    for (const Range::TreeNode* parent = scopeRoot->GetParent(); parent && parent->IsRange();
         parent = parent->GetParent()) {
        scopeRoot = parent;
    }

    std::deque<const Range::TreeNode*> queue{scopeRoot};
    while (!queue.empty()) {
        const Range::TreeNode* visited = queue.front();
        queue.pop_front();
        if (visited->IsRange()) {
            const int index = rangeColorPaletteIndex(static_cast<const Range::TreeRangeNode*>(visited)->GetColor());
            // A colour that is not in the palette gives -1 and takes no pair away.
            if (index >= 0) {
                marks[static_cast<std::size_t>(index)] = true;
            }
        }
        // Children are queued for folders too, so ranges below a folder inside the scope are still
        // counted.
        for (std::uint32_t childId : visited->GetChildIds()) {
            queue.push_back(tree.GetNode(childId));
        }
    }
    return marks;
}

RangeColor getFirstUnusedRangeColor(const Range::Tree& tree, const Range::TreeNode& node)
{
    return firstUnmarkedRangeColor(markUsedRangeColors(tree, node));
}

std::vector<RangeColor> getUnusedRangeColors(const Range::Tree& tree, const Range::TreeNode& node)
{
    const std::vector<bool> marks = markUsedRangeColors(tree, node);
    std::vector<RangeColor> unused;
    for (std::size_t index = 0; index < RangeColorPalette.size(); ++index) {
        if (!marks[index]) {
            unused.push_back(RangeColorPalette[index]);
        }
    }
    return unused;
}
