/*
 * Builds a frameless, application-modal dialog from a shared splash frame and puts one centred,
 * bold label in that frame's lower panel.
 */
#include "app/BlockedWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

BlockedWindow::BlockedWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("BlockWindow");
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setupUi();
    retranslateUi();
}

void BlockedWindow::setupUi()
{
    // The frame comes first, because the label takes the frame's lower widget as its parent and
    // joins its layout.
    frame.setupUi(this, "BlockScreen", 475, 164);
    blockedLabel = new QLabel(frame.lowerWidget);
    blockedLabel->setObjectName("label_3");
    QFont font;
    font.setBold(true);
    font.setItalic(false);
    font.setWeight(75);
    blockedLabel->setFont(font);
    blockedLabel->setAlignment(Qt::AlignCenter);
    frame.horizontalLayout_2->addWidget(blockedLabel);
    frame.horizontalLayout_2->setStretch(0, 5);
}

void BlockedWindow::retranslateUi()
{
    frame.retranslateUi(this, "BlockScreen");
    // The label is null until setupUi has run, so the constructor calls retranslateUi last.
    blockedLabel->setText(
        QCoreApplication::translate("BlockScreen", "Velmarquint is blocked while PokerStars is opened."));
}
