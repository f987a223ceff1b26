#pragma once

#include "updater/UpdaterForm.h"

#include <QFile>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CUnzipper;
class QNetworkReply;
class UpdateLog;
struct ArchiveRefusal;

// The Updater's window: downloads "Update.zip" from the web host into the installation folder, checks it and
// installs it there with a log, and starts the main program again when it closes, whatever happened before.
class Updater : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        QString installationFolder;    // absolute; the archive, the log and both programs are there
        QUrl host;                     // the web host; one that is not usable gets no request: a failed download
        int transferTimeoutMs = 30000; // a download that moves no byte for this long has failed
        // The wait after a failed extraction attempt; a timed wait that processes no events.
        std::function<void(std::chrono::milliseconds)> pause;
        // Starts the main program detached; false when it could not be started.
        std::function<bool(const QString& program, const QString& folder)> startProgram;

        // The folder of this executable, the build's web host, a real wait, and a start as the user who asked for
        // the update.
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
    bool openArchiveFile();
    void sendRequest();
    bool replyReceivedWhole(QNetworkReply* reply);
    void abandonDownload();
    void reportDownloadFailure();
    void install(QNetworkReply* reply);
    void extractUpdate();
    bool extractEntry(CUnzipper& archive, const std::string& name, std::optional<std::uint32_t> replacedMode,
                      UpdateLog& log);
    void reportRefusal(const ArchiveRefusal& refusal, UpdateLog& log);
    std::string folder() const;

    Options options;
    UpdaterClass ui;
    QNetworkAccessManager network;
    QFile archiveFile;
    QPointer<QNetworkReply> reply;
    qint64 bytesWritten = 0;
    bool writeFailed = false;
    bool installing = false;
    bool mainProgramStarted = false;
};
