#pragma once

#include "common/WebHost.h"

#include <QDialog>
#include <QUrl>

class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWebView;

// The page host + "/changeLogContent.php" in a web view under "Release Notes & Other News:". Without a usable host
// the view stays empty.
class ReleaseNoteDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReleaseNoteDialog(QWidget* parent = nullptr, const QUrl& host = webHost());

private:
    void setupUi(const QUrl& host);
    void retranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWebView* webView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

// Shows the release notes once after each installation of a newer program version ("releaseNoteVersion" holds the
// version they were last shown for). Without a usable host there is nothing to show; the version is stored all the
// same.
void showReleaseNotesOnce(const QUrl& host = webHost());
