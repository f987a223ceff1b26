/*
 * Tree nodes that pair a row's text with a hand-strength key. The text does not follow by itself:
 * whoever writes through getKey calls refreshText afterwards.
 */
#include "handstrength/widgets/SchemaEditingTreeItem.h"

#include "handstrength/HandStrengthCatalogue.h"

#include <QIcon>

SchemaEditingTreeItem::SchemaEditingTreeItem(QTreeWidget* tree, const QString& text) : QTreeWidgetItem(tree), key(0, 0)
{
    // The empty key set above is what makes isGroup true.
    setText(0, text);
    setIcon(0, QIcon(":/folder.png"));
}

SchemaEditingTreeItem::SchemaEditingTreeItem(QTreeWidgetItem* parent, const QString& text, const HandStrengthKey& key)
    : QTreeWidgetItem(parent), key(key)
{
    setText(0, text);
    setIcon(0, QIcon(":/handSelectionTreeRange.PNG"));
}

SchemaEditingTreeItem::~SchemaEditingTreeItem() = default;

void SchemaEditingTreeItem::refreshText()
{
    setText(0, QString::fromStdString(getHandStrengthLabel(key)));
}
