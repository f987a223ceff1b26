#pragma once
// A named folder of a range tree; it holds no selection and restricts nothing below it.

#include "Range/tree/TreeNode.h"

#include <string>
#include <utility>

namespace Range {

class TreeFolderNode : public TreeNode
{
public:
    TreeFolderNode(Tree* owner, std::uint32_t id, std::uint32_t parentId, std::string name);

    bool IsFolder() const override { return true; }
    bool IsRange() const override { return false; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

} // namespace Range
