/*
 * Runs a version check over the network, then prepares the program and closes with a result code.
 * The constructor either sends the request or, with nothing to ask, queues the start step.
 * Arriving data collects in a bounded buffer, and the finished handler compares the version found
 * there with the program's own. Accepting the update closes the window at once; the other outcomes
 * pass through the start step. The result code must be set before close(), because closing ends in
 * reject(), which refuses while there is no result.
 */
#include "app/SplashScreen.h"

#include "app/VersionReply.h"
#include "common/ProgramSettings.h"
#include "common/ProgramVersion.h"
#include "common/WebHost.h"
#include "foundation/Random.h"
#include "foundation/dialogs/SettingsWriteWarning.h"

#include <tallyforge/Tallyforge.h>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

SplashScreen::Options SplashScreen::Options::fromSettings()
{
    Options options;
    options.host = webHost();
    // A missing setting counts as switched on.
    options.checkForUpdates = ProgramSettings()->value("optionmenu/checkForUpdates", true).toBool();
    return options;
}

SplashScreen::SplashScreen(QWidget* parent, const Options& options) : QDialog(parent), options(options)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setupUi();
    retranslateUi();
    setStatusText("Searching for Updates...");

    connect(&network, &QNetworkAccessManager::finished, this, &SplashScreen::onNetworkReplyForVersionCheck);
    // An empty address stands for both cases without a request: the check switched off and a host
    // that cannot be used.
    const QUrl address = options.checkForUpdates ? webAddress(options.host, "/Downloadables/version.php") : QUrl();
    if (address.isEmpty()) {
        // Nothing to ask: start as soon as the window runs.
        QTimer::singleShot(0, this, [this] {
            setNewNonUpdateStep();
            close();
        });
        return;
    }
    QNetworkRequest request(address);
    // Running into the timeout aborts the transfer, which reaches the finished handler as an error
    // and so takes the path of a failed check.
    request.setTransferTimeout(options.transferTimeoutMs);
    QNetworkReply* reply = network.get(request);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readReplyHead(reply); });
}

void SplashScreen::setupUi()
{
    frame.setupUi(this, "SplashScreen", 466, 164);
    // The label's parent and layout come from the frame, so the frame must be built first.
    action = new QLabel(frame.widget);
    action->setObjectName("action");
    frame.verticalLayout_2->addWidget(action);
}

void SplashScreen::retranslateUi()
{
    frame.retranslateUi(this, "SplashScreen");
    action->setText(QCoreApplication::translate("SplashScreen", " Initializing..."));
}

void SplashScreen::setStatusText(const std::string& text)
{
    action->setText(QString::fromStdString(text));
    action->adjustSize();
}

Prompter::Message SplashScreen::updateAvailableMessage()
{
    Prompter::Message message;
    message.icon = QMessageBox::Information;
    message.title = "Update available";
    message.text = "An update is available. Press Ok to install it.";
    message.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    message.extraFlags = Qt::WindowStaysOnTopHint;
    message.windowIcon = QIcon(":/favicon.ico");
    return message;
}

Prompter::Message SplashScreen::updateCheckFailedMessage(const QUrl& host)
{
    Prompter::Message message;
    message.icon = QMessageBox::Warning;
    message.title = "Update Check Failed";
    message.text = "Check for updates failed. Please make sure that this software has sufficient permissions to access "
                   "the internet. Otherwise, checks for updates cannot be performed. Alternatively, you can get the "
                   "newest update by starting VelmarquintUpdater or download it at " +
                   host.adjusted(QUrl::RemovePath).toString().toHtmlEscaped() +
                   "<br/><br/>Press Ignore to disable this warning in the future.";
    // The text contains line break tags, which is why the host is HTML-escaped above: a character
    // such as & in it must not be read as markup.
    message.textFormat = Qt::RichText;
    message.buttons = QMessageBox::Ok | QMessageBox::Ignore;
    message.extraFlags = Qt::WindowStaysOnTopHint;
    return message;
}

// Keeps at most the head of the reply: a first line is all that counts, and a host sending without end must not
// fill the memory. Replies other than 200 are not read; they fail anyway.
void SplashScreen::readReplyHead(QNetworkReply* reply)
{
    if (replyHeadComplete || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    // Reads no more than the room left: with a limit of 100 and 90 bytes held, at most 10 are
    // taken.
    replyHead += reply->read(maximumVersionReplyHead - replyHead.size());
    if (replyHead.size() >= maximumVersionReplyHead) {
        // Set before abort(), which emits finished with a cancelled error, possibly before it
        // returns. The flag tells the handler that this was a deliberate stop and the head is good
        // to use.
        replyHeadComplete = true;
        reply->abort();
    }
}

void SplashScreen::onNetworkReplyForVersionCheck(QNetworkReply* reply)
{
    // Deleted later, not here, because this handler can run inside a signal or an abort() call of
    // the same reply.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing network error is not enough: a 204, for example, is no error either but brings no
    // version, so the status must be exactly 200.
    const bool succeeded =
        replyHeadComplete || (reply->error() == QNetworkReply::NoError && status.isValid() && status.toInt() == 200);
    if (succeeded) {
        // Fetches what is still unread when the transfer ends, within the same limit.
        if (!replyHeadComplete)
            replyHead += reply->read(maximumVersionReplyHead - replyHead.size());
        // The question opens only for a strictly newer version. Any answer but Ok falls through to
        // the normal start.
        if (newestVersionFromReply(replyHead) > programVersion &&
            Prompter::message(nullptr, updateAvailableMessage()) == QMessageBox::Ok) {
            code = InstallUpdate;
            close();
            return;
        }
    } else {
        warnAboutFailedCheck();
    }
    setNewNonUpdateStep();
    close();
}

void SplashScreen::warnAboutFailedCheck()
{
    ProgramSettings settings;
    // The setting silences only the box; the check itself still runs at each start.
    if (settings->value("PreStarter/ignoreInternetWarning", false).toBool())
        return;
    if (Prompter::message(nullptr, updateCheckFailedMessage(options.host)) == QMessageBox::Ignore)
        writeSettingsOrWarn(QStringLiteral("PreStarter"), {{QStringLiteral("ignoreInternetWarning"), true}}, nullptr,
                            &settings);
}

void SplashScreen::setNewNonUpdateStep()
{
    setStatusText("Starting...");
    // Lets the new status text be painted before the pause below blocks the event loop. An attempt
    // to close the window during this call is still refused, as the code is not set yet.
    QCoreApplication::processEvents();
    // The seed is the millisecond part of the time, 0 to 999, so there are at most 1000 different
    // seeds.
    Utils::Random::reseed(quint32(QTime::currentTime().msec()));
    QThread::msleep(static_cast<unsigned long>(options.startPauseMs));
    initializeAllBoardsBeforeCalculation();
    // Set last, so Start means that the library has been initialized.
    code = Start;
}

// Escape and closing do nothing until there is a result: the program must not start half-prepared.
void SplashScreen::reject()
{
    // exec() returns Rejected for both outcomes, so the caller has to read resultCode() to tell
    // them apart.
    if (code != NoResult)
        QDialog::reject();
}
