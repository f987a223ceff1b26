#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The two-panel frame the splash screen and the blocking window share, on a transparent dialog: a light upper panel
// with the logo and the title between two spacers, and a lower panel below. Each window adds its own labels.
struct SplashFrame
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* upperWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLabel* label = nullptr; // the logo
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_2 = nullptr; // the title
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QWidget* lowerWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;

    // Builds the frame into `dialog`, which is named `formName` when it has no name yet.
    void setupUi(QDialog* dialog, const char* formName, int width, int height);
    // Sets the frame's texts in the translation context `context`.
    void retranslateUi(QDialog* dialog, const char* context);
};
