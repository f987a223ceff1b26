/*
 * Turns an index change into either a choice or the opening of the editor, and refills the list
 * without setting off either.
 */
#include "handstrength/widgets/SchemaSelectionBox.h"

#include "handstrength/widgets/SchemaNames.h"

#include <QSignalBlocker>

#include <algorithm>

SchemaSelectionBox::SchemaSelectionBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { reactToIndexChange(itemText(index)); });
}

int SchemaSelectionBox::refillItems(const QStringList& items, std::initializer_list<QString> wanted)
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    addItem(SchemaNames::kEditSchemasItem);
    int index = -1;
    for (const QString& text : wanted)
        if (index < 0)
            index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no match the index is still -1 and becomes 0, which is the edit item itself when
    // `items` is empty.
    index = std::max(0, index);
    setCurrentIndex(index);
    return index;
}

void SchemaSelectionBox::reactToIndexChange(const QString& text)
{
    // itemText(-1) is a null string, so a box without a current item chooses nothing.
    if (!hasPool() || text.isNull())
        return;
    if (text == SchemaNames::kEditSchemasItem)
        editSchemas();
    else
        choose(text, Announce::Always);
}
