#pragma once

#include "platform/folder_walk.h"
#include "updater/CUnzipper.h"
#include "updater/UpdateTransaction.h"
#include "updater/UpdaterForm.h"
#include "updater/recovery/FolderFiles.h"
#include "updater/recovery/UpdaterLock.h"

#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QNetworkReply;
struct ArchiveRefusal;

// The Updater's window: downloads "Update.zip" from the web host into the installation folder, checks it and
// installs it there with a log, and starts the main program again when it closes, whatever happened before. One runs
// at a time in a folder: a second one says so and ends, leaving the first alone.
class Updater : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        QString installationFolder;        // absolute; the archive, the log and both programs are there
        QString installationFolderProblem; // why there is none, when it is empty: nothing is installed or started
        QUrl host;                         // the web host; one that is not usable gets no request: a failed download
        int transferTimeoutMs = 30000;     // a download that moves no byte for this long has failed
        int downloadDeadlineMs = 2 * 60 * 60 * 1000; // a download not complete by then has failed
        // A download that receives less than this in any period of `rateWindowMs` (the first one being its grace
        // period) has failed; 0 checks nothing.
        qint64 minimumBytesPerSecond = 1024;
        int rateWindowMs = 60000;
        // Writes downloaded data to "Update.zip"; empty: the plain write.
        CUnzipper::Writer writeDownload;
        // Writes extracted data; empty: the plain write.
        CUnzipper::Writer write;
        // Sets an extracted file's permission bits; empty: the plain fchmod.
        CUnzipper::ModeChange changeMode;
        // How files are renamed into place and back, linked and renamed aside; empty members: the plain calls.
        FolderChanges changes;
        // The wait after a failed extraction attempt; a timed wait that processes no events.
        std::function<void(std::chrono::milliseconds)> pause;
        // Starts the main program detached; false when it could not be started.
        std::function<bool(const QString& program, const QString& folder)> startProgram;

        // The folder of this executable (platform/executable_folder.h), the build's web host, a real wait, and a
        // start as the user who asked for the update.
        static Options standard();
    };

    static constexpr int attemptsPerSeries = 3;
    static constexpr std::chrono::milliseconds pauseAfterFailedAttempt{500};

    explicit Updater(const Options& options, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Updater() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onNetworkReply();
    void onReadyRead();
    void updateDataReadProgress(qint64, qint64);

private:
    bool takeLock();
    bool openArchiveFile();
    void sendRequest();
    bool replyReceivedWhole(QNetworkReply* reply);
    void removeDownload();
    void abandonDownload();
    // How a download that did not arrive whole ended.
    enum class DownloadEnd {
        noConnection, // no connection could be made, or no answer with status 200
        tooSlow,      // below the minimum rate
        deadline,     // not complete by the deadline
        stalled,      // nothing moved for the transfer timeout
        cutShort,     // the connection ended before the body was whole
    };
    DownloadEnd downloadEnd(QNetworkReply* finished) const;
    void reportDownloadFailure(DownloadEnd end = DownloadEnd::noConnection, qint64 total = -1);
    void reportWriteFailure();
    void checkRate();
    void failDownload(DownloadEnd why);
    void install(QNetworkReply* reply);
    enum class Outcome { installed, failed, aborted };
    Outcome extractUpdate(UpdateLog& log);
    bool stageEntry(CUnzipper& archive, UpdateTransaction& transaction, const std::string& name, UpdateLog& log);
    Outcome commit(UpdateTransaction& transaction, UpdateLog& log);
    void reportRefusal(const ArchiveRefusal& refusal, UpdateLog& log);
    std::string folder() const;

    Options options;
    UpdaterClass ui;
    QNetworkAccessManager network;
    FolderFiles files;                 // the installation folder, held open
    std::optional<UpdaterLock> lock;   // held until the Updater ends
    platform::FileDescriptor download; // "Update.zip", made new by this run
    QPointer<QNetworkReply> reply;
    qint64 bytesWritten = 0;
    qint64 bytesAtLastRateCheck = 0;
    QTimer deadline;
    QTimer rateCheck;
    int downloadError = 0;                // why a write of the download failed
    std::optional<DownloadEnd> stoppedAs; // why this run stopped the download itself
    bool installing = false;
    bool closeRequested = false;
    bool mainProgramStarted = false;
};

// Tells the user that "updateLog.txt" could not be written, `reason` in the system's words (UpdateLog::failure);
// nothing when it is empty.
void reportUpdateLogFailure(QWidget* parent, const std::string& reason);
