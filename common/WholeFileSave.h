#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file whole or not at all: into a temporary file beside it, swapped in only once every byte reached the
// disk, so a failed save leaves the old file as it was. `write` fills the device and says whether it could.
// Only a regular file is written over (userFileRefusal): a link is written through to it. Returns an empty text on
// success, else the reason in the system's words ("No space left on device").
QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly);
