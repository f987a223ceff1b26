/*
 * Shows the EV colour bands as six rows of radio button, upper border and colour swatch, with a
 * seventh swatch for values above the last border. The checked radio button names the last band in
 * use, and both the order check in accept and the values built for storing stop there. The
 * constructor builds and connects the widgets before it loads the settings into them, and keeps a
 * snapshot of what they then show. On OK the borders are checked first, then the shown values are
 * written against that snapshot.
 */
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"

#include "evfe/widgets/EvColorSettings.h"
#include "foundation/dialogs/DialogReturn.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"
#include "foundation/layout/TextRoom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <cmath>
#include <limits>

namespace {
// These tables run in parallel: index k stands for the same row in the names, the texts, the
// borders and the widget arrays.
const char* const radioNames[] = {"enableOneBorder",   "enableTwoBorders",  "enableThreeBorders",
                                  "enableFourBorders", "enableFiveBorders", "enableSixBorders"};
const char* const radioTexts[] = {"Color 1 until", "Color 2 until", "Color 3 until",
                                  "Color 4 until", "Color 5 until", "Color 6 until"};
// Starting values of the spin boxes only; loadSettings replaces all six before the dialog is
// shown.
const double formBorders[] = {-10, -5, -1, 1, 5, 10};
// The dynamic property under which a swatch carries its colour, so that buttonColor needn't parse
// it out of the style sheet.
const char* const colorProperty = "evColor";

// The form's texts are translated under the form's name, not the class's.
QString formText(const char* text)
{
    return QCoreApplication::translate("EV_FE_ColorCodingDialog", text);
}
} // namespace

EV_FE_CalculationsColorCodingDialog::EV_FE_CalculationsColorCodingDialog(QWidget* parent) : QDialog(parent)
{
    // setupUi has to come first, because loadSettings writes straight into the widgets it creates.
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    loadSettings();
}

EV_FE_CalculationsColorCodingDialog::~EV_FE_CalculationsColorCodingDialog() = default;

void EV_FE_CalculationsColorCodingDialog::setupUi()
{
    setObjectName("EV_FE_ColorCodingDialog");
    setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    setStyleSheet("#EV_FE_ColorCodingDialog\n{\n\tbackground-color:#fff;\n}");
    auto* form = new QHBoxLayout(this);
    auto* codings = new QVBoxLayout;
    form->addLayout(codings, 1);

    enableColorCoding = new QCheckBox(this);
    enableColorCoding->setObjectName("enableColorCoding");
    enableColorCoding->setChecked(true);
    codings->addWidget(enableColorCoding);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName("groupBox");
    codings->addWidget(groupBox, 1);
    auto* grid = new QGridLayout(groupBox);
    auto* radioGroup = new QButtonGroup(groupBox);
    for (int k = 0; k < 6; ++k) {
        enableBorders[k] = new QRadioButton(groupBox);
        enableBorders[k]->setObjectName(radioNames[k]);
        radioGroup->addButton(enableBorders[k]);
        grid->addWidget(enableBorders[k], k, 0);

        borders[k] = new QDoubleSpinBox(groupBox);
        borders[k]->setObjectName(QString("border%1").arg(k + 1));
        borders[k]->setDecimals(1);
        borders[k]->setRange(-99, 99);
        borders[k]->setValue(formBorders[k]);
        borders[k]->setMinimumWidth(TextRoom::hintWidth(*borders[k], 62));
        grid->addWidget(borders[k], k, 1);

        colors[k] = new QPushButton(groupBox);
        colors[k]->setObjectName(QString("color%1").arg(k + 1));
        colors[k]->setMinimumSize(51, 20);
        colors[k]->setFlat(k > 0);
        grid->addWidget(colors[k], k, 2);
    }
    // Six bands are the starting point: loadSettings moves the check only when it meets a border
    // that isn't finite, so a full list relies on this line.
    enableBorders[5]->setChecked(true);

    label = new QLabel(groupBox);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, 6, 0, 1, 2);
    colors[6] = new QPushButton(groupBox);
    colors[6]->setObjectName("color7");
    colors[6]->setMinimumSize(51, 20);
    colors[6]->setFlat(true);
    grid->addWidget(colors[6], 6, 2);

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setOrientation(Qt::Vertical);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addWidget(buttonBox);

    retranslateUi();
    // Comes after retranslateUi, since the texts decide how much room the layout needs.
    TextRoom::fitToLayout(*this, QSize(341, 281));
    keepReturnForTheDefaultButton(*this);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &EV_FE_CalculationsColorCodingDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QPushButton* button : colors)
        connect(button, &QPushButton::clicked, this, &EV_FE_CalculationsColorCodingDialog::selectColor);
    // clicked reports only the user's choice; the setChecked calls in loadSettings don't raise it,
    // which is why that method runs reactToBorderChange itself.
    for (QRadioButton* radio : enableBorders)
        connect(radio, &QRadioButton::clicked, this, &EV_FE_CalculationsColorCodingDialog::reactToBorderChange);
    // toggled, unlike clicked, also reports a change made by setChecked, so loading a switched-off
    // setting passes through reactToEnableChange too.
    connect(enableColorCoding, &QCheckBox::toggled, this, &EV_FE_CalculationsColorCodingDialog::reactToEnableChange);
}

void EV_FE_CalculationsColorCodingDialog::retranslateUi()
{
    setWindowTitle(formText("EV/FE Calculations: Color Coding"));
    enableColorCoding->setText(formText("Enable Colorcoding"));
    groupBox->setTitle(formText("Color Codings"));
    for (int k = 0; k < 6; ++k)
        enableBorders[k]->setText(formText(radioTexts[k]));
    label->setText(formText("After that"));
}

void EV_FE_CalculationsColorCodingDialog::selectColor()
{
    // sender() is null when the slot is called directly instead of through a signal; without a
    // button there is nothing to colour.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    const QColor chosen = Prompter::getColor(nullptr, buttonColor(button), QString());
    if (chosen.isValid())
        applyButtonColor(button, chosen);
}

void EV_FE_CalculationsColorCodingDialog::reactToBorderChange()
{
    // The radio buttons exclude each other, so the first checked one is the only one, and its
    // index is that of the last band in use.
    for (int k = 0; k < 6; ++k) {
        if (enableBorders[k]->isChecked()) {
            enableFirstBorders(k);
            return;
        }
    }
}

void EV_FE_CalculationsColorCodingDialog::reactToEnableChange(bool checked)
{
    // Disabling the group box disables all its rows at once; on the way back the rows past the
    // checked band have to stay disabled.
    groupBox->setEnabled(checked);
    if (checked)
        reactToBorderChange();
}

void EV_FE_CalculationsColorCodingDialog::accept()
{
    // With coding off no borders are stored, so their order doesn't matter and the dialog can
    // close with any values.
    if (enableColorCoding->isChecked()) {
        // Compares neighbours up to the checked row. With the third radio button checked, borders
        // 1 and 2 and then 2 and 3 are compared, and rows 4 to 6 are ignored. Equal borders fail
        // as well, as does anything else that isn't strictly greater.
        for (int k = 0; k < 5 && !enableBorders[k]->isChecked(); ++k) {
            if (!(borders[k + 1]->value() > borders[k]->value())) {
                Prompter::warning(
                    this, formText("Borders Invalid"),
                    formText("Your specified borders do not succeed each other. Please make sure that the "
                             "limits follow an ascending order."));
                // Returning before QDialog::accept keeps the dialog open with the user's entries,
                // and nothing has been written yet.
                return;
            }
        }
    }
    saveSettings();
    QDialog::accept();
}

void EV_FE_CalculationsColorCodingDialog::loadSettings()
{
    const bool coding = settings->value("EV_Colors/colorCoding", EvColorSettings().colorCoding).toBool();
    enableColorCoding->setChecked(coding);
    // Set here as well, because setChecked raises no signal when the box already has the wanted
    // state.
    groupBox->setEnabled(coding);
    if (coding)
        reactToBorderChange();

    // The bands are shown also with coding off, ready for switching it back on.
    const EvColorSettings bands = EvColorSettings::read(*settings, EvColorSettings::Bands::Always);
    const EvColorSettings defaults;

    // A band out of use keeps the colour the settings hold for it. Its stored border is only the mark that ends the
    // list, so it shows its usual border, or one above the band before where that is not: taking it into use again
    // changes nothing the player did not change.
    bool inUse = true;
    // Rows are filled from the first to the last, as a replaced border is compared with the value
    // the row before already shows.
    for (int k = 0; k < 6; ++k) {
        // The first border after row 1 that isn't finite ends the list, so the row before it is
        // the last in use. Row 1 is exempt: one band always remains.
        if (inUse && k > 0 && !std::isfinite(bands.borders[k])) {
            enableBorders[k - 1]->setChecked(true);
            inUse = false;
        }
        double border = bands.borders[k];
        if (!std::isfinite(border)) {
            // If the usual border is -1 and the row before shows 7, this row shows 8, so the
            // borders still ascend when it is taken into use.
            border = defaults.borders[k];
            if (k > 0 && border <= borders[k - 1]->value())
                border = borders[k - 1]->value() + 1;
        }
        borders[k]->setValue(border);
        applyButtonColor(colors[k], bands.colors[k]);
    }
    applyButtonColor(colors[6], bands.colors[6]);
    // Needed even with coding off: the disabled group box keeps the rows locked, but each row
    // remembers its own state for when the group is enabled again.
    reactToBorderChange();
    // Taken last and from the widgets, so a stored border that a spin box rounded to one decimal
    // doesn't count as the user's change.
    valuesAsLoaded = settingsValueTexts(shownValues());
}

void EV_FE_CalculationsColorCodingDialog::saveSettings()
{
    // Borders joined with another copy's could cross: then they are stored as this copy shows them.
    writeChangedSettingsOrWarn("EV_Colors", shownValues(), valuesAsLoaded, this, &settings, IniSum::Checked,
                               {EvColorSettings::borderKeys(), &EvColorSettings::bordersAscend});
}

SettingsValues EV_FE_CalculationsColorCodingDialog::shownValues() const
{
    // With coding off this is the only entry, which leaves the bands out of what is handed over
    // for storing.
    SettingsValues values = {{"colorCoding", enableColorCoding->isChecked()}};
    if (enableColorCoding->isChecked()) {
        values.emplace_back("border1", borders[0]->value());
        values.emplace_back("color1", buttonColor(colors[0]));
        // Borders 2 to 6 start as not-a-number, the mark loadSettings reads as the end of the
        // list; the loop below overwrites those in use.
        for (int k = 2; k <= 6; ++k)
            values.emplace_back(QString("border%1").arg(k), std::numeric_limits<float>::quiet_NaN());
        // With the third radio button checked, k runs over 1 and 2, which fills in border2 and
        // border3 at positions 3 and 4 and adds color2 and color3. Colours of unused bands get no
        // entry.
        for (int k = 1; k <= 5 && !enableBorders[k - 1]->isChecked(); ++k) {
            // Border k + 1 comes after "colorCoding", "border1" and "color1".
            values[std::size_t(k + 2)].second = borders[k]->value();
            values.emplace_back(QString("color%1").arg(k + 1), buttonColor(colors[k]));
        }
        values.emplace_back("color7", buttonColor(colors[6]));
    }
    return values;
}

void EV_FE_CalculationsColorCodingDialog::setBorderEnabled(int k, bool enabled)
{
    borders[k]->setEnabled(enabled);
    colors[k]->setEnabled(enabled);
}

void EV_FE_CalculationsColorCodingDialog::enableFirstBorders(int n)
{
    // n is the zero-based index of the last band in use. Row 0 is skipped because it is in use
    // whatever is chosen; n = 2 enables rows 1 and 2 and disables 3 to 5.
    for (int k = 1; k < 6; ++k)
        setBorderEnabled(k, k <= n);
}

void EV_FE_CalculationsColorCodingDialog::applyButtonColor(QPushButton* button, const QColor& color)
{
    // A border of its own: a swatch as light as the dialog would vanish in it.
    button->setStyleSheet("border:1px solid #767676;background-color:" + color.name());
    // Must change together with the style sheet, since buttonColor reads only this property and
    // its result is what gets stored.
    button->setProperty(colorProperty, color);
    button->repaint();
}

QColor EV_FE_CalculationsColorCodingDialog::buttonColor(QPushButton* button) const
{
    // Every swatch gets its band's colour when the dialog loads: the dialog's own grey is never a band's colour.
    return button->property(colorProperty).value<QColor>();
}
