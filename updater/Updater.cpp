/*
 * Downloads Update.zip into the installation folder, installs it as one transaction and starts the
 * main program again when the window closes. The constructor takes the lock, lets an interrupted
 * run be recovered, creates the archive file and sends the request; from then on the reply's
 * signals drive the work. Arriving data goes through the descriptor in `download`, and the end of
 * the transfer leads to either the installation or a message, then to the removal of the archive
 * and the close. `closeEvent` behaves by what `installing` and `mainProgramStarted` say, and
 * `closeRequested` carries a close made during the installation back to the extraction.
 */
#include "updater/Updater.h"

#include "common/WebHost.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/detached_start.h"
#include "platform/executable_folder.h"
#include "platform/own_file.h"
#include "platform/pending_delete.h"
#include "updater/ArchiveCheck.h"
#include "updater/ArchiveFile.h"
#include "updater/CUnzipper.h"
#include "updater/UpdateTransaction.h"
#include "updater/recovery/InstallRecovery.h"
#include "updater/recovery/SetAside.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

Q_LOGGING_CATEGORY(updaterLog, "velmarquint.updater")

// The status while a failure is shown, and after it.
const char* const failedText = "Update failed";

// A used-up quota counts as a full disk, since the user gets past both by making room.
bool diskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Has no capital and no full stop, because it is put after a colon, before ", so ..." or in the
// middle of a message.
const char* const noSpaceLeft = "there is not enough space left on the disk";

// False also when the identity is not allowed: no start is tried then, and `closeEvent` reports it
// like a start that failed.
bool startAsInvokingUser(const QString& program, const QString& folder)
{
    const platform::StartIdentity identity = platform::startIdentity();
    return identity.allowed && platform::startDetached(QFile::encodeName(program).toStdString(),
                                                       QFile::encodeName(folder).toStdString(), identity.user);
}

// Names in these boxes come from the archive: never read as markup.
QMessageBox::StandardButton warnPlainly(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    Prompter::Message message;
    message.icon = QMessageBox::Warning;
    message.title = title;
    message.text = text;
    message.buttons = buttons;
    message.textFormat = Qt::PlainText;
    return static_cast<QMessageBox::StandardButton>(Prompter::message(parent, message));
}

// How long a limit of the download is, as its messages say it.
QString durationText(int ms)
{
    // The largest unit that divides the time without a rest is used: 7200000 gives "2 hours",
    // 5400000 is no whole number of hours and gives "90 minutes", 90000 gives "90 seconds" and
    // 1500 gives "1.5 seconds".
    if (ms >= 3600000 && ms % 3600000 == 0)
        return ms == 3600000 ? QString("1 hour") : QString::number(ms / 3600000) + " hours";
    if (ms >= 60000 && ms % 60000 == 0)
        return ms == 60000 ? QString("1 minute") : QString::number(ms / 60000) + " minutes";
    return ms == 1000 ? QString("1 second") : QString::number(ms / 1000.0) + " seconds";
}

QString amountText(qint64 bytes)
{
    // The C locale keeps the number's form the same on every system, matching the English
    // messages; 1536 bytes give "1.5 KiB".
    return QLocale::c().formattedDataSize(bytes, 1);
}

} // namespace

void reportUpdateLogFailure(QWidget* parent, const std::string& reason)
{
    // An empty reason means that the log could be written, so callers pass on what they have
    // without testing it first.
    if (!reason.empty())
        warnPlainly(parent, logFailureTitle, QString::fromStdString(logFailureText(reason)));
}

Updater::Options Updater::Options::standard()
{
    Options options;
    // Not Qt's application folder, which is empty once an update has renamed a new Updater over this one's file, nor
    // the working folder: the link to its own file, as the main program finds its folder.
    const platform::ExecutableFolder own = platform::findExecutableFolder();
    // The folder and the reason it could not be found travel together; the constructor tests the
    // folder and shows the reason.
    options.installationFolder = QFile::decodeName(own.path.c_str());
    options.installationFolderProblem = QString::fromStdString(own.problem);
    options.host = webHost();
    // Sleeps in the calling thread, so the window does not react during a pause between attempts.
    options.pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    options.startProgram = startAsInvokingUser;
    return options;
}

// `folder()` reads the member `options`, not the parameter, so that member has to be initialised
// before `files`. A path that is not absolute gives `files` an empty string, so that it does not
// depend on the working folder.
Updater::Updater(const Options& options, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), options(options),
      files(QDir::isAbsolutePath(options.installationFolder) ? folder() : std::string())
{
    ui.setupUi(this);
    // With a close button (which needs the system menu): the window can be closed whenever the download or the
    // installation takes too long.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui.progressBar->setValue(10);
    if (!QDir::isAbsolutePath(this->options.installationFolder)) {
        // Without its own folder it has nothing to update, and no main program to start again.
        mainProgramStarted = true;
        const QString why = this->options.installationFolderProblem.isEmpty() ? QString("no folder was given")
                                                                              : this->options.installationFolderProblem;
        ui.setAction(failedText);
        warnPlainly(nullptr, failedText,
                    "The update could not be started: the folder of VelmarquintUpdater could not be found (" + why +
                        "). Nothing has been installed. Please start Velmarquint again.");
    } else if (takeLock()) {
        // Nothing is written before the lock is held; then what a killed run left is finished or undone first.
        const StartRecovery recovery = recoverInstallation(folder(), RecoveringProgram::updater, this->options.changes);
        // Told whatever the recovery came to, since a log that cannot be written does not stop the
        // update.
        reportUpdateLogFailure(nullptr, recovery.logFailure);
        if (recovery.needsRepair) {
            // An update over it would be refused: the full installer is what mends it.
            ui.setAction(failedText);
            warnPlainly(nullptr, repairTitle,
                        QString::fromStdString(repairText(
                            folder(), webAddress(this->options.host, "/Velmarquint").toString().toStdString())));
        } else if (openArchiveFile()) {
            // Comes after the lock, the recovery and the creation of the archive file, so a run
            // that fails at one of these does not rename its own executable.
            renameOwnExecutable(folder());
            sendRequest();
            // Skips the timer below: from here the end of the download closes the window.
            return;
        }
    }
    // Nothing downloaded, nothing installed: the window closes once it runs.
    QTimer::singleShot(0, this, &QWidget::close);
}

Updater::~Updater()
{
    // A reply still running must not call slots of an object that is being destroyed;
    // `abandonDownload` cuts the connection before it aborts.
    abandonDownload();
}

std::string Updater::folder() const
{
    // System calls take the path as bytes in the encoding of file names, while Qt's calls use the
    // QString in `options`.
    return QFile::encodeName(options.installationFolder).toStdString();
}

bool Updater::takeLock()
{
    // Kept in a member, not a local, because the lock has to outlast this call and the whole
    // download and installation.
    lock.emplace(files, UpdaterLock::Holder::updater);
    switch (lock->state()) {
    case UpdaterLock::State::held:
        return true;
    case UpdaterLock::State::updaterRunning:
        // The one that runs starts the main program when it is done.
        mainProgramStarted = true;
        Prompter::warning(nullptr, "Update already running",
                          "An update is already running. Velmarquint starts again when it is done.");
        return false;
    case UpdaterLock::State::unavailable:
        // `mainProgramStarted` stays false here, unlike beside a running updater: no other process
        // will start the main program, so the close of this window does.
        break;
    }
    warnPlainly(nullptr, failedText,
                QString("The update could not be started: ") + UpdateFiles::updaterLock +
                    " in the installation folder cannot be used, as " + QString::fromStdString(lock->problem()) +
                    ". Nothing has been installed.");
    return false;
}

bool Updater::openArchiveFile()
{
    // Each round starts afresh with the removal, so Retry works after the user has deleted the
    // file, made room or changed the permissions. Cancel is the way out without a file.
    for (;;) {
        // Whatever has the name is removed as itself: never what a link points to, never anything through it.
        errno = 0;
        const unsigned leftover = files.type(UpdateFiles::archive);
        // Cleared means that nothing had the name or that its removal succeeded. The creation is
        // tried in either case, but if the removal failed, the message speaks of that.
        const bool cleared = leftover == 0 || platform::removeAsItself(files.fd(), UpdateFiles::archive) != 0;
        // Saved at once, because the creation below sets errno anew.
        const int removalError = errno;
        errno = 0;
        platform::OwnFile created =
            platform::openOwnFile(files.fd(), UpdateFiles::archive, platform::OwnFileUse::create, 0600);
        if (created.descriptor.valid()) {
            // Writing, checking and unpacking use this descriptor, so what is installed is what
            // was downloaded, even if the name comes to belong to another file meanwhile.
            download = std::move(created.descriptor);
            return true;
        }
        const int creationError = errno;
        QString text;
        // The order of the cases matters: a full disk explains a failed creation, not a leftover
        // that could not be removed. A leftover regular file gets the system's reason, any other
        // kind is named as what it is.
        if (cleared && diskFull(creationError))
            text = QString("Update.zip could not be created in the installation folder: ") + noSpaceLeft +
                   ". Please make room, so that a new update can be loaded.";
        else if (!cleared && leftover == S_IFREG)
            text = QString("Update.zip in the installation folder could not be removed (") +
                   QString::fromLocal8Bit(std::strerror(removalError)) +
                   "). Please delete the file, so that a new update can be loaded.";
        else if (!cleared)
            text = "Update.zip in the installation folder is " + QString::fromStdString(platform::fileKind(leftover)) +
                   " and could not be removed. Please remove it, so that a new update can be loaded.";
        else
            text = "Update.zip could not be created in the installation folder, as " +
                   QString::fromStdString(created.problem) + ". Please make sure that the folder can be written.";
        const QMessageBox::StandardButton answer =
            warnPlainly(nullptr, "Could not write to Update.zip", text, QMessageBox::Retry | QMessageBox::Cancel);
        if (answer != QMessageBox::Retry)
            return false;
    }
}

void Updater::sendRequest()
{
    // An empty address stands for a host from which no request may be made. As this runs in the
    // constructor, the failure is reported from a timer, once the event loop runs.
    const QUrl address = webAddress(options.host, "/Downloadables/Update.zip");
    if (address.isEmpty()) {
        // No request to any other address, not even a first one.
        QTimer::singleShot(0, this, [this] {
            reportDownloadFailure();
            // Needed here because no reply exists: `abandonDownload`, which the close calls,
            // returns before the removal when there is none.
            removeDownload();
            close();
        });
        return;
    }
    QNetworkRequest request(address);
    // A redirect is not followed: its 3xx status ends the transfer, and `replyReceivedWhole`
    // accepts nothing but 200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(options.transferTimeoutMs);
    reply = network.get(request);
    // Connecting after `get` loses nothing, as the reply sends its signals later, from the event
    // loop.
    connect(reply, &QNetworkReply::finished, this, &Updater::onNetworkReply);
    connect(reply, &QNetworkReply::readyRead, this, &Updater::onReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &Updater::updateDataReadProgress);

    // The transfer timeout catches only a server that stops; one that trickles is caught here.
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { failDownload(DownloadEnd::deadline); });
    deadline.start(options.downloadDeadlineMs);
    // A minimum of zero turns the rate check off. Otherwise it repeats with every window, while
    // the deadline fires once.
    if (options.minimumBytesPerSecond > 0) {
        connect(&rateCheck, &QTimer::timeout, this, &Updater::checkRate);
        rateCheck.start(options.rateWindowMs);
    }
}

void Updater::checkRate()
{
    // Counts what was stored since the last check, so a fast start does not make up for a later
    // trickle.
    const qint64 received = bytesWritten - bytesAtLastRateCheck;
    bytesAtLastRateCheck = bytesWritten;
    // Both sides are multiplied out to avoid a division that would round. With a minimum of 1000
    // bytes a second and a window of 30000 ms, the right side is 30000000: 29999 bytes give
    // 29999000 and fail, 30000 bytes pass.
    if (received * 1000 < options.minimumBytesPerSecond * options.rateWindowMs)
        failDownload(DownloadEnd::tooSlow);
}

void Updater::failDownload(DownloadEnd why)
{
    deadline.stop();
    rateCheck.stop();
    // Has to be set before the abort, which makes the reply emit `finished`; `onNetworkReply` then
    // asks `downloadEnd` for the reason, and that reads this value.
    stoppedAs = why;
    // Ends as any failed transfer does: the reply finishes with an error.
    if (reply)
        reply->abort();
}

void Updater::onReadyRead()
{
    auto* source = qobject_cast<QNetworkReply*>(sender());
    // After a failed write nothing more may be stored: a later piece would follow a gap in the
    // file.
    if (!source || downloadError != 0)
        return;
    qCDebug(updaterLog).nospace() << "Bytes found: " << source->bytesAvailable() << "\n";
    const QByteArray data = source->readAll();
    const auto length = static_cast<std::size_t>(data.size());
    errno = 0;
    // `options.writeDownload` takes the place of the normal writing where it is set. Either has to
    // store the whole piece or return false.
    if (!(options.writeDownload ? options.writeDownload(download.get(), data.constData(), length)
                                : platform::writeAll(download.get(), data.constData(), length))) {
        // What cannot be stored cannot be installed.
        downloadError = errno != 0 ? errno : EIO;
        source->abort();
        return;
    }
    // Counts stored bytes alone. The rate check, the comparison with the announced length and the
    // amount in the failure message rest on it.
    bytesWritten += data.size();
}

void Updater::updateDataReadProgress(qint64 received, qint64 total)
{
    // The total is not positive while the server has announced no length; the bar then stays where
    // it is.
    if (total <= 0)
        return;
    // The download fills the bar up to 90 and leaves the rest to `install`, which goes on at 92.
    // 50 of 200 bytes give 22.5, shown as 22.
    const float value = static_cast<float>(received) * 90.0f / static_cast<float>(total);
    if (value >= 0.0f && value <= 100.0f)
        ui.progressBar->setValue(static_cast<int>(value));
}

bool Updater::replyReceivedWhole(QNetworkReply* finished)
{
    // Status 200 is asked for as well, because a reply can end without a network error and still
    // not be the archive, such as a redirect that is not followed.
    if (downloadError != 0 || finished->error() != QNetworkReply::NoError ||
        finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt() != 200)
        return false;
    bool announced = false;
    // `announced` becomes false when the header is missing or is no number, which keeps a missing
    // length apart from a length of 0.
    const qint64 length = finished->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    // Without a length, only the archive itself shows that the connection ended before all of it came.
    return announced ? length == bytesWritten : !archiveCutShort(download.get());
}

void Updater::onNetworkReply()
{
    auto* finished = qobject_cast<QNetworkReply*>(sender());
    if (!finished)
        return;
    // Cleared before anything is shown: message boxes and the installation let events through, and
    // a close during them must not abort or delete this reply a second time. The timers stop for
    // the same reason.
    reply = nullptr;
    deadline.stop();
    rateCheck.stop();
    // The deletion waits until control is back in the event loop that called this slot, so
    // `finished` can still be used below.
    finished->deleteLater();
    // A failed write is asked for before the other failures, since it aborts the reply and would
    // otherwise look like a broken connection.
    if (replyReceivedWhole(finished))
        install(finished);
    else if (downloadError != 0)
        reportWriteFailure();
    else
        reportDownloadFailure(downloadEnd(finished),
                              finished->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    // Comes after the installation, which reads the archive through this descriptor, and before
    // the close, which may start the main program.
    removeDownload();
    close();
}

void Updater::removeDownload()
{
    if (!download.valid())
        return;
    // Only while the name is still that of the file this run made.
    struct stat made;
    struct stat named;
    // Device and inode together identify a file. The name is looked up without following a link,
    // so a link to the downloaded file does not count as that file and stays.
    if (fstat(download.get(), &made) == 0 &&
        fstatat(files.fd(), UpdateFiles::archive, &named, AT_SYMLINK_NOFOLLOW) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino)
        unlinkat(files.fd(), UpdateFiles::archive, 0);
    download = platform::FileDescriptor();
}

void Updater::abandonDownload()
{
    deadline.stop();
    rateCheck.stop();
    if (!reply)
        return;
    // Goes before the abort: its `finished` would otherwise reach `onNetworkReply`, which would
    // report a failure and close the window again.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
    removeDownload();
}

Updater::DownloadEnd Updater::downloadEnd(QNetworkReply* finished) const
{
    // Asked first, because a reply stopped by `failDownload` also ends with OperationCanceledError
    // and would be taken for a stalled one.
    if (stoppedAs)
        return *stoppedAs;
    // Only the transfer timeout cancels a reply that this run did not stop itself.
    if (finished->error() == QNetworkReply::OperationCanceledError)
        return DownloadEnd::stalled;
    if (finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt() == 200)
        return DownloadEnd::cutShort;
    // Whatever is left had no status 200: no answer came at all, or one with another status.
    return DownloadEnd::noConnection;
}

void Updater::reportDownloadFailure(DownloadEnd end, qint64 total)
{
    // Host name and site each have their own fallback, so the messages stay readable when no host
    // is set.
    const QString hostName = options.host.host().isEmpty() ? QString("the web host") : options.host.host();
    const QString site = options.host.isEmpty() ? QString("the product's web site")
                                                : options.host.adjusted(QUrl::StripTrailingSlash).toString();
    const QString manually = "install the update manually by downloading the latest update on " + site +
                             " and extracting it to your Velmarquint directory. We apology for the inconvenience.";
    // Handled apart, as there is no amount to tell. The default case below is therefore left with
    // `cutShort`.
    if (end == DownloadEnd::noConnection) {
        Prompter::warning(this, "Update failed",
                          "A connection to " + hostName +
                              " could not be established. Please make sure that VelmarquintUpdater has sufficient "
                              "permissions for internet access and restart the application. You can also " +
                              manually);
        return;
    }
    QString what;
    switch (end) {
    case DownloadEnd::tooSlow:
        what = "it arrived too slowly: less than " + amountText(options.minimumBytesPerSecond) + " a second over " +
               durationText(options.rateWindowMs);
        break;
    case DownloadEnd::deadline:
        what = "it was not complete after " + durationText(options.downloadDeadlineMs);
        break;
    case DownloadEnd::stalled:
        what = "nothing more arrived for " + durationText(options.transferTimeoutMs);
        break;
    default:
        what = "the connection ended before it was complete";
        break;
    }
    // A total of 0, which a missing length header gives, leaves out the second amount. With
    // 1572864 of 10485760 bytes the text reads "1.5 MiB of 10.0 MiB".
    const QString arrived = amountText(bytesWritten) + (total > 0 ? " of " + amountText(total) : QString());
    Prompter::warning(this, "Update failed",
                      "The update could not be downloaded from " + hostName + ": " + what + " (" + arrived +
                          " arrived). Nothing has been installed. Please restart the application to try again, or " +
                          manually);
}

void Updater::reportWriteFailure()
{
    const QString why =
        downloadError == ENOSPC || downloadError == EDQUOT
            ? QString("there is not enough space left on the disk. Please make room and start the update again")
            : "Update.zip could not be written (" + QString::fromLocal8Bit(std::strerror(downloadError)) + ")";
    Prompter::warning(this, failedText, "The update could not be downloaded: " + why + ". Nothing has been installed.");
}

void Updater::install(QNetworkReply*)
{
    ui.progressBar->setValue(92);
    ui.setAction("Installing...");
    // The extraction holds the event loop between entries; the window shows where it stands first.
    repaint();
    // From here a close is noted and not carried out, because the extraction still uses this
    // window, the descriptor and the log.
    installing = true;
    const std::string installation = folder();
    UpdateLog log(installation + "/" + UpdateFiles::log);
    const Outcome outcome = extractUpdate(log);
    // Has to be false again before `onNetworkReply` calls `close`, or `closeEvent` would ignore
    // that call too and the main program would not be started.
    installing = false;
    reportUpdateLogFailure(this, log.failure());
    if (outcome == Outcome::installed) {
        ui.progressBar->setValue(100);
        ui.setAction("Finished...");
    } else {
        // The window shows that nothing has been installed, not "Finished...".
        ui.setAction(outcome == Outcome::aborted ? "Update aborted" : failedText);
    }
}

Updater::Outcome Updater::extractUpdate(UpdateLog& log)
{
    const std::string installation = folder();
    log.write("Start extracting files...\n");
    // The file this run downloaded, whatever has its name now.
    CUnzipper archive(installation + "/" + UpdateFiles::archive, download.get());
    archive.SetWriter(options.write);
    archive.SetModeChange(options.changeMode);
    if (!archive.GoToFirstEntry()) {
        // Set before the message as well as by `install` afterwards, since the box holds the run
        // until it is answered and the window behind it should already show the failure.
        ui.setAction(failedText);
        Prompter::warning(this, "Iteration Failed", "Could not iterate to first file in update package.");
        return Outcome::failed;
    }
    // Until the first file is replaced, a close of the window stops the installation.
    const auto goOn = [this] {
        // Lets a waiting close reach `closeEvent`, which sets `closeRequested`. Without this the
        // flag could not change while entries are checked or staged one after another.
        QCoreApplication::processEvents();
        return !closeRequested;
    };
    if (const std::optional<ArchiveRefusal> refusal = checkArchive(archive, goOn)) {
        // A check stopped by `goOn` also returns a refusal, so the close is looked at first;
        // otherwise the user's own cancelling would be reported as a faulty package.
        if (closeRequested) {
            log.write("Update cancelled. Nothing has been installed.\n");
            return Outcome::aborted;
        }
        ui.setAction(failedText);
        reportRefusal(*refusal, log);
        return Outcome::failed;
    }
    // Its destructor discards what is not committed, so a return from here on leaves no staged
    // files to be removed by hand.
    UpdateTransaction transaction(installation, log, options.changes);
    if (!transaction.begin(archive)) {
        ui.setAction(failedText);
        // The full disk comes before the other reasons because the user can do something about it.
        const bool full = diskFull(transaction.beginError());
        const std::string why = full ? noSpaceLeft
                                : transaction.earlierUnfinished()
                                    ? "an earlier update could not be finished or undone yet, as updateLog.txt says"
                                    : "the installation folder cannot be written";
        log.write("Update failed: " + why + ". Nothing has been installed.\n");
        warnPlainly(this, "Update failed",
                    "The update could not be installed: " + QString::fromStdString(why) +
                        (full ? ". Please make room and start the update again." : ".") +
                        " Nothing has been installed.");
        return Outcome::failed;
    }
    // `begin` has left the archive on its first entry, so the loop stages that one before it moves
    // on.
    do {
        UnzipEntryInfo info;
        archive.GetEntryInfo(info);
        log.write("Extracting " + info.name + "...\n");
        const bool staged = stageEntry(archive, transaction, info.name, log);
        // The two ways to stop differ in the log alone: a close after a staged entry is
        // "cancelled", the user's Abort after failed attempts is "aborted". The last entry is
        // followed by this test too, which is the last moment a close can stop the installation.
        if (!staged || !goOn()) {
            transaction.discard();
            log.write(std::string("Update ") + (staged ? "cancelled" : "aborted") +
                      ": the extracted files have been removed. Nothing has been installed.\n");
            return Outcome::aborted;
        }
    } while (archive.GoToNextEntry());
    return commit(transaction, log);
}

bool Updater::stageEntry(CUnzipper& archive, UpdateTransaction& transaction, const std::string& name, UpdateLog& log)
{
    for (;;) {
        // The pause follows every failed attempt, the last of a series included. Retry begins a
        // new series at 1, so the number in the log counts the attempts of the last series. The
        // archive stays on the same entry, as the caller moves it on after success.
        for (int attempt = 1; attempt <= attemptsPerSeries; ++attempt) {
            if (transaction.stage(archive)) {
                log.write("\tExtracting successful. Number of attempts: " + std::to_string(attempt) + "\n");
                return true;
            }
            options.pause(pauseAfterFailedAttempt);
        }
        // The system's reason where it gave one; a file held open is what stops a write elsewhere.
        const std::string& reason = archive.LastError();
        // The full disk goes first, then the system's own reason; the hint at another process is
        // shown when there is none.
        const QString why = diskFull(archive.LastErrorCode()) ? QString(": ") + noSpaceLeft + "."
                            : reason.empty()
                                ? QString(". Please make sure that the file is not opened by another process.")
                                : ": " + QString::fromStdString(reason) + ".";
        const QMessageBox::StandardButton answer =
            warnPlainly(this, "Uncompressing File Failed",
                        "File " + QString::fromStdString(name) + " could not be uncompressed" + why,
                        QMessageBox::Retry | QMessageBox::Abort);
        if (answer != QMessageBox::Retry)
            return false;
    }
}

Updater::Outcome Updater::commit(UpdateTransaction& transaction, UpdateLog& log)
{
    const UpdateTransaction::Outcome outcome = transaction.commit();
    // By now the transaction has ended in either case: its files are in place, or it has undone
    // what it could. What follows just tells the user.
    if (outcome.installed) {
        log.write("Update installed.\n");
        return Outcome::installed;
    }
    ui.setAction(failedText);
    if (!outcome.changedFolder.empty()) {
        // Changed by someone else while it ran: the log says what, instead of an installation.
        const unsigned now = files.type(outcome.changedFolder);
        // A kind of 0 means that nothing has the folder's name any more, so the text says
        // "changed" and not what replaced it.
        const std::string changed = "the folder " + outcome.changedFolder + " was " +
                                    (now != 0 ? "replaced by " + platform::fileKind(now) : std::string("changed")) +
                                    " while the update was being installed";
        log.write("Update failed: " + changed +
                  (outcome.putBack ? ". Every file replaced before has been put back.\n"
                                   : ", and not every file replaced before could be "
                                     "put back.\n"));
        warnPlainly(this, "Update failed",
                    "The update could not be installed: " + QString::fromStdString(changed) +
                        (outcome.putBack ? ". The installed version has been kept as it was."
                                         : ", and not every file could be put back. Please install the latest version "
                                           "manually; updateLog.txt lists what has been changed."));
    } else {
        // A full disk is told first: it is the reason, and room is what the user can make.
        const bool full = diskFull(outcome.error);
        std::string notReplaced = outcome.failedEntry + " could not be replaced";
        // With a full disk and an entry `a.txt` this gives "there is not enough space left on the
        // disk, so a.txt could not be replaced". The entry is empty when the renames could not be
        // recorded and nothing had been staged; the disk is then named alone.
        if (full)
            notReplaced = outcome.failedEntry.empty() ? noSpaceLeft : noSpaceLeft + (", so " + notReplaced);
        const QString shown = QString::fromStdString(notReplaced);
        // Decides the advice: with everything put back the old version still works as before,
        // otherwise a manual installation has to mend the mixture.
        if (outcome.putBack) {
            log.write("Update failed: " + notReplaced + ". Every file replaced before it has been put back.\n");
            warnPlainly(this, "Update failed",
                        "The update could not be installed: " + shown +
                            ". The installed version has been kept as it was." +
                            (full ? " Please make room and start the update again." : ""));
        } else {
            log.write("Update failed: " + notReplaced + ", and not every file replaced before it could be put back.\n");
            warnPlainly(this, "Update failed",
                        "The update could not be installed: " + shown +
                            ", and not every file could be put back. Please " + (full ? "make room and " : "") +
                            "install the latest version manually; updateLog.txt lists what has been changed.");
        }
    }
    return Outcome::failed;
}

void Updater::reportRefusal(const ArchiveRefusal& refusal, UpdateLog& log)
{
    // The reason has to be a predicate without a full stop, as it follows the entry's name in the
    // middle of the sentence.
    const std::string sentence = "its entry \"" + refusal.entry + "\" " + refusal.reason + ".";
    log.write("Update refused: " + sentence + " Nothing has been installed.\n");
    warnPlainly(this, "Update failed",
                "The update package cannot be installed: " + QString::fromStdString(sentence) +
                    " Nothing has been installed.");
}

void Updater::closeEvent(QCloseEvent* event)
{
    if (installing) {
        // Before the first file is replaced the installation stops; after, it finishes. The window closes by itself
        // either way.
        closeRequested = true;
        event->ignore();
        return;
    }
    // Does nothing when the download has already ended; closed earlier, the window takes the
    // transfer and its file with it.
    abandonDownload();
    // The lock stays until this Updater ends: a second one started meanwhile says that an update runs. The main
    // program's start leaves the folder alone until then, and the next start removes what this run set aside.
    if (!mainProgramStarted) {
        // Set before the start is tried, so that another close, possible while the warning below
        // is open, does not start the program a second time.
        mainProgramStarted = true;
        const QString program = QDir(options.installationFolder).filePath(UpdateFiles::mainProgram);
        if (!options.startProgram(program, options.installationFolder))
            Prompter::warning(this, "Start not successful", "Velmarquint could not be started.");
    }
    event->accept();
}
