#pragma once

#include <QMainWindow>

// The main window.
class Velmarquint : public QMainWindow
{
    Q_OBJECT

public:
    explicit Velmarquint(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

private:
    void setupUi();
    void retranslateUi();
    // Sets ":/style.qss" on the application, so it applies to every window; without it nothing changes.
    void loadStyleSheet();

    QWidget* centralWidget = nullptr;
};
