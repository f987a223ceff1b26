/*
 * Loads the saved-range library into the tree view and stores it again through QSettings. Loading
 * tries the INI settings and then the native ones, both by restoreStoredState, and turns to the
 * older layout only when neither gives a state. Storing touches the INI settings alone, which
 * loading asks first, so a stored library takes precedence over what the native settings still
 * hold.
 */
#include "input/RangeLibraryStorage.h"

#include "input/HandSelectionTree.h"
#include "input/HandSelectionTreeModel.h"
#include "input/HandSelectionTreeState.h"

#include "Range/RangeSerializeError.h"

#include <QSettings>

namespace {

// Loading and storing share these four names; changing one leaves libraries already stored
// unfound.
const QString organisation = QStringLiteral("Morvath");
const QString application = QStringLiteral("Velmarquint");
const QString group = QStringLiteral("HandSelection");
const QString stateKey = QStringLiteral("HandSelectionTreeNew");

// Restores the state stored under the key; false when there is none or it cannot be read.
bool restoreStoredState(QSettings& settings, HandSelectionTree* view)
{
    // The group is closed again before any return, because loadRangeLibrary opens it a second time
    // on the same native settings object.
    settings.beginGroup(group);
    const QVariant value = settings.value(stateKey);
    settings.endGroup();
    if (!value.isValid()) {
        return false;
    }
    try {
        restoreTreeState(readTreeState(value.toByteArray()), view);
    } catch (const Range::Exception::RangeSerializeError&) {
        // Unreadable data counts as no data, so the caller goes on to its next source.
        return false;
    }
    return true;
}

} // namespace

void loadRangeLibrary(HandSelectionTree* view)
{
    auto* model = qobject_cast<HandSelectionTreeModel*>(view->model());
    if (!model) {
        return;
    }
    QSettings iniSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    if (restoreStoredState(iniSettings, view)) {
        return;
    }
    QSettings nativeSettings(organisation, application);
    if (restoreStoredState(nativeSettings, view)) {
        return;
    }
    model->loadTreeFromLegacySettings();
    nativeSettings.beginGroup(group);
    restoreExpandedState(nativeSettings.value(QStringLiteral("treeOpenness")).toByteArray(), view);
}

void storeRangeLibrary(HandSelectionTree* view, Range::Tree* tree)
{
    QSettings iniSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    iniSettings.beginGroup(group);
    iniSettings.setValue(stateKey, writeTreeState(captureTreeState(view, tree)));
}
