#pragma once
// Files in the user's folders (settings, their locks and kept copies, analyses, range trees, screenshots, exports,
// crash reports) are read and written as regular files only. A name may be a link, followed only where it ends at a
// regular file, or at a name not there yet, which a write creates as one. A folder, FIFO, socket or device is refused
// at once with a reason that names it: never opened in a way that could wait on it, never read into memory without
// end, never written over.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

struct UserFileRead
{
    QByteArray bytes;
    bool present = false; // false: nothing by that name (nor at the end of its link)
    QString error;        // empty when read or not there; else why not, in the system's words
    struct stat opened{}; // what was opened and read, as its descriptor tells (zero when nothing was)
};

enum class UserFileLink { Follow, Refuse };

// Reads a whole regular file of at most `sizeLimit` bytes. It is opened once, without blocking, and looked at on the
// descriptor it was opened as, so nothing can stand in for it between a look and the read. A larger file is read not
// at all. With UserFileLink::Refuse a link at the name is refused too.
UserFileRead readUserFile(const QString& path, qint64 sizeLimit, UserFileLink link = UserFileLink::Follow);

// Why a file of this kind (st_mode) cannot be read or written ("It is a FIFO (a named pipe), not a file"); empty for a
// regular file.
QString userFileKindRefusal(mode_t mode);

// "16 MiB": a size limit as messages name it.
QString sizeLimitText(qint64 bytes);
