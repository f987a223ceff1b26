/*
 * Builds a dialog around a web page and decides from a version number in the settings whether to
 * show it. The constructor creates the widgets first and sets their texts afterwards, since the
 * texts need the label to exist. The one-time check reads the stored version, returns early when
 * that is current, and otherwise runs the dialog until it is closed before storing the present
 * version.
 */
#include "app/ReleaseNoteDialog.h"

#include "common/ProgramSettings.h"
#include "common/ProgramVersion.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <QtWebKitWidgets/QWebView>

#include <cmath>

ReleaseNoteDialog::ReleaseNoteDialog(QWidget* parent, const QUrl& host) : QDialog(parent)
{
    setupUi(host);
    retranslateUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void ReleaseNoteDialog::setupUi(const QUrl& host)
{
    if (objectName().isEmpty())
        setObjectName("ReleaseNoteDialog");
    resize(647, 436);
    QIcon icon;
    icon.addFile(":/velmarquint-Logo-small.png", QSize(), QIcon::Normal, QIcon::Off);
    setWindowIcon(icon);
    // The selector goes by object name, so the white background depends on the name set above.
    setStyleSheet("#ReleaseNoteDialog\n{\n\tbackground-color:#fff;\n}");
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");

    label = new QLabel(this);
    label->setObjectName("label");
    QFont font;
    font.setFamily("Arial");
    font.setPointSize(12);
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    verticalLayout->addWidget(label);

    frame = new QFrame(this);
    frame->setObjectName("frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName("horizontalLayout");
    webView = new QWebView(frame);
    webView->setObjectName("webView");
    webView->setStyleSheet("background-color:rgba(255,255,255,0);");
    webView->setRenderHints(QPainter::TextAntialiasing);
    const QUrl page = webAddress(host, "/changeLogContent.php");
    if (!page.isEmpty())
        webView->setUrl(page);
    horizontalLayout->addWidget(webView);
    verticalLayout->addWidget(frame);

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Close);
    verticalLayout->addWidget(buttonBox);
    // Index 1 is the frame: it takes the spare height, while the label and the button row keep
    // theirs.
    verticalLayout->setStretch(1, 1);

    // Close has the reject role, so the button ends the dialog through the rejected connection.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReleaseNoteDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("ReleaseNoteDialog", "Velmarquint - Release Notes"));
    label->setText(QCoreApplication::translate("ReleaseNoteDialog", "Release Notes & Other News:"));
}

void showReleaseNotesOnce(const QUrl& host)
{
    ProgramSettings settings;
    bool readable = false;
    // A missing key gives 0, and text that is not a number leaves readable false; both lead on to
    // the notes.
    const float shownFor = settings->value("releaseNoteVersion", 0.0f).toFloat(&readable);
    // The finite check matters for a stored "inf", which would count as newer than any version and
    // suppress the notes for good. With 2.5 stored, program version 2.5 returns here and 2.6 goes
    // on.
    if (readable && std::isfinite(shownFor) && shownFor >= programVersion)
        return;
    if (isUsableWebHost(host)) {
        ReleaseNoteDialog dialog(nullptr, host);
        dialog.setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
        Prompter::exec(dialog);
    }
    // Stored after the dialog has closed, so a program that ends while the notes are open shows
    // them again at the next start.
    writeSettingsOrWarn(QString(), {{QStringLiteral("releaseNoteVersion"), programVersion}}, nullptr, &settings);
}
