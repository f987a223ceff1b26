#pragma once
// Changes the colour pair of one group: each colour through the standard colour dialog, one colour for both, or one
// of the palette pairs that no range in the group's colour scope uses yet. The caller reads the pair once the dialog
// was accepted.

#include <QColor>
#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace Range {
class Tree;
class TreeNode;
} // namespace Range

class GroupColorSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    // Without a tree or a node the list of unused pairs stays empty.
    GroupColorSelectionDialog(const QColor& firstColor, const QColor& secondColor, const Range::Tree* tree,
                              const Range::TreeNode* node, QWidget* parent = nullptr);
    ~GroupColorSelectionDialog() override;

    QColor getFirstColor() const { return firstGroupColor; }
    QColor getSecondColor() const { return secondGroupColor; }

private slots:
    void onColorClicked();
    void onOnlyUseOneColorClicked(bool enabled);
    void onColorListItemClicked(QListWidgetItem* item);

private:
    void setupUi();
    void retranslateUi();
    void setColors(const QColor& first, const QColor& second);
    void fillStandardColors(const Range::Tree& tree, const Range::TreeNode& node);
    static QString colorStyleSheet(const QColor& color);

    QLabel* label = nullptr;
    QPushButton* firstColor = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* secondColor = nullptr;
    QLabel* label_3 = nullptr;
    QListWidget* standardColors = nullptr;
    QCheckBox* onlyUseOneColor = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    QColor firstGroupColor;
    QColor secondGroupColor;
};
