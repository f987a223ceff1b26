/*
 * Builds a logo and title panel above an empty lower panel inside a dialog supplied by the caller.
 * The build step must run first, because it fills the pointers that the text step and the caller
 * use. The caller then adds its own widgets to the frame's layouts, as the splash screen does with
 * its status label below the title. Widgets and layouts belong to the dialog through their
 * parents, so the pointers must not be used once the dialog is gone.
 */
#include "app/SplashFrame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

void SplashFrame::setupUi(QDialog* dialog, const char* formName, int width, int height)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(formName);
    dialog->resize(width, height);
    // The fully transparent background lets the desktop show around the rounded panels only if the
    // dialog also has a translucent window, which the splash screen sets before calling this.
    dialog->setStyleSheet("QDialog,#SplashScreen\n{\n\tbackground-color:rgba(255, 255, 255, 0%);\n\tpadding:12px;\n}");
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");
    // Without spacing the two panels touch and look like one box. The upper panel has no bottom
    // border, so the line between them is the lower panel's top border.
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(12, 12, 12, 12);

    upperWidget = new QWidget(dialog);
    upperWidget->setObjectName("upperWidget");
    // Selecting by object name keeps the border and gradient off the labels inside the panel.
    upperWidget->setStyleSheet(
        "#upperWidget\n{\n\tborder-left-width: 1px;\n\tborder-right-width: 1px;\n\tborder-top-width: 1px;\n"
        "\tborder-bottom-width: 0px;\n\tborder-style: outset;\n\tborder-color: #777;\n"
        "\tborder-top-left-radius: 12px;\n\tborder-top-right-radius: 12px;\n"
        "\tbackground: qlineargradient(spread:pad, x1:1, y1:1, x2:0.267, y2:0.0282273, stop:0.504819 rgba(228, 228, "
        "228, 255), stop:0.892045 rgba(255, 255, 255, 255));\n}");
    horizontalLayout = new QHBoxLayout(upperWidget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(12);
    horizontalLayout->setContentsMargins(6, 6, 6, 6);
    // This spacer and its twin at the end of the row expand equally and so keep the logo and title
    // centred.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    label = new QLabel(upperWidget);
    label->setObjectName("label");
    label->setMaximumSize(64, 64);
    label->setPixmap(QPixmap(":/Resources/VQ-Logo-Big.png"));
    // Scales the pixmap to the label, which is at most 64 by 64, so a larger logo is shrunk
    // instead of cropped.
    label->setScaledContents(true);
    horizontalLayout->addWidget(label);
    widget = new QWidget(upperWidget);
    widget->setObjectName("widget");
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    label_2 = new QLabel(widget);
    label_2->setObjectName("label_2");
    label_2->setTextFormat(Qt::RichText);
    verticalLayout_2->addWidget(label_2);
    horizontalLayout->addWidget(widget);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer_2);
    verticalLayout->addWidget(upperWidget);

    lowerWidget = new QWidget(dialog);
    lowerWidget->setObjectName("lowerWidget");
    lowerWidget->setStyleSheet(
        "#lowerWidget\n{\n\tborder-width: 1px;\n\tborder-style: outset;\n\tborder-color: #777;\n"
        "\tborder-bottom-left-radius: 18px;\n\tborder-bottom-right-radius: 18px;\n"
        "\tbackground: qlineargradient(spread:pad, x1:0.489, y1:1, x2:0.488773, y2:0, stop:0 rgba(255, 255, 255, "
        "255), stop:0.892045 rgba(245,245,245, 255));\n}");
    horizontalLayout_2 = new QHBoxLayout(lowerWidget);
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    verticalLayout->addWidget(lowerWidget);
    // Shares the height 5 to 3 as far as the contents allow: a dialog 164 high has 140 left inside
    // its margins, about 87 for the upper panel and 53 for the lower.
    verticalLayout->setStretch(0, 5);
    verticalLayout->setStretch(1, 3);
}

void SplashFrame::retranslateUi(QDialog* dialog, const char* context)
{
    dialog->setWindowTitle(QCoreApplication::translate(context, "Dialog"));
    // The title is HTML, which the label's rich text format set during the build renders as a
    // heading.
    label_2->setText(QCoreApplication::translate(context, "<h1>Morvath Velmarquint</h1>"));
}
