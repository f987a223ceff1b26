#pragma once

#include "common/ProgramSettings.h"
#include "common/SettingsFile.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Edits the EV colour bands in the settings; the EV displays take them at their next colouring.
class EV_FE_CalculationsColorCodingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EV_FE_CalculationsColorCodingDialog(QWidget* parent = nullptr);
    ~EV_FE_CalculationsColorCodingDialog() override;

public slots:
    void selectColor();
    void reactToBorderChange();
    void reactToEnableChange(bool checked);
    void accept() override;

private:
    void setupUi();
    void retranslateUi();
    void loadSettings();
    void saveSettings();
    // The group's values as the dialog shows them, in the form they are stored.
    SettingsValues shownValues() const;
    void setBorderEnabled(int k, bool enabled);
    void enableFirstBorders(int n);
    void applyButtonColor(QPushButton* button, const QColor& color);
    QColor buttonColor(QPushButton* button) const;

    ProgramSettings settings;
    // What loadSettings showed: only what the user changed is written, so another copy's change stays.
    SettingsValueTexts valuesAsLoaded;
    QCheckBox* enableColorCoding = nullptr;
    QGroupBox* groupBox = nullptr;
    std::array<QRadioButton*, 6> enableBorders{};
    std::array<QDoubleSpinBox*, 6> borders{};
    std::array<QPushButton*, 7> colors{};
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
