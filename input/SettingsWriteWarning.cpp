#include "input/SettingsWriteWarning.h"

#include "input/Prompter.h"

#include "common/SettingsSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>

namespace {

// Files the user was warned of and that have not been written since.
QSet<QString> warnedFiles;

} // namespace

bool warnUnlessSettingsWritten(bool written, const QString& fileName, QWidget* parent)
{
    if (written) {
        warnedFiles.remove(fileName);
        return true;
    }
    if (!warnedFiles.contains(fileName)) {
        warnedFiles.insert(fileName);
        Prompter::warning(parent, QCoreApplication::translate("Settings", "Settings Not Saved"),
                          QCoreApplication::translate("Settings",
                                                      "The settings could not be written to \"%1\". Make room on the "
                                                      "disk or make the file writable: until then, changes to saved "
                                                      "ranges, schemas and colours are lost when the program ends.")
                              .arg(QDir::toNativeSeparators(fileName)));
    }
    return false;
}

bool syncSettingsOrWarn(QSettings& settings, QWidget* parent)
{
    return warnUnlessSettingsWritten(syncSettings(settings), settings.fileName(), parent);
}
