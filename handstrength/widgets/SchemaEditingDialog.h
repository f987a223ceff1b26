#pragma once

#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandStrengthGroup.h"

#include <QDialog>

#include <string>
#include <vector>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SchemaEditingTreeItem;

// Names one hand-group schema and arranges its groups and hand strengths as a tree. The caller's record is written
// only when OK passes the name checks; view-only mode (the built-in schema) changes nothing.
class SchemaEditingDialog : public QDialog
{
    Q_OBJECT

public:
    // `pool` holds the names a changed name must not repeat; neither pointer is owned.
    SchemaEditingDialog(QWidget* parent, const HandGroupSchemaPool* pool, HandGroupSchemaData* schema, bool viewOnly);
    ~SchemaEditingDialog() override;

    void accept() override;

public slots:
    void onAddGroup();
    void onAddHandStrength();
    void onDelete();
    void onEdit();
    void onSelectionChanged();

private:
    void setupUi();
    void retranslateUi();
    void fillTree();
    void storeTree();
    bool isInCustomSum(const QTreeWidgetItem* item) const;
    void editGroupName(SchemaEditingTreeItem* group);
    void editHandStrength(SchemaEditingTreeItem* item);
    // Children follow a changed parent key: they lose the parent's old bits and gain its new ones, keep their own
    // names, and show their new labels.
    static void updateChildKeys(const HandStrengthKey& oldKey, SchemaEditingTreeItem* item);
    // Appends the entries below `item` in pre-order; returns how many.
    static int collectEntries(const QTreeWidgetItem* item, int parentIndex, std::vector<HandGroupSchemaEntry>& entries);

    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* schemaName = nullptr;
    QLabel* label_2 = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QPushButton* addHandStrengthButton = nullptr;
    QPushButton* addGroupButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    const HandGroupSchemaPool* pool;
    HandGroupSchemaData* schema;
    HandGroupSchemaData schemaCopy;
    bool viewOnly;
    std::string initialName;
};
