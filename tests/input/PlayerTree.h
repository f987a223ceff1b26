#pragma once
// A player's range as the range editor shows it: "Full Range" at the top (no colour) with exclusive groups in palette
// colours, built from range texts.

#include "Range/text/RangeText.h"
#include "Range/tree/Tree.h"

#include <string>
#include <vector>

inline void setRangeText(Range::HandRange& range, const std::string& text)
{
    HandRangeStringManipulator(&range).SetChecked(text);
}

struct PlayerTree
{
    // One group per text, named "Group 1", "Group 2", ... unless names are given.
    PlayerTree(const std::string& fullText, const std::vector<std::string>& groupTexts,
               const std::vector<std::string>& names = {})
    {
        full = tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        setRangeText(full->GetRange(), fullText);
        for (std::size_t i = 0; i < groupTexts.size(); ++i) {
            const std::string name = i < names.size() ? names[i] : "Group " + std::to_string(i + 1);
            Range::TreeRangeNode* group = tree.AddExclusiveRange(full->GetId(), name, Range::insertModeOverwrite, true,
                                                                 RangeColor(), Range::appendPosition);
            setRangeText(group->GetRange(), groupTexts[i]);
            groups.push_back(group);
        }
    }

    Range::Tree tree;
    Range::TreeRangeNode* full = nullptr;
    std::vector<Range::TreeRangeNode*> groups;
};
