#pragma once

#include <QListWidgetItem>

#include <cstdint>

// One flag in a list of the hand-strength selection dialog: a single bit of a key's masks. Inherited flags (from
// the parent entry) are italic.
class HandStrengthSelectionItem : public QListWidgetItem
{
public:
    // Appends the item to the list.
    HandStrengthSelectionItem(QListWidget* list, const QString& text, std::uint64_t flag);
    ~HandStrengthSelectionItem() override;

    std::uint64_t getFlag() const { return flag; }
    bool isInherited() const { return font().italic(); }

private:
    std::uint64_t flag;
};
