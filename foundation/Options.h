#pragma once

#include <QString>

class QWidget;

// The user's options: flags in the settings group "optionmenu", read afresh at each call so a change in the options
// takes effect at once.
namespace Options {
bool flag(const QString& key, bool fallback);
// Written whole or not at all; the user is told, over `parent`, of a failure or of a file kept aside
// (writeSettingsOrWarn).
void setFlag(const QString& key, bool value, QWidget* parent = nullptr);
} // namespace Options
