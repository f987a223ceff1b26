/*
 * Turns a text list into a set of scene and widget pairs and looks misfits up in it. Reading a
 * file ends in the same parser as a text given directly.
 */
#include "FitExceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

FitExceptions FitExceptions::parse(const QString& text, QString* error)
{
    FitExceptions exceptions;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList words = lines[i].section('#', 0, 0).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // One bad line discards the pairs before it too. The error is written only on failure, and
        // its pointer must not be null.
        if (words.size() != 2) {
            *error = QString("line %1: expected a scene and a widget").arg(i + 1);
            return {};
        }
        exceptions.known.emplace(words[0], words[1]);
    }
    return exceptions;
}

FitExceptions FitExceptions::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QString("cannot read %1").arg(path);
        return {};
    }
    return parse(QString::fromUtf8(file.readAll()), error);
}

bool FitExceptions::excuses(const QString& scene, const QString& widget) const
{
    // The star stands for any widget, but a star as scene matches only literally.
    return known.count({scene, widget}) || known.count({scene, "*"});
}
