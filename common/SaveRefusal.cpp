/*
 * Turns a file mode or an errno into a save problem, and a save problem into one message for the
 * user. The message is joined from what stands in the way, what to do about it, where a kept copy
 * lies and the system's reason. The two switches over the problem have to stay in step: a problem
 * missing from the first would give a message that names no file.
 */
#include "common/SaveRefusal.h"

#include <QCoreApplication>
#include <QDir>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SaveRefusal", text);
}

// What stands in the way, with %1 for the file's name.
QString whatStands(SaveProblem problem)
{
    switch (problem) {
    case SaveProblem::None:
        break;
    case SaveProblem::Folder:
        return tr("\"%1\" is a folder, not a file");
    case SaveProblem::Fifo:
        return tr("\"%1\" is a FIFO (a named pipe), not a file");
    case SaveProblem::Socket:
        return tr("\"%1\" is a socket, not a file");
    case SaveProblem::Device:
        return tr("\"%1\" is a device, not a file");
    case SaveProblem::LinkToNonFile:
        return tr("\"%1\" is a link to something that is not a file");
    case SaveProblem::MissingFolder:
        return tr("The folder for \"%1\" is not there");
    case SaveProblem::ReadOnlyFolder:
        return tr("The folder of \"%1\" cannot be written to");
    case SaveProblem::ReadOnlyFile:
        return tr("\"%1\" is read-only");
    case SaveProblem::DiskFull:
        return tr("There is not enough space on the disk for \"%1\"");
    case SaveProblem::Changed:
        return tr("\"%1\" was changed by something else while it was saved");
    case SaveProblem::Other:
        return tr("\"%1\" could not be written");
    }
    return QString();
}

// What the user can do about it.
QString whatToDo(SaveProblem problem, SaveName name)
{
    const bool chosen = name == SaveName::Chosen;
    switch (problem) {
    case SaveProblem::None:
        break;
    case SaveProblem::Folder:
    case SaveProblem::Fifo:
    case SaveProblem::Socket:
    case SaveProblem::Device:
    case SaveProblem::LinkToNonFile:
        return chosen ? tr("choose another name") : tr("move it out of the way, then try again");
    case SaveProblem::MissingFolder:
        return chosen ? tr("choose a folder that exists") : tr("make the folder, then try again");
    case SaveProblem::ReadOnlyFolder:
        return chosen ? tr("choose another folder") : tr("allow writing there, then try again");
    case SaveProblem::ReadOnlyFile:
        return chosen ? tr("choose another name, or make the file writable first")
                      : tr("make the file writable, then try again");
    case SaveProblem::DiskFull:
        return tr("make room, then try again");
    case SaveProblem::Changed:
        return tr("try again");
    case SaveProblem::Other:
        // No advice fits an unknown cause; the empty text makes the first part end in a full stop.
        return QString();
    }
    return QString();
}

} // namespace

SaveProblem problemOfKind(mode_t mode, bool throughLink)
{
    if (S_ISREG(mode))
        return SaveProblem::None;
    // Tested before the kinds below, so a link that ends at a folder gives LinkToNonFile, not
    // Folder.
    if (throughLink)
        return SaveProblem::LinkToNonFile;
    if (S_ISDIR(mode))
        return SaveProblem::Folder;
    if (S_ISFIFO(mode))
        return SaveProblem::Fifo;
    if (S_ISSOCK(mode))
        return SaveProblem::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SaveProblem::Device;
    return SaveProblem::Other;
}

// Sees only the error, not the call that failed, so a refused permission is put down to the
// folder. ReadOnlyFile and Changed never come from here.
SaveRefusal refusalOfError(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return {SaveProblem::DiskFull, code, {}};
    case EACCES:
    case EPERM:
    case EROFS:
        return {SaveProblem::ReadOnlyFolder, code, {}};
    case ENOENT:
    case ENOTDIR:
        return {SaveProblem::MissingFolder, code, {}};
    case EISDIR:
        return {SaveProblem::Folder, code, {}};
    default:
        // Other has only the system's reason to explain it, so a code of 0 becomes EIO and the
        // message still carries one.
        return {SaveProblem::Other, code != 0 ? code : EIO, {}};
    }
}

QString saveRefusalText(const QString& path, const SaveRefusal& refusal, SaveName name)
{
    if (!refusal.refused())
        return QString();
    const QString action = whatToDo(refusal.problem, name);
    // The path goes in before the parts are joined, so a "%1" in a file name is not filled by a
    // later part. A FIFO under a chosen name gives: "/tmp/a" is a FIFO (a named pipe), not a file:
    // choose another name.
    QString text = whatStands(refusal.problem).arg(QDir::toNativeSeparators(path)) +
                   (action.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + action + QLatin1Char('.'));
    if (!refusal.keptCopy.isEmpty())
        text += QLatin1Char(' ') +
                tr("Its old contents are kept beside it, in \"%1\".").arg(QDir::toNativeSeparators(refusal.keptCopy));
    // The text of strerror for 0 speaks of success, so 0 adds nothing.
    if (refusal.code != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(refusal.code)));
    return text;
}
