/*
 * Gathers the pointers through which the training page reaches its widgets after they are built.
 * They are null until setupUi has run, and afterwards they point to objects owned by the page, so
 * the struct deletes nothing and must not be used once the page is gone. A copy of it would refer
 * to the same widgets.
 */
#pragma once

// Pointers need no more than these declarations; code that calls a widget's methods has to include
// its header.
class CardRange;
class CardRangeText;
class HandRangeLine;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
class QWidget;

// The widgets of the training item page, built in code; setupUi builds them, retranslateUi sets their texts.
struct TrainingEquityItem
{
    // The page's outer layout, to which setupUi adds the blocks from top to bottom.
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* roundNumber = nullptr;
    QFrame* line = nullptr;
    QLabel* label = nullptr;
    CardRange* heroCards = nullptr;
    CardRangeText* heroCardsText = nullptr;
    QWidget* horizontalWidget_2 = nullptr;
    QLabel* label_3 = nullptr;
    CardRange* boardCards = nullptr;
    CardRangeText* boardCardsText = nullptr;
    QFrame* line_6 = nullptr;

    QWidget* widget = nullptr;
    QWidget* widget_4 = nullptr;
    QLabel* label_59 = nullptr;
    HandRangeLine* villainRange1 = nullptr;
    QWidget* widget_2 = nullptr;
    QWidget* villainRange2Widget = nullptr;
    QLabel* label_66 = nullptr;
    HandRangeLine* villainRange2 = nullptr;
    QWidget* widgetInput1 = nullptr;
    QLabel* equity1Label = nullptr;
    // Runs from 0 to 100, while the slider next to it runs from 0 to 200, so values need
    // converting between the two.
    QDoubleSpinBox* equity1Spin = nullptr;
    QSlider* equity1Slider = nullptr;
    QWidget* widgetInput2 = nullptr;
    QLabel* equity2Label = nullptr;
    QDoubleSpinBox* equity2Spin = nullptr;
    QSlider* equity2Slider = nullptr;
    QFrame* inputSeparator = nullptr;
    QFrame* line_2 = nullptr;

    QWidget* widgetSolve = nullptr;
    QLabel* equityLabel_2 = nullptr;
    QPushButton* solveButton = nullptr;
    QLabel* equityLabel_3 = nullptr;
    QLabel* loadingLabel = nullptr;

    // Parent of the result and difference widgets down to resultSeparator; its visibility decides
    // theirs.
    QWidget* gridWidget = nullptr;
    QWidget* widgetResult1 = nullptr;
    QLabel* equityLabel_4 = nullptr;
    // Closed to the user's input, but still set through setValue.
    QDoubleSpinBox* correctEquity1Spin = nullptr;
    QSlider* correctEquity1Slider = nullptr;
    QWidget* widgetResult2 = nullptr;
    QLabel* equityLabel_6 = nullptr;
    QDoubleSpinBox* correctEquity2Spin = nullptr;
    QSlider* correctEquity2Slider = nullptr;
    QWidget* widgetDifferences1 = nullptr;
    QLabel* equityLabel_5 = nullptr;
    QLabel* absoluteDifference1 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* relativeDifference1 = nullptr;
    QWidget* widgetDifferences2 = nullptr;
    QLabel* equityLabel_7 = nullptr;
    QLabel* absoluteDifference2 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* relativeDifference2 = nullptr;
    QFrame* resultSeparator = nullptr;
    QFrame* line_3 = nullptr;

    QWidget* widgetButtons = nullptr;
    QPushButton* continueButton = nullptr;
    QPushButton* finishButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* page);
    // Called by setupUi itself; a later call also puts the displayed numbers back to zero.
    void retranslateUi(QWidget* page);
};
