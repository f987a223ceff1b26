#pragma once

#include "handstrength/HandStrengthBits.h"
#include "handstrength/widgets/HandStrengthSelectionItem.h"
#include "support/StoredSettings.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QSettings>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <initializer_list>

// Shared steps of the schema widget tests: children by object name, list texts, and flags moved by bit.
namespace SchemaWidgetTest {
template <class T> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

inline QStringList texts(const QListWidget* list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    return all;
}

inline QListWidgetItem* rowWithText(const QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(text));
    return found.front();
}

// A list dialog's rows: all, and those in italic (the user's) and in bold (the default).
struct Rows
{
    QStringList texts;
    QStringList italic;
    QStringList bold;
};

inline Rows rowsOf(const QWidget* dialog)
{
    const auto* list = child<QListWidget>(dialog, "listWidget");
    Rows rows;
    rows.texts = texts(list);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->font().italic())
            rows.italic << list->item(row)->text();
        if (list->item(row)->font().bold())
            rows.bold << list->item(row)->text();
    }
    return rows;
}

inline HandStrengthSelectionItem* itemWithBit(const QListWidget* list, int bit)
{
    for (int row = 0; row < list->count(); ++row) {
        auto* item = static_cast<HandStrengthSelectionItem*>(list->item(row));
        if (item->getFlag() == std::uint64_t{1} << bit)
            return item;
    }
    return nullptr;
}

inline HandStrengthKey key(std::initializer_list<int> required, std::initializer_list<int> excluded = {},
                           const std::string& name = {})
{
    return HandStrengthKey(handstrength::flagBits(required), handstrength::flagBits(excluded), name);
}

inline void clickOk(const QObject* dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

inline void clickCancel(const QObject* dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// The tree's items as "text" lines indented by two blanks per level.
inline QStringList treeLines(const QTreeWidget* tree)
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, ' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// The named widgets in the order of the dialog's focus chain, starting at the first name.
inline QStringList tabOrder(const QWidget* dialog, const QStringList& names)
{
    QStringList order;
    QWidget* first = child<QWidget>(dialog, qPrintable(names.front()));
    QWidget* next = first;
    do {
        if (names.contains(next->objectName()) && !order.contains(next->objectName()))
            order << next->objectName();
        next = next->nextInFocusChain();
    } while (next != first);
    return order;
}

// Every test starts from empty settings in its own XDG_CONFIG_HOME.
inline void clearSettings()
{
    removeNativeSettingsFile();
}

inline QByteArray storedPool(const char* key)
{
    QSettings settings("Morvath", "Velmarquint");
    return settings.value(QStringLiteral("HandSelection/") + key).toByteArray();
}
} // namespace SchemaWidgetTest
