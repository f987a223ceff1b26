#pragma once

#include "app/SplashFrame.h"
#include "foundation/dialogs/Prompter.h"

#include <QByteArray>
#include <QDialog>
#include <QNetworkAccessManager>
#include <QUrl>

#include <string>

class QLabel;
class QNetworkReply;

// The frameless window shown before the main window: asks the web host for the newest version, offers to install a
// newer one, warns when the check fails (until told to ignore that for good), then prepares the evaluation library.
// It closes itself with a result code: `InstallUpdate` or `Start`. The start never depends on the check: without a
// host, with the check switched off, on any failure or after a transfer timeout it goes on to the start step.
class SplashScreen : public QDialog
{
    Q_OBJECT

public:
    enum ResultCode { NoResult = 0, InstallUpdate = 1, Start = 2 };

    struct Options
    {
        QUrl host;                     // the web host; not usable: no request at all
        bool checkForUpdates = true;   // the option "checkForUpdates"; false: no request
        int transferTimeoutMs = 10000; // a host that accepts and then says nothing counts as failed after this
        int startPauseMs = 1000;       // the start step's pause

        // The build's web host and the user's option.
        static Options fromSettings();
    };

    explicit SplashScreen(QWidget* parent = nullptr, const Options& options = Options::fromSettings());

    int resultCode() const { return code; }
    void setStatusText(const std::string& text);

    // The question after a newer version was found, and the warning after a failed check; both stay on top, as the
    // splash screen does, so neither opens hidden behind it.
    static Prompter::Message updateAvailableMessage();
    static Prompter::Message updateCheckFailedMessage(const QUrl& host);

public slots:
    void reject() override;

private slots:
    void onNetworkReplyForVersionCheck(QNetworkReply* reply);
    void setNewNonUpdateStep();

private:
    void setupUi();
    void retranslateUi();
    void readReplyHead(QNetworkReply* reply);
    void warnAboutFailedCheck();

    SplashFrame frame;
    QLabel* action = nullptr;
    QNetworkAccessManager network;
    Options options;
    QByteArray replyHead;
    bool replyHeadComplete = false;
    int code = NoResult;
};
