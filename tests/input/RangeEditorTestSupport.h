#pragma once
// The range editor under test: found by its widgets' object names, its library filled from a tree built in the test,
// and its settings cleared before each test (accepting and cancelling write the library).

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/rangeeditor/HandSelectionDialog.h"

#include "Range/tree/Tree.h"
#include "support/StoredSettings.h"

#include <QAbstractButton>
#include <QSettings>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>

namespace RangeEditorTest {

inline void clearSettings()
{
    removeLibrarySettingsFile();
    removeNativeSettingsFile();
}

template <typename Widget> Widget* child(const QObject& editor, const char* name)
{
    auto* widget = editor.findChild<Widget*>(name);
    if (!widget) {
        qFatal("The range editor has no %s", name);
    }
    return widget;
}

inline void click(const QObject& editor, const char* buttonName)
{
    child<QAbstractButton>(editor, buttonName)->click();
}

inline HandSelectionTree* libraryView(const QObject& editor)
{
    return child<HandSelectionTree>(editor, "handSelectionTree");
}

inline HandSelectionTreeModel* library(const QObject& editor)
{
    return qobject_cast<HandSelectionTreeModel*>(libraryView(editor)->model());
}

// The library item at a path of rows such as "1/0"; the root for "".
inline QModelIndex libraryItem(const QObject& editor, const QString& path)
{
    QModelIndex index;
    for (const QString& row : path.split('/', Qt::SkipEmptyParts)) {
        index = library(editor)->index(row.toInt(), 0, index);
    }
    return index;
}

// As a click on it does: the item becomes current and the buttons follow it.
inline void selectLibraryItem(const QObject& editor, const QString& path)
{
    const QModelIndex item = libraryItem(editor, path);
    libraryView(editor)->setCurrentIndex(item);
    emit libraryView(editor)->clicked(item);
}

// Replaces the library's content (no undo step, as when it is read from the settings).
inline void fillLibrary(const QObject& editor, const Range::Tree& content)
{
    library(editor)->restoreTreeFromRecords(content.CreateInternalMemento(Range::wholeTreeId));
}

// "name: range text" of every child of a library item, in order; folders as "name/".
inline QStringList entriesUnder(const QObject& editor, const QString& path)
{
    QStringList entries;
    const QModelIndex parent = libraryItem(editor, path);
    for (int row = 0; row < library(editor)->rowCount(parent); ++row) {
        const QModelIndex item = library(editor)->index(row, 0, parent);
        const auto* node = item.data(Qt::UserRole).value<Range::TreeNode*>();
        entries << (node->IsFolder() ? item.data().toString() + "/"
                                     : item.data().toString() + ": " +
                                           QString::fromStdString(
                                               static_cast<const Range::TreeRangeNode*>(node)->GetRange().ToString()));
    }
    return entries;
}

// Undo steps the button offers, counted by undoing them all and redoing them again.
inline int undoSteps(const QObject& editor, const char* undoName, const char* redoName)
{
    int steps = 0;
    while (child<QAbstractButton>(editor, undoName)->isEnabled()) {
        click(editor, undoName);
        ++steps;
    }
    for (int i = 0; i < steps; ++i) {
        click(editor, redoName);
    }
    return steps;
}

inline int rangeSteps(const QObject& editor)
{
    return undoSteps(editor, "undoButton", "redoButton");
}

inline int librarySteps(const QObject& editor)
{
    return undoSteps(editor, "undoTreeButton", "redoTreeButton");
}

} // namespace RangeEditorTest
