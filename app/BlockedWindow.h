#pragma once

#include "app/SplashFrame.h"

#include <QDialog>

class QLabel;

// Shown while a poker client runs: the splash screen's frame with "Velmarquint is blocked while PokerStars is
// opened." in its lower panel. Frameless and application modal.
class BlockedWindow : public QDialog
{
    Q_OBJECT

public:
    explicit BlockedWindow(QWidget* parent = nullptr);

private:
    void setupUi();
    void retranslateUi();

    SplashFrame frame;
    QLabel* blockedLabel = nullptr;
};
