#pragma once

#include <tallyforge/Tallyforge.h>

#include <QDialog>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class HandStrengthSelectionItem;

// Composes one hand-strength key out of single flags: required flags, excluded flags and a display name. The
// flags of the parent entry are part of the key from the start and cannot be removed. The caller's key is written
// only when OK passes the check.
class HandStrengthSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    // `parentKey` may be null (a top-level entry); neither pointer is owned.
    HandStrengthSelectionDialog(QWidget* parent, HandStrengthKey* result, const HandStrengthKey* parentKey,
                                bool viewOnly);
    ~HandStrengthSelectionDialog() override;

    void accept() override;

    // A one-flag key and its catalogue label for every set bit, highest bit first: the order of every list.
    static std::vector<std::pair<HandStrengthKey, std::string>> collectFlagLabels(std::uint64_t mask);

public slots:
    void onAddHandStrength();
    void onRemoveHandStrength();
    void onAddExclusiveHandStrength();
    void onRemoveExclusiveHandStrength();
    void onSelectionChange();
    void updatePossibleHandStrengthList();
    void updateName();
    void onNameEditingFinished();

private:
    void setupUi();
    void retranslateUi();
    void fillHandStrengthLists();
    // Moves the current item of `source` to the end of `target`, after the working key has changed.
    void moveCurrentItem(QListWidget* source, QListWidget* target);

    QLabel* label = nullptr;
    QListWidget* handStrengthList = nullptr;
    QPushButton* addHandStrengthButton = nullptr;
    QPushButton* removeHandStrengthButton = nullptr;
    QLabel* label_3 = nullptr;
    QListWidget* exclusiveHandStrengthList = nullptr;
    QPushButton* addExclusiveHandStrengthButton = nullptr;
    QPushButton* removeExclusiveHandStrengthButton = nullptr;
    QLabel* label_4 = nullptr;
    QListWidget* possibleHandStrengthList = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* handStrengthName = nullptr;
    QLabel* label_2 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    bool viewOnly;
    const HandStrengthKey* parentKey;
    HandStrengthKey* resultKey;
    HandStrengthKey workingKey;
};
