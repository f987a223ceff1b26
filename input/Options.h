#pragma once

#include <QString>

// The user's options: flags in the settings group "optionmenu", read afresh at each call so a change in the options
// takes effect at once.
namespace Options {
bool flag(const QString& key, bool fallback);
void setFlag(const QString& key, bool value);
} // namespace Options
