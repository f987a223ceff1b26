#pragma once

#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/widgets/SchemaListDialogBase.h"

class QListWidgetItem;
class QPushButton;

// Manages the hand-group schemas on a copy of the pool: OK puts the copy back and saves it, Cancel changes
// nothing. Rows and the copy's records stand in the same order.
class SchemaListDialog : public SchemaListDialogBase
{
    Q_OBJECT

public:
    // The pool is not owned; only `accept` writes it.
    SchemaListDialog(QWidget* parent, HandGroupSchemaPool* pool);
    ~SchemaListDialog() override;

    void accept() override;

public slots:
    void createSchema();
    void editSchema();
    void removeSchema();
    void onCurrentItemChange(const QString& text);
    void onAsDefault();
    void copySchema();

private:
    void setupUi();
    void retranslateUi();
    void appendRow(const std::string& name);
    // Italic for the user's schemas, bold for the default one.
    void updateItemFonts();
    void applyItemFont(QListWidgetItem* item) const;

    QPushButton* newSchemaButton = nullptr;
    QPushButton* editSchemaButton = nullptr;
    QPushButton* copySchemaButton = nullptr;
    QPushButton* asDefaultButton = nullptr;
    QPushButton* removeSchemaButton = nullptr;

    HandGroupSchemaPool* pool;
    HandGroupSchemaPool workingCopy;
};
