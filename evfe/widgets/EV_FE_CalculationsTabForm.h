#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The widgets of the EV/FE tab, built in code: rake, street, line and variant selection, the money fields, the
// action rows' area and the overall results, in one white scrolling column. The tab connects them.
struct EV_FE_CalculationsTabForm
{
    // The variant box's least width; longer names widen it.
    static constexpr int variantBoxWidth = 150;

    // Builds the widgets, layouts, sizes, icons and style sheet, then sets the texts.
    void setupUi(QWidget* tab);
    void retranslateUi(QWidget* tab);

    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;

    QWidget* handRakeWidget = nullptr;
    QLabel* label_8 = nullptr;
    QDoubleSpinBox* rakePercentage = nullptr;
    QLabel* label_82 = nullptr;
    QLabel* label_9 = nullptr;
    QDoubleSpinBox* rakeCap = nullptr;
    QLabel* label_81 = nullptr;
    QLabel* label_10 = nullptr;
    QPushButton* rakeInfoButton = nullptr;

    QWidget* streetWidget = nullptr;
    QLabel* label_7 = nullptr;
    QPushButton* analyzePreflop = nullptr;
    QPushButton* analyzeFlop = nullptr;
    QPushButton* analyzeTurn = nullptr;
    QPushButton* analyzeRiver = nullptr;

    QWidget* lineSelectionWidget = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* firstActionBy = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* selectedLine = nullptr;
    QPushButton* addLineButton = nullptr;
    QPushButton* deleteLineButton = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* selectedVariant = nullptr;
    QPushButton* editVariantButton = nullptr;
    QPushButton* addVariantButton = nullptr;
    QPushButton* deleteVariantButton = nullptr;
    QPushButton* plotButton = nullptr;

    QWidget* sizesWidget = nullptr;
    QLabel* label_76 = nullptr;
    QDoubleSpinBox* deadMoney = nullptr;
    QLabel* label_74 = nullptr;
    QLabel* label_78 = nullptr;
    QDoubleSpinBox* effectiveStackSizeOfPlayer1Left = nullptr;
    QLabel* label_75 = nullptr;
    QLabel* label_79 = nullptr;
    QDoubleSpinBox* effectiveStackSizeOfPlayer2Left = nullptr;
    QLabel* label_80 = nullptr;
    QLabel* player1sLastInvestmentLabel = nullptr;
    QDoubleSpinBox* player1sLastInvestment = nullptr;
    QLabel* player1sInvestmentBBLabel = nullptr;
    QLabel* player2sLastInvestmentLabel = nullptr;
    QDoubleSpinBox* player2sLastInvestment = nullptr;
    QLabel* player2sInvestmentBBLabel = nullptr;

    QWidget* lineActionsWidget = nullptr;
    QVBoxLayout* lineActionsLayout = nullptr;

    QWidget* overallResultWidget = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* FE_P1 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* FE_P2 = nullptr;
    QLabel* label_77 = nullptr;
    QLabel* EV_P1 = nullptr;
    QLabel* label = nullptr;
    QLabel* EV_P2 = nullptr;
};
