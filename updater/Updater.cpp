#include "updater/Updater.h"

#include "common/WebHost.h"
#include "input/Prompter.h"
#include "platform/detached_start.h"
#include "updater/ArchiveCheck.h"
#include "updater/CUnzipper.h"
#include "updater/recovery/SetAside.h"
#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateLog.h"
#include "updater/UpdateTransaction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QTimer>

#include <sys/file.h>
#include <thread>

namespace {

Q_LOGGING_CATEGORY(updaterLog, "velmarquint.updater")

// The status while a failure is shown, and after it.
const char* const failedText = "Update failed";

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

} // namespace

void reportUpdateLogFailure(QWidget* parent, const std::string& reason)
{
    if (!reason.empty())
        warnPlainly(parent, logFailureTitle, QString::fromStdString(logFailureText(reason)));
}

Updater::Options Updater::Options::standard()
{
    Options options;
    options.installationFolder = QCoreApplication::applicationDirPath();
    options.host = webHost();
    options.pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    options.startProgram = startAsInvokingUser;
    return options;
}

Updater::Updater(const Options& options, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), options(options),
      archiveFile(QDir(options.installationFolder).filePath(UpdateFiles::archive))
{
    ui.setupUi(this);
    // With a close button (which needs the system menu): the window can be closed whenever the download or the
    // installation takes too long.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui.progressBar->setValue(10);
    if (!openArchiveFile()) {
        // Nothing downloaded, nothing installed: the window closes once it runs, which starts the main program.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    renameOwnExecutable(folder());
    sendRequest();
}

Updater::~Updater()
{
    abandonDownload();
}

std::string Updater::folder() const
{
    return QFile::encodeName(options.installationFolder).toStdString();
}

bool Updater::openArchiveFile()
{
    // Unbuffered, so that a write that fails is seen at once.
    while (!archiveFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QMessageBox::StandardButton answer = Prompter::warning(
            nullptr, "Could not write to Update.zip",
            "Writing to Update.zip not possible. Please make sure that Update.zip is not opened.To be sure, please "
            "delete the file, so that a new update can be loaded.",
            QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
        if (answer != QMessageBox::Retry)
            return false;
    }
    // Held while it runs: a start of either program meanwhile takes a download without it for a killed run's.
    flock(archiveFile.handle(), LOCK_EX | LOCK_NB);
    return true;
}

void Updater::sendRequest()
{
    const QUrl address = webAddress(options.host, "/Downloadables/Update.zip");
    if (address.isEmpty()) {
        // No request to any other address, not even a first one.
        QTimer::singleShot(0, this, [this] {
            archiveFile.close();
            reportDownloadFailure();
            QFile::remove(archiveFile.fileName());
            close();
        });
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(options.transferTimeoutMs);
    reply = network.get(request);
    connect(reply, &QNetworkReply::finished, this, &Updater::onNetworkReply);
    connect(reply, &QNetworkReply::readyRead, this, &Updater::onReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &Updater::updateDataReadProgress);

    // The transfer timeout catches only a server that stops; one that trickles is caught here.
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &Updater::failDownload);
    deadline.start(options.downloadDeadlineMs);
    if (options.minimumBytesPerSecond > 0) {
        connect(&rateCheck, &QTimer::timeout, this, &Updater::checkRate);
        rateCheck.start(options.rateWindowMs);
    }
}

void Updater::checkRate()
{
    const qint64 received = bytesWritten - bytesAtLastRateCheck;
    bytesAtLastRateCheck = bytesWritten;
    if (received * 1000 < options.minimumBytesPerSecond * options.rateWindowMs)
        failDownload();
}

void Updater::failDownload()
{
    deadline.stop();
    rateCheck.stop();
    // Ends as any failed transfer does: the reply finishes with an error.
    if (reply)
        reply->abort();
}

void Updater::onReadyRead()
{
    auto* source = qobject_cast<QNetworkReply*>(sender());
    if (!source || writeFailed)
        return;
    qCDebug(updaterLog).nospace() << "Bytes found: " << source->bytesAvailable() << "\n";
    const QByteArray data = source->readAll();
    if (archiveFile.write(data) != data.size()) {
        // What cannot be stored cannot be installed.
        writeFailed = true;
        source->abort();
        return;
    }
    bytesWritten += data.size();
}

void Updater::updateDataReadProgress(qint64 received, qint64 total)
{
    if (total <= 0)
        return;
    const float value = static_cast<float>(received) * 90.0f / static_cast<float>(total);
    if (value >= 0.0f && value <= 100.0f)
        ui.progressBar->setValue(static_cast<int>(value));
}

bool Updater::replyReceivedWhole(QNetworkReply* finished)
{
    if (writeFailed || finished->error() != QNetworkReply::NoError ||
        finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt() != 200)
        return false;
    bool announced = false;
    const qint64 length = finished->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    return !announced || length == bytesWritten;
}

void Updater::onNetworkReply()
{
    auto* finished = qobject_cast<QNetworkReply*>(sender());
    if (!finished)
        return;
    reply = nullptr;
    deadline.stop();
    rateCheck.stop();
    bool received = replyReceivedWhole(finished);
    received = archiveFile.flush() && received;
    archiveFile.close();
    received = received && archiveFile.error() == QFileDevice::NoError;
    finished->deleteLater();
    if (received)
        install(finished);
    else
        reportDownloadFailure();
    QFile::remove(archiveFile.fileName());
    close();
}

void Updater::abandonDownload()
{
    deadline.stop();
    rateCheck.stop();
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
    archiveFile.close();
    QFile::remove(archiveFile.fileName());
}

void Updater::reportDownloadFailure()
{
    const QString hostName = options.host.host().isEmpty() ? QString("the web host") : options.host.host();
    const QString site = options.host.isEmpty() ? QString("the product's web site")
                                                : options.host.adjusted(QUrl::StripTrailingSlash).toString();
    Prompter::warning(this, "Update failed",
                      "A connection to " + hostName +
                          " could not be established. Please make sure that VelmarquintUpdater has sufficient "
                          "permissions for internet access and restart the application. You can also install the "
                          "update manually by downloading the latest update on " +
                          site + " and extracting it to your Velmarquint directory. We apology for the inconvenience.");
}

void Updater::install(QNetworkReply*)
{
    ui.progressBar->setValue(92);
    ui.setAction("Installing...");
    // The extraction holds the event loop between entries; the window shows where it stands first.
    repaint();
    installing = true;
    const std::string installation = folder();
    UpdateLog log(installation + "/" + UpdateFiles::log);
    const Outcome outcome = extractUpdate(log);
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
    CUnzipper archive(installation + "/" + UpdateFiles::archive);
    archive.SetWriter(options.write);
    archive.SetModeChange(options.changeMode);
    if (!archive.GoToFirstEntry()) {
        ui.setAction(failedText);
        Prompter::warning(this, "Iteration Failed", "Could not iterate to first file in update package.");
        return Outcome::failed;
    }
    // Until the first file is replaced, a close of the window stops the installation.
    const auto goOn = [this] {
        QCoreApplication::processEvents();
        return !closeRequested;
    };
    if (const std::optional<ArchiveRefusal> refusal = checkArchive(archive, goOn)) {
        if (closeRequested) {
            log.write("Update cancelled. Nothing has been installed.\n");
            return Outcome::aborted;
        }
        ui.setAction(failedText);
        reportRefusal(*refusal, log);
        return Outcome::failed;
    }
    UpdateTransaction transaction(installation, log, {options.rename, {}, {}});
    if (!transaction.begin(archive)) {
        ui.setAction(failedText);
        log.write("Update failed: the installation folder cannot be written. Nothing has been installed.\n");
        warnPlainly(this, "Update failed",
                    "The update could not be installed: the installation folder cannot be written. Nothing has been "
                    "installed.");
        return Outcome::failed;
    }
    do {
        UnzipEntryInfo info;
        archive.GetEntryInfo(info);
        log.write("Extracting " + info.name + "...\n");
        const bool staged = stageEntry(archive, transaction, info.name, log);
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
        for (int attempt = 1; attempt <= attemptsPerSeries; ++attempt) {
            if (transaction.stage(archive)) {
                log.write("\tExtracting successful. Number of attempts: " + std::to_string(attempt) + "\n");
                return true;
            }
            options.pause(pauseAfterFailedAttempt);
        }
        // The system's reason where it gave one; a file held open is what stops a write elsewhere.
        const std::string& reason = archive.LastError();
        const QString why = reason.empty()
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
    if (outcome.installed) {
        log.write("Update installed.\n");
        return Outcome::installed;
    }
    ui.setAction(failedText);
    const QString entry = QString::fromStdString(outcome.failedEntry);
    if (outcome.putBack) {
        log.write("Update failed: " + outcome.failedEntry +
                  " could not be replaced. Every file replaced before it has been put back.\n");
        warnPlainly(this, "Update failed",
                    "The update could not be installed: " + entry +
                        " could not be replaced. The installed version has been kept as it was.");
    } else {
        log.write("Update failed: " + outcome.failedEntry +
                  " could not be replaced, and not every file replaced before it could be put back.\n");
        warnPlainly(this, "Update failed",
                    "The update could not be installed: " + entry +
                        " could not be replaced, and not every file could be put back. Please install the latest "
                        "version manually; updateLog.txt lists what has been changed.");
    }
    return Outcome::failed;
}

void Updater::reportRefusal(const ArchiveRefusal& refusal, UpdateLog& log)
{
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
    abandonDownload();
    if (!mainProgramStarted) {
        mainProgramStarted = true;
        const QString program = QDir(options.installationFolder).filePath(UpdateFiles::mainProgram);
        if (!options.startProgram(program, options.installationFolder))
            Prompter::warning(this, "Start not successful", "Velmarquint could not be started.");
    }
    event->accept();
}
