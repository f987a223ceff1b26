/*
 * Chooses a desktop style through environment variables and later checks that Qt took it up. Qt
 * reads them while the application is constructed, so prepareDesktopStyle comes before that and
 * desktopStyleProblem after it. Both go through styleKey, so the name set and the name checked
 * agree.
 */
#include "DesktopStyles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The key QT_STYLE_OVERRIDE names, and the style's object name once loaded.
QString styleKey(const QString& name)
{
    return name == QLatin1String("kvantum-dark") ? QStringLiteral("kvantum") : name;
}

} // namespace

QStringList desktopStyleNames()
{
    return {"kvantum-dark", "breeze"};
}

bool prepareDesktopStyle(const QString& name, const QTemporaryDir& desktopConfig)
{
    if (!desktopStyleNames().contains(name) || !desktopConfig.isValid())
        return false;
    if (name == QLatin1String("kvantum-dark")) {
        // Where Kvantum reads the theme chosen in its manager.
        if (!QDir(desktopConfig.path()).mkpath(QStringLiteral("Kvantum")))
            return false;
        QFile config(desktopConfig.filePath(QStringLiteral("Kvantum/kvantum.kvconfig")));
        const QByteArray text = "[General]\ntheme=KvArcDark\n";
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate) || config.write(text) != text.size())
            return false;
    }
    // Reached by both styles, though only Kvantum has a file in the folder. The final 1 replaces a
    // value already set.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(desktopConfig.path()).constData(), 1);
    setenv("QT_STYLE_OVERRIDE", styleKey(name).toLatin1().constData(), 1);
    return true;
}

QString desktopStyleProblem(const QString& name)
{
    const QString key = styleKey(name);
    // Case is ignored, so "Breeze" counts as "breeze".
    if (QApplication::style()->objectName().compare(key, Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("the desktop style %1 is not in force (style %2): is its package installed?")
        .arg(key, QApplication::style()->objectName());
}
