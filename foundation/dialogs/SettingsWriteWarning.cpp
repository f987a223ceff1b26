/*
 * Turns the outcome of reading or writing a settings file into message boxes and a yes or no for
 * the caller. A write runs from writeSettingsOrWarn through writeChangedSettingsOrWarn, which
 * stores the values and passes the result to tellOfSettingsWrite; that reports a copy kept aside
 * and leaves the failure itself to warnUnlessSettingsWritten. The last step keeps its memory of
 * warned files for the whole run, shared by every caller. The check at start,
 * tellOfUnreadableSettings, stands apart and does not touch that memory.
 */
#include "foundation/dialogs/SettingsWriteWarning.h"

#include "foundation/dialogs/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

namespace {

// Files the user was warned of and that have not been written since.
QSet<QString> warnedFiles;

// Free functions have no QObject::tr, so the texts are looked up here under one fixed context;
// translations must be filed under the same context to be found.
QString tr(const char* text)
{
    return QCoreApplication::translate("Settings", text);
}

} // namespace

bool warnUnlessSettingsWritten(const QString& error, const QString& fileName, QWidget* parent)
{
    // A write that worked forgets the file: of two failures, a success and a third failure, the
    // first and the third bring a box.
    if (error.isEmpty()) {
        warnedFiles.remove(fileName);
        return true;
    }
    // The name is compared as spelled, so callers must pass the same spelling of a path for the
    // warning to stay single.
    if (!warnedFiles.contains(fileName)) {
        // Marked before the box opens: the box is modal and runs an event loop, and a write
        // failing meanwhile must not open a second one.
        warnedFiles.insert(fileName);
        Prompter::warning(parent, tr("Settings Not Saved"),
                          tr("The settings could not be written to \"%1\".\n\n%2\n\nThe file was left as it was. Until "
                             "it can be written (room on the disk, a writable file), changes to saved ranges, options, "
                             "schemas and colours are lost when the program ends.")
                              .arg(QDir::toNativeSeparators(fileName), error));
    }
    // Also reached when the box was held back, so the caller learns of each failure.
    return false;
}

bool tellOfSettingsWrite(const SettingsFileWrite& written, const QString& fileName, QWidget* parent)
{
    // Independent of the write's success and of the warned files: a copy kept before a failed
    // write can bring two boxes, this one first.
    if (!written.copy.isEmpty())
        Prompter::warning(parent, tr("Settings Not Read"),
                          (written.empty ? tr("The settings file \"%1\" held nothing. It was kept as \"%2\" before "
                                              "the settings were written.")
                                         : tr("The settings file \"%1\" could not be read whole: some of its lines "
                                              "were passed over. It was kept as \"%2\" before the settings were "
                                              "written."))
                              .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(written.copy)));
    return warnUnlessSettingsWritten(written.error, fileName, parent);
}

void tellOfUnreadableSettings(const QString& fileName, bool valuesUnreadable, QWidget* parent,
                              const QString& readRefusal)
{
    const UnreadableSettings kept = keepUnreadableSettings(fileName, valuesUnreadable);
    const QString name = QDir::toNativeSeparators(fileName);
    // The refusal passed in counts only here; for an unreadable file the reason found while
    // keeping it is told instead.
    if (!kept.unreadable) {
        // The file itself reads: only what the program reads it through failed, and a write still reaches the file.
        if (!readRefusal.isEmpty())
            Prompter::warning(parent, tr("Settings Not Read"),
                              tr("The settings file \"%1\" could not be read: %2. The program starts with its default "
                                 "options, schemas and colours; the file is left as it is.")
                                  .arg(name, readRefusal));
        return;
    }
    // The order of the cases matters: a refusal is tested first, as a refused file without a copy
    // would otherwise get the text for a copy that failed.
    const QString text =
        !kept.refusal.isEmpty()
            ? tr("The settings file \"%1\" was not read: %2. It is left as it is: until it can be read, the program "
                 "starts with its default options, schemas and colours, and changes to them are not stored.")
                  .arg(name, kept.refusal)
        : kept.empty && !kept.copy.isEmpty()
            ? tr("The settings file \"%1\" holds nothing, so the program starts with its default options, schemas "
                 "and colours. It was kept as \"%2\".")
                  .arg(name, QDir::toNativeSeparators(kept.copy))
        : kept.copy.isEmpty()
            ? tr("The settings file \"%1\" could not be read whole: some of its values were passed over or do not "
                 "read as they were stored, and no copy of it could be kept. Schemas, custom sums or colours may be "
                 "missing.")
                  .arg(name)
            : tr("The settings file \"%1\" could not be read whole: some of its values were passed over or do not "
                 "read as they were stored, so schemas, custom sums or colours may be missing. It was kept as "
                 "\"%2\".")
                  .arg(name, QDir::toNativeSeparators(kept.copy));
    Prompter::warning(parent, tr("Settings Not Read"), text);
}

bool writeSettingsOrWarn(const QString& group, const std::vector<std::pair<QString, QVariant>>& values, QWidget* parent,
                         ProgramSettings* settings, IniSum sum)
{
    return writeChangedSettingsOrWarn(group, values, {}, parent, settings, sum);
}

bool writeChangedSettingsOrWarn(const QString& group, const SettingsValues& values, const SettingsValueTexts& shown,
                                QWidget* parent, ProgramSettings* settings, IniSum sum, const SettingsWhole& whole)
{
    // One name serves both the write and the warning, so the warned file is the one written.
    const QString fileName = settings ? settings->fileName() : nativeSettingsFileName();
    const SettingsFileWrite written =
        writeChangedSettingsValues(fileName, group, values, shown, QDate::currentDate(), sum, whole);
    // Reads the file again, checked as before.
    if (settings)
        settings->reread();
    // Told after the reread, which follows a failed write too, so code running while the box is
    // open already sees the file's present values.
    return tellOfSettingsWrite(written, fileName, parent);
}
