#pragma once

#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/widgets/SchemaListDialogBase.h"

#include <optional>
#include <vector>

class QPushButton;

// Manages the custom sums on a copy of the pool: new ones are made from the hand strengths ticked when the dialog
// opened; the built-in ones stay. OK puts the copy back and saves it, Cancel changes nothing.
class TickSchemaListDialog : public SchemaListDialogBase
{
    Q_OBJECT

public:
    // The pool is not owned; only `accept` writes it.
    TickSchemaListDialog(QWidget* parent, HandGroupTickSchemaPool* pool,
                         const std::vector<HandStrengthKey>& currentSelection);
    ~TickSchemaListDialog() override;

    void accept() override;

    // The position in the pool of the first custom sum added during this visit and still there, if any.
    std::optional<std::size_t> firstAddedPosition() const;

public slots:
    void createSchema();
    void removeSchema();
    void onCurrentItemChange(const QString& text);

private:
    void setupUi();
    void retranslateUi();
    void appendRow(const HandGroupTickSchemaPool::HandGroupTickSchema& schema);
    bool isBuiltInItem(int row) const;

    std::vector<HandStrengthKey> currentSelection;
    HandGroupTickSchemaPool* pool;
    HandGroupTickSchemaPool workingCopy;
    // Rows before this one were there when the dialog opened; new ones are appended after them.
    std::size_t keptOriginals;

    QPushButton* newSchemaButton = nullptr;
    QPushButton* removeSchemaButton = nullptr;
};
