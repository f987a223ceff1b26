#pragma once
// The small popup the hand grid shows over a hand class: its 16 suit pairs in a display-only suit table, and in group
// form the names of the groups holding them above it.

#include <QWidget>

class QLabel;
class QLinearGradient;
class SuitSelectionTable;

class SuitHover : public QWidget
{
    Q_OBJECT

public:
    explicit SuitHover(QWidget* parent = nullptr);
    ~SuitHover() override;

    // Chooses the translucent or the opaque form before showing.
    void setVisible(bool visible) override;

    // See SuitSelectionTable::setCell.
    void setCell(int firstSuit, int secondSuit, bool selected, bool disabled, bool transparentImages,
                 const QLinearGradient* gradient);
    // An empty name hides the group row and empties it; then the first name is shown, and a second, different one
    // turns it into "Multiple".
    void addGroupName(const QString& name);

private:
    void setupUi();
    void retranslateUi();

    QWidget* m_groupWidget = nullptr;
    QLabel* m_groupTitle = nullptr;
    QLabel* m_selectedGroups = nullptr;
    SuitSelectionTable* m_suitSelection = nullptr;
};
