#pragma once

class QLabel;
class QMainWindow;
class QProgressBar;
class QString;
class QWidget;

// The Updater's window: a status label, the progress bar and the action label on a grey gradient, 326 x 80.
struct UpdaterClass
{
    QWidget* centralWidget = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* actionLabel = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
    // The action label's text, with the room it needs.
    void setAction(const QString& text);
};
