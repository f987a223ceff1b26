#pragma once
// Desktop styles a player may have chosen, set up as the desktop sets them up for every Qt program it starts: the
// style by QT_STYLE_OVERRIDE and its theme in a configuration folder of the desktop's (XDG_CONFIG_HOME) that the check
// controls. "kvantum-dark" is Kvantum with its dark theme KvArcDark, a style that paints its own colours; "breeze" is
// Breeze, which paints with the palette.

#include <QString>
#include <QStringList>

class QTemporaryDir;

QStringList desktopStyleNames();

// Before the application is made: points XDG_CONFIG_HOME at `desktopConfig` with the style's theme in it and sets
// QT_STYLE_OVERRIDE. False for a name not listed or a folder that cannot be written.
bool prepareDesktopStyle(const QString& name, const QTemporaryDir& desktopConfig);

// Once the application is made: empty when the desktop style is in force, else why not (its package not installed).
QString desktopStyleProblem(const QString& name);
