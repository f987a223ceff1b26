/*
 * Moves the saved-range library between the store and the view, and tells the user what could not
 * be read or written. Loading tries the store's snapshot first and falls back to the older
 * settings, then hands the resulting nodes to the store through setShown(). Storing sends a fresh
 * snapshot of tree and view to the store.
 */
#include "input/library/RangeLibraryStorage.h"

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/library/HandSelectionTreeState.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"

#include "Range/tree/RangeSerializeError.h"
#include "common/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RangeLibraryStorage", text);
}

void tellOfCopies(const RangeLibraryStore& store, QWidget* parent)
{
    if (store.newCopies().isEmpty())
        return;
    QStringList copies;
    for (const QString& copy : store.newCopies())
        copies << QDir::toNativeSeparators(copy);
    // The message supplies the outer quotes and the separator the inner ones, so a.ini and b.ini
    // appear as "a.ini", "b.ini".
    Prompter::warning(parent, tr("Saved Ranges Not Read"),
                      tr("The saved ranges stored in the settings could not be read. The settings file that holds "
                         "them was kept as \"%1\"; the range editor starts without them.")
                          .arg(copies.join(QStringLiteral("\", \""))));
}

} // namespace

void loadRangeLibrary(HandSelectionTree* view, Range::Tree* tree, RangeLibraryStore& store)
{
    auto* model = qobject_cast<HandSelectionTreeModel*>(view->model());
    if (!model) {
        return;
    }
    bool restored = false;
    if (const auto state = store.read()) {
        try {
            restoreTreeState(*state, view);
            restored = true;
        } catch (const Range::Exception::RangeSerializeError&) {
            // The store checked the records already; the tree is left as it was.
        }
    }
    // Reached with no stored state as well as with refused records. The model falls back to the
    // default tree by itself, so the expanded folders are applied afterwards, to whichever rows
    // came out.
    if (!restored) {
        model->loadTreeFromLegacySettings();
        const ProgramSettings nativeSettings;
        restoreExpandedState(nativeSettings->value(QStringLiteral("HandSelection/treeOpenness")).toByteArray(), view);
    }
    // Captured from the tree, not taken from the state read, so that it also covers a library from
    // the older settings or the default tree.
    store.setShown(captureTreeState(view, tree).nodes);
    // One message at most: a refusal outranks an unreadable value, and kept copies are named only
    // when neither applies.
    if (!store.refusal().isEmpty()) {
        Prompter::warning(view->window(), tr("Saved Ranges Not Read"),
                          tr("The saved ranges could not be read from the settings file \"%1\": %2. It is left as "
                             "it is: changes to the saved ranges will not be stored.")
                              .arg(QDir::toNativeSeparators(RangeLibraryStore::fileName()), store.refusal()));
    } else if (store.keepsUnreadable()) {
        Prompter::warning(view->window(), tr("Saved Ranges Not Read"),
                          tr("The saved ranges stored in the settings could not be read, and no copy of them could "
                             "be kept. They are left as they are: changes to the saved ranges will not be stored."));
    } else {
        tellOfCopies(store, view->window());
    }
}

void storeRangeLibrary(HandSelectionTree* view, Range::Tree* tree, RangeLibraryStore& store)
{
    const auto outcome = store.write(captureTreeState(view, tree));
    // Another copy of the program may have left a value that cannot be read.
    tellOfCopies(store, view->window());
    warnUnlessSettingsWritten(outcome == RangeLibraryStore::Outcome::Failed ? store.error() : QString(),
                              RangeLibraryStore::fileName(),
                              view->window());
}
