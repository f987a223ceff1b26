#pragma once

#include <QString>

class QSettings;
class QWidget;

// Tells the user, through the prompter, that a settings file could not be written, naming it. Once: no further
// warning of that file until a write of it has worked again, so a full disk does not bring a box at every close.
// Returns `written`.
bool warnUnlessSettingsWritten(bool written, const QString& fileName, QWidget* parent);
// Syncs the settings (syncSettings) and warns as above.
bool syncSettingsOrWarn(QSettings& settings, QWidget* parent);
