/*
 * Reports the outcome of settings writes to the user and passes success back as a bool.
 * writeSettingsOrWarn performs the write, tellOfSettingsWrite mentions a kept copy of a partly
 * unreadable file, and warnUnlessSettingsWritten reports the error. The set warnedFiles, shared by
 * all calls, limits the error box to one for each run of failures of a file.
 */
#include "input/SettingsWriteWarning.h"

#include "input/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>

namespace {

// Files the user was warned of and that have not been written since.
QSet<QString> warnedFiles;

QString tr(const char* text)
{
    return QCoreApplication::translate("Settings", text);
}

} // namespace

bool warnUnlessSettingsWritten(const QString& error, const QString& fileName, QWidget* parent)
{
    // An empty error means success. Three failures in a row show one box; a success and then
    // another failure show a second.
    if (error.isEmpty()) {
        warnedFiles.remove(fileName);
        return true;
    }
    if (!warnedFiles.contains(fileName)) {
        // Entered before the box opens, so a failure reported meanwhile finds the file already
        // listed.
        warnedFiles.insert(fileName);
        Prompter::warning(parent, tr("Settings Not Saved"),
                          tr("The settings could not be written to \"%1\": %2. The file was left as it was. Make room "
                             "on the disk or make the file writable: until then, changes to saved ranges, options, "
                             "schemas and colours are lost when the program ends.")
                              .arg(QDir::toNativeSeparators(fileName), error));
    }
    return false;
}

bool tellOfSettingsWrite(const SettingsFileWrite& written, const QString& fileName, QWidget* parent)
{
    // Independent of the write's success: both boxes can follow from one call.
    if (!written.copy.isEmpty())
        Prompter::warning(parent, tr("Settings Not Read"),
                          tr("The settings file \"%1\" could not be read whole: some of its lines were passed over. "
                             "It was kept as \"%2\" before the settings were written.")
                              .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(written.copy)));
    return warnUnlessSettingsWritten(written.error, fileName, parent);
}

bool writeSettingsOrWarn(const QString& group, const std::vector<std::pair<QString, QVariant>>& values, QWidget* parent,
                         QSettings* settings)
{
    // Without a settings object the native settings file is written, and named in the messages.
    const QString fileName = settings ? settings->fileName() : nativeSettingsFileName();
    const SettingsFileWrite written =
        settings ? writeSettingsValues(*settings, group, values) : writeSettingsValues(fileName, group, values);
    return tellOfSettingsWrite(written, fileName, parent);
}
