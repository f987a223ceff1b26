#pragma once

#include <tallyforge/Tallyforge.h>

#include <QTreeWidgetItem>

// A node of the schema editing tree: a group (top level, the empty key) or a hand-strength entry with its key.
class SchemaEditingTreeItem : public QTreeWidgetItem
{
public:
    // A group: appended to the tree's top level.
    SchemaEditingTreeItem(QTreeWidget* tree, const QString& text);
    // A hand strength: appended to the parent's children.
    SchemaEditingTreeItem(QTreeWidgetItem* parent, const QString& text, const HandStrengthKey& key);
    ~SchemaEditingTreeItem() override;

    bool isGroup() const { return key == HandStrengthKey(0, 0); }
    HandStrengthKey& getKey() { return key; }
    const HandStrengthKey& getKey() const { return key; }
    // Shows the key's label (its name when it has one).
    void refreshText();

private:
    HandStrengthKey key;
};
