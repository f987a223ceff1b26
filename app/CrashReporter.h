#pragma once

#include "common/WebHost.h"

#include <QString>
#include <QUrl>

#include <functional>

// Crash reporting: fatal signals leave a report on disk (platform/crash_handler.h); at the next start the reports are
// offered to the user and, with consent, sent to the web host.

// Where reports wait for the next start: the user's data folder ($XDG_DATA_HOME) + "/Morvath/Velmarquint/crashReports".
// The folders below the user's data folder are the program's own: reached without following a link, a link among
// them is refused and named.
QString crashReportFolder();

// Installs the crash handlers, then offers the reports of earlier crashes. When the handlers cannot be installed, a
// warning titled with the reason says "crInstall error", and the result is false.
bool installCrashReporter(const QUrl& host = webHost());
void uninstallCrashReporter();

// Asks once whether to send the reports waiting in the crash-report folder, each read once before the question. With
// consent each is sent, as read, to host + "/crashReports/crashrprt.php" and deleted once the host has taken it (one
// the host did not take stays for the next start); declined reports are deleted unsent. Without a usable host the
// reports are offered for deletion, or shown in their folder (`showFolder`, the file manager when empty) and kept for
// the next start. A report is deleted only while its name still holds what was read. A folder reached through a link
// is not read: a warning names the link.
void offerCrashReports(const QUrl& host, int transferTimeoutMs = 10000,
                       const std::function<void(const QString&)>& showFolder = {});
