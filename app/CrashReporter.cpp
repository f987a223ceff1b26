/*
 * Installs the crash handlers and, once that has succeeded, deals with the reports earlier runs
 * left behind. Reports are read from a folder below the user's data folder; files set aside there
 * are named to the user first. With a usable web address the user is asked whether to post the
 * reports, otherwise whether to delete or keep them. A report is removed when the host has
 * accepted it, when the user declines to send, or when the user picks Delete.
 */
#include "app/CrashReporter.h"

#include "common/ProgramVersion.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/crash_handler.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <functional>
#include <memory>
#include <vector>

namespace {
// The program's own folders below the user's data folder.
constexpr const char* reportPlace = "Morvath/Velmarquint/crashReports";

QString dataFolder()
{
    // The generic location carries no organisation or application name, so reportPlace has to
    // supply both.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString reportQuestion(int count)
{
    return count == 1 ? QString("Velmarquint ended unexpectedly. Do you want to send the crash report to Morvath to "
                                "help fix the problem?")
                      : QString("Velmarquint ended unexpectedly %1 times. Do you want to send the crash reports to "
                                "Morvath to help fix the problem?")
                            .arg(count);
}

// Starts every post at once, then waits in a local event loop, so the call returns with the
// outcomes filled in. Entry i of sent belongs to entry i of reports.
void sendReports(const std::vector<platform::CrashReport>& reports, const QUrl& address, int transferTimeoutMs,
                 std::vector<bool>& sent)
{
    QNetworkAccessManager network;
    QEventLoop loop;
    int outstanding = 0;
    // Replaces whatever the caller put in: from here on a report counts as sent only if its own
    // reply says so.
    sent.assign(reports.size(), false);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8");
        // With a positive value, a stalled transfer is aborted and still emits finished, so a
        // silent host cannot keep the loop waiting.
        request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(reports[i].text));
        ++outstanding;
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, i] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // Both tests are needed: a 204 reply is no network error, yet it leaves the entry
            // false and the report on disk.
            sent[i] = reply->error() == QNetworkReply::NoError && status.toInt() == 200;
            // The reply is still emitting its signal here, so its deletion is left to the event
            // loop.
            reply->deleteLater();
            if (--outstanding == 0)
                loop.quit();
        });
    }
    // With no posts started nothing would ever call quit, and exec would not return.
    if (outstanding > 0)
        loop.exec();
}
// What stands by a report's name but is not one the handlers wrote is never read; the user is told, at each start
// while it is there, so it can be looked at or removed.
void tellOfLeftAside(const QString& folder, const platform::CrashReports& found)
{
    if (found.leftAside.empty())
        return;
    QStringList lines;
    for (const platform::LeftAside& left : found.leftAside)
        lines << QString("%1: %2.").arg(QFile::decodeName(left.name.c_str()), QString::fromStdString(left.why));
    Prompter::warning(
        nullptr, "Crash Report",
        QString("These files in \"%1\" have the name of a crash report but were not written by "
                "Velmarquint's crash reporter. They are not read nor sent, and are left as they are.\n\n%2")
            .arg(QDir::toNativeSeparators(folder), lines.join('\n')));
}

// Without a host the reports cannot go anywhere; asked at every start until they are gone, they never pile up unseen.
void offerToDeleteReports(const QString& folder, const platform::CrashReports& found,
                          const std::function<void(const QString&)>& showFolder)
{
    const int count = int(found.reports.size());
    const QString place = QDir::toNativeSeparators(folder);
    Prompter::Message question;
    question.icon = QMessageBox::Information;
    question.title = "Crash Report";
    question.text = count == 1
                        ? QString("Velmarquint ended unexpectedly. Its crash report is kept in \"%1\".").arg(place)
                        : QString("Velmarquint ended unexpectedly %1 times. Its crash reports are kept in \"%2\".")
                              .arg(count)
                              .arg(place);
    question.informativeText = "No web host is set for this copy of Velmarquint, so reports cannot be sent. Delete "
                               "them, or keep them and be asked again at the next start?";
    question.namedButtons = QStringList{"Delete", "Show Folder", "Keep"};
    // The numbers index namedButtons and match the cases below: Delete is the default, while
    // Escape gives 2, Keep, and so removes nothing.
    question.defaultNamedButton = 0;
    question.escapeNamedButton = 2;
    switch (Prompter::message(nullptr, question)) {
    case 0:
        for (const platform::CrashReport& report : found.reports)
            platform::removeCrashReport(found, report);
        break;
    case 1:
        // A caller's showFolder takes the place of the desktop's file manager. Either way the
        // reports stay, so the question returns at the next start.
        if (showFolder)
            showFolder(folder);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        break;
    default:
        break;
    }
}
} // namespace

QString crashReportFolder()
{
    return dataFolder() + QLatin1Char('/') + QLatin1String(reportPlace);
}

bool installCrashReporter(const QUrl& host)
{
    // The version as six significant digits: 1.20205.
    const std::string reason =
        platform::installCrashHandlers(QFile::encodeName(dataFolder()).toStdString(), reportPlace,
                                       "Morvath Velmarquint", QString::number(programVersion, 'g', 6).toStdString());
    // An empty reason means the handlers are in place. Otherwise the user is warned and earlier
    // reports are not offered in this run.
    if (!reason.empty()) {
        Prompter::warning(nullptr, QString::fromStdString(reason), "crInstall error");
        return false;
    }
    offerCrashReports(host);
    return true;
}

void uninstallCrashReporter()
{
    platform::uninstallCrashHandlers();
}

void offerCrashReports(const QUrl& host, int transferTimeoutMs, const std::function<void(const QString&)>& showFolder)
{
    const QString folder = crashReportFolder();
    const platform::CrashReports found =
        platform::readCrashReports(QFile::encodeName(dataFolder()).toStdString(), reportPlace);
    // A folder that could not be read ends the matter here, before any question about its reports.
    if (!found.problem.empty()) {
        Prompter::warning(nullptr, "Crash Report",
                          QString("The crash reports in \"%1\" are not read: %2.")
                              .arg(QDir::toNativeSeparators(folder), QFile::decodeName(found.problem.c_str())));
        return;
    }
    // Told before the check for an empty list, so files set aside are mentioned even when there is
    // no report to send.
    tellOfLeftAside(folder, found);
    if (found.reports.empty())
        return;
    const QUrl address = webAddress(host, "/crashReports/crashrprt.php");
    if (address.isEmpty()) {
        offerToDeleteReports(folder, found, showFolder);
        return;
    }

    Prompter::Message question;
    question.icon = QMessageBox::Question;
    question.title = "Crash Report";
    question.text = reportQuestion(int(found.reports.size()));
    question.informativeText = "A report holds the program version, the kind of error and the functions that were "
                               "running; nothing else.";
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    // Starts all true so that answering No removes every report unsent; only sendReports resets
    // the entries. If three reports are posted and the replies are 200, 500 and 200, the first and
    // third are removed and the second is offered again at the next start.
    std::vector<bool> sent(found.reports.size(), true);
    if (Prompter::message(nullptr, question) == QMessageBox::Yes)
        sendReports(found.reports, address, transferTimeoutMs, sent);
    for (std::size_t i = 0; i < found.reports.size(); ++i)
        if (sent[i])
            platform::removeCrashReport(found, found.reports[i]);
}
