/*
 * Lets the user choose the two colors of a group's gradient, or a single color for both. The
 * choice lives in firstGroupColor and secondGroupColor, while the two buttons only show it through
 * their style sheets, so each change has to update both sides. Colors come in by three ways: the
 * constructor's arguments, a click on a button, and a click on a ready-made pair in the list. The
 * check box stands for equal colors; its slot copies the first color to the second, which matters
 * wherever the box is changed from code.
 */
#include "input/rangeeditor/GroupColorSelectionDialog.h"

#include "foundation/dialogs/DialogReturn.h"
#include "foundation/dialogs/Prompter.h"
#include "input/grid/RangeGradient.h"

#include "Range/tree/RangeColorPalette.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Without a background color the second button looks empty, which shows that it is not in use.
constexpr char blankButton[] = "border-style:none;";

QColor firstColorOf(const RangeColor& pair)
{
    return QColor(int(pair.fromRed), int(pair.fromGreen), int(pair.fromBlue));
}

QColor secondColorOf(const RangeColor& pair)
{
    return QColor(int(pair.toRed), int(pair.toGreen), int(pair.toBlue));
}

QIcon gradientIcon(const RangeColor& pair)
{
    // A new pixmap has undefined content, so the gradient is made to cover the whole square. The
    // size matches the icon size set for the list.
    QPixmap square(25, 25);
    QPainter painter(&square);
    painter.fillRect(square.rect(), QBrush(Utils::UI::createRangeGradient(pair, 25, 25)));
    return QIcon(square);
}

} // namespace

GroupColorSelectionDialog::GroupColorSelectionDialog(const QColor& firstColor, const QColor& secondColor,
                                                     const Range::Tree* tree, const Range::TreeNode* node,
                                                     QWidget* parent)
    : QDialog(parent)
{
    setupUi();
    // Runs before the connections are made, so setting the check box here does not call its slot.
    // The plain names mean the color parameters; the buttons of the same name need this-> further
    // down.
    setColors(firstColor, secondColor);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this->firstColor, &QPushButton::clicked, this, &GroupColorSelectionDialog::onColorClicked);
    connect(this->secondColor, &QPushButton::clicked, this, &GroupColorSelectionDialog::onColorClicked);
    connect(onlyUseOneColor, &QCheckBox::toggled, this, &GroupColorSelectionDialog::onOnlyUseOneColorClicked);
    connect(standardColors, &QListWidget::itemClicked, this, &GroupColorSelectionDialog::onColorListItemClicked);
    // Without both a tree and a node the list of standard colors stays empty.
    if (tree && node)
        fillStandardColors(*tree, *node);
}

GroupColorSelectionDialog::~GroupColorSelectionDialog() = default;

QString GroupColorSelectionDialog::colorStyleSheet(const QColor& color)
{
    // name() yields the form #rrggbb, without alpha: QColor(255, 128, 0) gives
    // "border-style:none;background-color:#ff8000".
    return QString("border-style:none;background-color:") + color.name();
}

void GroupColorSelectionDialog::setColors(const QColor& first, const QColor& second)
{
    // Has to come before the colors are stored: once connected, a change of the box runs
    // onOnlyUseOneColorClicked(), which overwrites the second color with the old first one. The
    // assignments below then put the right pair in place.
    onlyUseOneColor->setChecked(first == second);
    firstGroupColor = first;
    secondGroupColor = second;
    firstColor->setStyleSheet(colorStyleSheet(firstGroupColor));
    if (first != second) {
        // The button needs no enabling here: it is enabled from its creation, and if the box was
        // checked until now, unchecking it above has enabled it through the slot.
        secondColor->setStyleSheet(colorStyleSheet(secondGroupColor));
    } else {
        secondColor->setStyleSheet(blankButton);
        // Set directly, because the slot does not run from the constructor, nor when the box was
        // checked already.
        secondColor->setEnabled(false);
    }
}

void GroupColorSelectionDialog::onColorClicked()
{
    QColor* target = nullptr;
    if (sender() == firstColor)
        target = &firstGroupColor;
    else if (sender() == secondColor)
        target = &secondGroupColor;
    else
        return;
    // The cast holds because sender() has just matched one of the two push buttons.
    auto* button = static_cast<QPushButton*>(sender());
    const QColor chosen = Prompter::getColor(this, *target, tr("Select Color"));
    // An invalid color means that none was chosen; colors and buttons stay as they are.
    if (!chosen.isValid())
        return;
    *target = chosen;
    // While the box is checked the second button is disabled, so the click came from the first one
    // and the second color must follow it.
    if (onlyUseOneColor->isChecked())
        secondGroupColor = firstGroupColor;
    button->setStyleSheet(colorStyleSheet(*target));
}

void GroupColorSelectionDialog::onOnlyUseOneColorClicked(bool enabled)
{
    secondColor->setEnabled(!enabled);
    // Applies in both directions, so an earlier second color does not come back: red and blue
    // become red and red on checking, and stay so on unchecking until another color is picked.
    secondGroupColor = firstGroupColor;
    secondColor->setStyleSheet(enabled ? QString(blankButton) : firstColor->styleSheet());
}

void GroupColorSelectionDialog::onColorListItemClicked(QListWidgetItem* item)
{
    const QVariantList pair = item->data(Qt::UserRole).toList();
    // An item without a stored pair yields an empty list and is ignored.
    if (pair.size() == 2)
        setColors(pair[0].value<QColor>(), pair[1].value<QColor>());
}

void GroupColorSelectionDialog::fillStandardColors(const Range::Tree& tree, const Range::TreeNode& node)
{
    for (const RangeColor& pair : getUnusedRangeColors(tree, node)) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(gradientIcon(pair), QString(), standardColors);
        // The order, first color and then second, is the one onColorListItemClicked() reads back.
        item->setData(Qt::UserRole, QVariantList{firstColorOf(pair), secondColorOf(pair)});
    }
}

void GroupColorSelectionDialog::setupUi()
{
    // The style sheet below selects by this name, so the two must change together; the selector
    // keeps the white background to the dialog itself.
    setObjectName("GroupColorSelectionDialog");
    resize(283, 220);
    setStyleSheet("#GroupColorSelectionDialog\n{\nbackground-color:#fff;\n}");

    auto* form = new QFormLayout(this);
    form->setObjectName("formLayout");
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QFont bold = font();
    bold.setWeight(75);

    label = new QLabel(this);
    label->setObjectName("label");
    label->setFont(bold);
    firstColor = new QPushButton(this);
    firstColor->setObjectName("firstColor");
    form->setWidget(0, QFormLayout::LabelRole, label);
    form->setWidget(0, QFormLayout::FieldRole, firstColor);

    label_2 = new QLabel(this);
    label_2->setObjectName("label_2");
    label_2->setFont(bold);
    secondColor = new QPushButton(this);
    secondColor->setObjectName("secondColor");
    form->setWidget(1, QFormLayout::LabelRole, label_2);
    form->setWidget(1, QFormLayout::FieldRole, secondColor);

    label_3 = new QLabel(this);
    label_3->setObjectName("label_3");
    label_3->setFont(bold);
    form->setWidget(2, QFormLayout::SpanningRole, label_3);

    standardColors = new QListWidget(this);
    standardColors->setObjectName("standardColors");
    standardColors->setViewMode(QListView::IconMode);
    // Static movement keeps the user from dragging the color squares around, which icon mode would
    // otherwise allow.
    standardColors->setMovement(QListView::Static);
    standardColors->setIconSize(QSize(25, 25));
    standardColors->setGridSize(QSize(30, 30));
    standardColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    standardColors->setDropIndicatorShown(false);
    standardColors->setSelectionRectVisible(false);
    form->setWidget(3, QFormLayout::SpanningRole, standardColors);

    onlyUseOneColor = new QCheckBox(this);
    onlyUseOneColor->setObjectName("onlyUseOneColor");
    onlyUseOneColor->setFont(bold);
    form->setWidget(4, QFormLayout::SpanningRole, onlyUseOneColor);

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->setWidget(5, QFormLayout::SpanningRole, buttonBox);
    // Every widget that gets a text must exist by now.
    retranslateUi();
    keepReturnForTheDefaultButton(*this);
}

void GroupColorSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Group Colors"));
    label->setText(tr("First Color:"));
    label_2->setText(tr("Second Color:"));
    label_3->setText(tr("Unused Standard Colors:"));
    onlyUseOneColor->setText(tr("Only Use One Color"));
}
