/*
 * Builds the popup's widgets once, in the constructor, and afterwards only changes what they show.
 * Cell data passes straight to the embedded suit table, while group names are folded into one
 * label. That label's text is the only record of the names added so far, so it has to be emptied
 * with an empty name before the names for another hand class are added.
 */
#include "input/grid/SuitHover.h"

#include "foundation/look/PopupTranslucency.h"
#include "input/grid/SuitSelectionTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

SuitHover::SuitHover(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // The ToolTip flag makes this a window of its own even when it has a parent. The translucent
    // background lets what lies behind show around the rounded corners of the wrapper, and on
    // Windows Qt needs the frameless flag for that.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

SuitHover::~SuitHover() = default;

void SuitHover::setVisible(bool visible)
{
    // QWidget's show() and hide() come through this virtual method too, so the form is chosen anew
    // at each showing; hiding needs no choice.
    if (visible)
        chooseTranslucency(*this);
    QWidget::setVisible(visible);
}

void SuitHover::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("SuitHover");
    resize(224, 182);
    // These rules select by object name, which is why the name is set before them; under another
    // name they would match nothing.
    setStyleSheet("#SuitHover\n{\nbackground-color:rgba(255, 255, 255, 0%);\n}" + opaqueFormRules("SuitHover"));

    auto* outerLayout = new QHBoxLayout(this);
    outerLayout->setObjectName("horizontalLayout_2");
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto* wrapper = new QWidget(this);
    wrapper->setObjectName("wrapper");
    wrapper->setStyleSheet("#wrapper\n{\nborder-width: 1px; \nborder-style: solid; \nborder-color: #535353; \n"
                           "border-color: #a0a0a0;\nborder-radius: 9px; \nbackground-color:#fdfdfd;\n}");
    outerLayout->addWidget(wrapper);

    auto* column = new QVBoxLayout(wrapper);
    column->setObjectName("verticalLayout_2");
    column->setSpacing(0);
    // One expanding spacer above and two below take up the spare height, so the content sits above
    // the middle. They also fill the space of the group row while that is hidden.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_groupWidget = new QWidget(wrapper);
    m_groupWidget->setObjectName("groupWidget");
    auto* groupLayout = new QGridLayout(m_groupWidget);
    groupLayout->setObjectName("gridLayout");
    m_groupTitle = new QLabel(m_groupWidget);
    m_groupTitle->setObjectName("label");
    QFont bold = m_groupTitle->font();
    bold.setWeight(75);
    m_groupTitle->setFont(bold);
    groupLayout->addWidget(m_groupTitle, 0, 0);
    m_selectedGroups = new QLabel(m_groupWidget);
    m_selectedGroups->setObjectName("selectedGroups");
    groupLayout->addWidget(m_selectedGroups, 0, 1);
    groupLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    column->addWidget(m_groupWidget);

    auto* tableWidget = new QWidget(wrapper);
    tableWidget->setObjectName("widget_2");
    auto* tableLayout = new QHBoxLayout(tableWidget);
    tableLayout->setObjectName("horizontalLayout");
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_suitSelection = new SuitSelectionTable(tableWidget);
    m_suitSelection->setObjectName("suitSelection");
    // Exactly the four by four cells of SuitPen: 3 · 52 + 50 = 206 wide and 3 · 32 + 30 = 126
    // high. With equal minimum and maximum the layout cannot stretch the table.
    m_suitSelection->setMinimumSize(206, 126);
    m_suitSelection->setMaximumSize(206, 126);
    tableLayout->addWidget(m_suitSelection);
    column->addWidget(tableWidget);

    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

void SuitHover::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_groupTitle->setText(tr("Groups:"));
    // This text is not empty, so addGroupName would take it for an earlier name; a call with an
    // empty name has to come before the first real one.
    m_selectedGroups->setText(tr("None"));
}

void SuitHover::setCell(int firstSuit, int secondSuit, bool selected, bool disabled, bool transparentImages,
                        const QLinearGradient* gradient)
{
    m_suitSelection->setCell(firstSuit, secondSuit, selected, disabled, transparentImages, gradient);
}

// After an empty name, adding "A", "A" and "B" shows "A", still "A", then "Multiple". Any further
// name differs from that word and leaves it standing, as long as no group bears the translated
// word itself.
void SuitHover::addGroupName(const QString& name)
{
    m_groupWidget->setVisible(!name.isEmpty());
    if (name.isEmpty())
        m_selectedGroups->clear();
    else if (m_selectedGroups->text().isEmpty())
        m_selectedGroups->setText(name);
    else if (m_selectedGroups->text() != name)
        m_selectedGroups->setText(tr("Multiple"));
}
