#include "updater/UpdaterForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

namespace {

// The labels grow to their text under the platform's font, which is larger than the one the window's measures were
// made for; one that would reach past the window's bottom moves up just enough, and the window widens for one that
// would reach past its right edge.
void fitToText(QLabel* label)
{
    const QSize needed = label->sizeHint();
    label->resize(qMax(label->width(), needed.width()), qMax(label->height(), needed.height()));
    QWidget* window = label->parentWidget()->window();
    const int bottom = window->maximumHeight();
    if (label->geometry().bottom() >= bottom)
        label->move(label->x(), qMax(0, bottom - label->height()));
    // The window's fixed width is its least: it widens to hold the label with the margin it has on the left.
    const int width = qMax(window->maximumWidth(), label->geometry().right() + 1 + label->x());
    window->setFixedSize(width, window->maximumHeight());
}

} // namespace

void UpdaterClass::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName("UpdaterClass");
    window->resize(326, 80);
    window->setMinimumSize(326, 80);
    window->setMaximumSize(326, 80);
    window->setStyleSheet("#centralWidget,#UpdaterClass\n{\n\tbackground:qlineargradient(spread:pad, x1:1, y1:1, "
                          "x2:0.267, y2:0.0282273, stop:0.504819 rgba(204, 204, 204, 255), stop:0.892045 rgba(238, "
                          "238, 238, 255))\n}");

    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");
    label = new QLabel(centralWidget);
    label->setObjectName("label");
    label->setGeometry(10, 10, 136, 13);
    progressBar = new QProgressBar(centralWidget);
    progressBar->setObjectName("progressBar");
    progressBar->setGeometry(10, 30, 311, 23);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    actionLabel = new QLabel(centralWidget);
    actionLabel->setObjectName("actionLabel");
    actionLabel->setGeometry(10, 60, 73, 13);
    window->setCentralWidget(centralWidget);

    retranslateUi(window);
}

void UpdaterClass::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(QCoreApplication::translate("UpdaterClass", "Updater"));
    label->setText(QCoreApplication::translate("UpdaterClass", "Update is being installed..."));
    fitToText(label);
    setAction(QCoreApplication::translate("UpdaterClass", "Downloading..."));
}

void UpdaterClass::setAction(const QString& text)
{
    actionLabel->setText(text);
    fitToText(actionLabel);
}
