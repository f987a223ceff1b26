#pragma once
// The range editor's page for picking hands by what they make on the board: a hand value with up to two levels of
// detail, a flush draw and a straight draw, each with a comparator. Rows that do not apply keep their place but are
// neither drawn nor reachable; the slots reset a row whenever they hide it, so a hidden row always reads as "no
// constraint". The editor asks `selectHandsByStrength` which candidate hands meet the choices.

#include <tallyforge/Tallyforge.h>

#include <QWidget>

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
namespace Utils::UI {
class NoPaintFilter;
}

class HandStrengthSelectorTab : public QWidget
{
    Q_OBJECT

public:
    explicit HandStrengthSelectorTab(QWidget* parent = nullptr);
    ~HandStrengthSelectorTab() override;

    // The candidate hands (two-card masks) that have one of the chosen strengths on the board, each once, ascending.
    std::vector<BoardType> selectHandsByStrength(std::vector<BoardType> hands, BoardType board) const;

private slots:
    void onHandValueChange();
    void onHandValueDetailChange();
    void onFlushDrawChange();
    void onStraightDrawChange();

private:
    void setupUi();
    void retranslateUi();
    void fillItems();
    void hideCombo(QComboBox* combo);
    void showCombo(QComboBox* combo);

    QGridLayout* gridLayout = nullptr;
    QLabel* handValueLabel = nullptr;
    QComboBox* handValue = nullptr;
    QComboBox* handValueComparator = nullptr;
    QComboBox* handValueDetail = nullptr;
    QComboBox* handValueDetailComparator = nullptr;
    QComboBox* handValueDetail2 = nullptr;
    QComboBox* handValueDetail2Comparator = nullptr;
    QLabel* flushDrawLabel = nullptr;
    QComboBox* flushDraw = nullptr;
    QComboBox* flushDrawComparator = nullptr;
    QComboBox* flushDrawStrength = nullptr;
    QComboBox* flushDrawStrengthComparator = nullptr;
    QComboBox* flushDrawCardNumber = nullptr;
    QComboBox* flushDrawCardNumberComparator = nullptr;
    QLabel* straightDrawLabel = nullptr;
    QComboBox* straightDraw = nullptr;
    QComboBox* straightDrawComparator = nullptr;
    QComboBox* straightDrawCardNumber = nullptr;
    QComboBox* straightDrawCardNumberComparator = nullptr;

    Utils::UI::NoPaintFilter* noPaintFilter = nullptr;
};
