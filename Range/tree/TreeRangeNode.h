#pragma once
// A named range of a range tree: its hand range, colour pair, exclusivity and insert mode.
// The tree binds the range's selection filter and change callback to the node's place (see Tree.h).

#include "Range/HandRange.h"
#include "Range/RangeColor.h"
#include "Range/tree/TreeNode.h"

#include <string>
#include <utility>

namespace Range {

// How an exclusive range treats its siblings.
constexpr std::uint32_t insertModeOverwrite = 0; // takes combinations away from them
constexpr std::uint32_t insertModeBlock = 1;     // refuses combinations they hold

// Only block and overwrite exist; every other value acts as overwrite and is stored as such.
inline std::uint32_t normalizedInsertMode(std::uint32_t insertMode)
{
    return insertMode == insertModeBlock ? insertModeBlock : insertModeOverwrite;
}

class TreeRangeNode : public TreeNode
{
public:
    // The initial range is taken over and has the default filter and callback until the tree binds its own.
    TreeRangeNode(Tree* owner, std::uint32_t id, std::uint32_t parentId, const RangeColor& color, bool exclusive,
                  std::uint32_t insertMode, std::string name, HandRange range);

    bool IsFolder() const override { return false; }
    bool IsRange() const override { return true; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    HandRange& GetRange() { return m_range; }
    const HandRange& GetRange() const { return m_range; }
    const RangeColor& GetColor() const { return m_color; }
    void SetColor(const RangeColor& color) { m_color = color; }
    bool IsExclusive() const { return m_exclusive; }
    // Only for exclusive ranges.
    std::uint32_t GetInsertMode() const;
    // Own combinations over the parent range's; NaN at top level or under a folder.
    float GetShareOfParent() const;

private:
    std::string m_name;
    HandRange m_range;
    RangeColor m_color;
    bool m_exclusive;
    std::uint32_t m_insertMode;
};

} // namespace Range
