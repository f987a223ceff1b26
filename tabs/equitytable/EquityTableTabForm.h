#pragma once

class EquityMatrixTable;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The widgets of the equity table tab, built in code: the player choice and the loading labels on top, the matrix
// with the bounds and the counts on the left, the table with its two buttons on the right. The tab connects them.
struct EquityTableTabForm
{
    // Builds the widgets, layouts, sizes, icons and style sheet, then sets the texts.
    void setupUi(QWidget* tab);
    void retranslateUi(QWidget* tab);
    // The page's top row and the first rows of the matrix.
    int leastPageHeight() const;

    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;

    QWidget* widget_4 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widget_6 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* selectedPlayer = nullptr;
    QCheckBox* showCombinationsFlag = nullptr;
    QLabel* loadingLeftLabel = nullptr;
    QLabel* loadingRightLabel = nullptr;

    QWidget* widget_3 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* label = nullptr;
    EquityMatrixTable* equityMatrixTable = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* label_4 = nullptr;
    QDoubleSpinBox* equityLowerBound = nullptr;
    QLabel* label_5 = nullptr;
    QDoubleSpinBox* equityUpperBound = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* label_6 = nullptr;
    QDoubleSpinBox* percentileLowerBound = nullptr;
    QLabel* label_7 = nullptr;
    QDoubleSpinBox* percentileUpperBound = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* resultingCombinations = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* resultingRangePercentage = nullptr;

    QWidget* widget_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_2 = nullptr;
    QTableWidget* specificEquityHandsTable = nullptr;
    QWidget* widget_5 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* copyRangeToClipboardButton = nullptr;
    QPushButton* exportToCSVButton = nullptr;
};
