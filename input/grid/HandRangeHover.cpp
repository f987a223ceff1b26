/*
 * A frameless popup that previews a range as a hand grid with its combination counts and
 * percentages. Both constructors end in setUp, which builds the widgets, hands the range or tree
 * node to the grid and then fills in the numbers. The figures are computed only there, so a range
 * that changes later is not followed. Mouse events that do reach the popup are passed to the
 * widget underneath: a press hides the popup and picks the target, which stays the receiver until
 * the release clears it and closes the popup.
 */
#include "input/grid/HandRangeHover.h"

#include "input/grid/HandSelectionTable.h"
#include "foundation/NoPaintFilter.h"
#include "foundation/look/PopupTranslucency.h"
#include "foundation/layout/WindowGeometry.h"

#include "common/Formatting.h"
#include "Range/tree/Tree.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The number of two-card hands from a full deck: 52 * 51 / 2.
constexpr float allCombinations = 1326.0f;

QLabel* boldLabel(QWidget* parent, const char* name)
{
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    QFont font = value->font();
    // 75 is the value of QFont::Bold on the 0 to 99 weight scale.
    font.setWeight(75);
    value->setFont(font);
    return value;
}

QLabel* captionLabel(QWidget* parent, const char* name)
{
    auto* caption = new QLabel(parent);
    caption->setObjectName(name);
    return caption;
}

} // namespace

// Works on the caller's range through a pointer, not on a copy. Without a node there is no parent
// row and no group colouring.
HandRangeHover::HandRangeHover(QWidget* parent, Range::HandRange* range, std::vector<BoardType> discountMasks)
    : QWidget(parent), range(range), discountMasks(std::move(discountMasks))
{
    setUp();
}

// The range pointer refers into the node, so it is valid only as long as the node is. In the
// initialisers `node` means the parameter, so the result does not depend on the order in which the
// members are declared.
HandRangeHover::HandRangeHover(QWidget* parent, Range::TreeRangeNode* node, std::vector<BoardType> discountMasks)
    : QWidget(parent), range(&node->GetRange()), node(node), discountMasks(std::move(discountMasks)), groupMode(true)
{
    setUp();
}

HandRangeHover::~HandRangeHover() = default;

void HandRangeHover::setGroupMode(bool groupMode)
{
    // setUp has already passed the field to the grid by the time this can be called, so the grid
    // has to be told as well.
    this->groupMode = groupMode;
    handGrid->setGroupMode(groupMode);
}

void HandRangeHover::installNoPaintFilter()
{
    // One filter serves all four labels, and the popup owns it as its QObject parent. The labels
    // are not hidden, so the layout keeps their room and the popup its size.
    auto* filter = new Utils::UI::NoPaintFilter(this);
    for (QLabel* hidden :
         {discountedCombinations, discountedRangePercentage, discountPercentageLabel, discountCombinationsLabel})
        hidden->installEventFilter(filter);
}

// show() and hide() both arrive here, so the translucency is chosen anew before each showing,
// ahead of the base call that puts the window on screen.
void HandRangeHover::setVisible(bool visible)
{
    if (visible)
        chooseTranslucency(*this);
    QWidget::setVisible(visible);
}

void HandRangeHover::mousePressEvent(QMouseEvent* event)
{
    // Out of the way first, so that the widget below is the one found there.
    hide();
    // Null when no widget of this application lies there; passOn then sends nothing.
    pressTarget = QApplication::widgetAt(event->globalPos());
    passOn(event);
}

void HandRangeHover::mouseReleaseEvent(QMouseEvent* event)
{
    // Forwarded before the target is cleared, since passOn reads it; otherwise the widget below
    // would see a press without its release.
    passOn(event);
    pressTarget = nullptr;
    close();
}

void HandRangeHover::mouseDoubleClickEvent(QMouseEvent* event)
{
    passOn(event);
}

void HandRangeHover::mouseMoveEvent(QMouseEvent* event)
{
    // fieldArea is in global coordinates. A null area sets no limit, so the popup then stays open
    // wherever the pointer moves.
    if (!fieldArea.isNull() && !fieldArea.contains(event->globalPos()))
        close();
    else
        QWidget::mouseMoveEvent(event);
}

void HandRangeHover::passOn(QMouseEvent* event)
{
    QWidget* target = pressTarget;
    // The popup and its children are ruled out: an event sent to them could come straight back to
    // these handlers and be passed on without end.
    if (!target || target == this || isAncestorOf(target))
        return;
    const QPoint global = event->globalPos();
    // The incoming positions are relative to the popup, so the local and window positions are
    // worked out again for the target; buttons and modifiers stay as they were.
    QMouseEvent passed(event->type(), target->mapFromGlobal(global), target->window()->mapFromGlobal(global),
                       event->screenPos(), event->button(), event->buttons(), event->modifiers());
    // sendEvent delivers before it returns, which is why the event may live on the stack;
    // postEvent would need one from the heap.
    QApplication::sendEvent(target, &passed);
}

bool HandRangeHover::event(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        // Only reports that the pointer left and does not close the popup; that is up to whoever
        // is connected.
        emit hoverMoved();
        return true;
    }
    return QWidget::event(event);
}

void HandRangeHover::setUp()
{
    // Has to come first: it creates the grid's holder with its layout and the labels that the
    // steps below use.
    setupUi();
    // Input-transparent where the window system allows it: the pointer and its clicks reach what lies below.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTransparentForInput);
    // Leaves the corners outside the wrapper's rounded border see-through instead of filling the
    // window's rectangle.
    setAttribute(Qt::WA_TranslucentBackground);

    handGrid = new HandSelectionTable(handSelectionTableWrapper);
    handGrid->setObjectName("handSelectionTable");
    // A preview: the grid shows the range, it does not edit it.
    handGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    handSelectionTableWrapper->layout()->addWidget(handGrid);
    handGrid->setBlockedCards(discountMasks);
    if (node) {
        handGrid->setGroupMode(groupMode);
        handGrid->setNode(node);
    } else {
        handGrid->setRange(range);
    }

    showNumbers();
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not notice the pointer leaving fieldArea.
    setMouseTracking(true);
}

void HandRangeHover::showNumbers()
{
    // The range's combinations that hold none of the discounted cards; the discounted figures
    // below all start from this count.
    const std::uint32_t discounted = Range::countCombosWithoutCards(*range, discountMasks);
    rangePercentage->setText(toPercentString(range->GetFraction()));
    combinations->setText(QString::number(range->GetComboCount()));
    discountedCombinations->setText(QString::number(discounted));
    // Still measured against the full 1326 hands, not against those the discount leaves: 663
    // remaining combinations show as half.
    discountedRangePercentage->setText(toPercentString(static_cast<float>(discounted) / allCombinations));

    // NaN stands in when there is no node, so the one finite test below covers both a bare range
    // and a node without a usable share.
    const float shareOfParent = node ? node->GetShareOfParent() : std::nanf("");
    if (std::isfinite(shareOfParent)) {
        // A finite share means the parent is a range.
        const auto* parent = static_cast<const Range::TreeRangeNode*>(node->GetParent());
        // The discounted share compares like with like: 30 live combinations of a parent's 120
        // make a quarter, whatever the undiscounted share is.
        const std::uint32_t parentDiscounted = Range::countCombosWithoutCards(parent->GetRange(), discountMasks);
        parentRangePercentage->setText(toPercentString(shareOfParent));
        // A parent the discount empties holds nothing of the group either: no share, as the editor shows it.
        parentRangePercentageDiscounted->setText(toPercentString(
            parentDiscounted == 0 ? 0.0f : static_cast<float>(discounted) / static_cast<float>(parentDiscounted)));
    } else {
        // Hidden widgets take no room in a layout, so the third row of figures closes up.
        for (QLabel* parentRow : {parentRangePercentage, parentRangePercentageLabel, parentRangePercentageDiscounted,
                                  parentRangePercentageLabelDiscounted})
            parentRow->hide();
    }
}

void HandRangeHover::fitInto(const QSize& room)
{
    // Applies style sheet and fonts first; size hints read earlier could be measured with the
    // wrong ones.
    ensurePolished();
    layout()->activate();
    // Tightened only when even the smallest height does not fit. Nothing here restores the spacing
    // and margins, so the popup stays tight for later calls.
    if (minimumSizeHint().height() > room.height()) {
        QLayout* content = wrapper->layout();
        content->setSpacing(0);
        const QMargins around = widget->layout()->contentsMargins();
        widget->layout()->setContentsMargins(around.left(), 0, around.right(), 0);
        // Refreshed from the inside out, figures, then wrapper, then the popup, because each outer
        // layout takes its size from the one inside it.
        widget->layout()->activate();
        widget->updateGeometry();  // the layouts above keep its former size until told
        content->activate();
        wrapper->updateGeometry();
        layout()->activate();
    }
    // The hints are read again here, after any tightening, so the popup gets its reduced size.
    resize(sizeWithin(sizeHint(), room, minimumSizeHint()));
}

void HandRangeHover::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("HandRangeHover");
    resize(431, 482);
    // The #HandRangeHover selector limits the clear background to the popup itself; a bare
    // property would be inherited by its child widgets.
    setStyleSheet("#HandRangeHover\n{\nbackground-color:rgba(255, 255, 255, 0%);\n}" +
                  opaqueFormRules("HandRangeHover"));

    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName("verticalLayout");
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    wrapper = new QWidget(this);
    wrapper->setObjectName("wrapper");
    wrapper->setStyleSheet("#wrapper\n{\nborder-width: 1px; \nborder-style: solid; \nborder-color: #a0a0a0;\n"
                           "border-radius: 9px; \nbackground-color:#fdfdfd;\n}");
    outerLayout->addWidget(wrapper);

    auto* content = new QVBoxLayout(wrapper);
    content->setObjectName("verticalLayout_2");

    auto* gridRow = new QHBoxLayout;
    gridRow->setObjectName("horizontalLayout");
    gridRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    handSelectionTableWrapper = new QWidget(wrapper);
    handSelectionTableWrapper->setObjectName("handSelectionTableWrapper");
    auto* holderLayout = new QHBoxLayout(handSelectionTableWrapper);
    holderLayout->setObjectName("horizontalLayout_2");
    // Without margins the holder is exactly as large as the grid that setUp puts into it, and the
    // expanding spacers on both sides keep it centred.
    holderLayout->setContentsMargins(0, 0, 0, 0);
    gridRow->addWidget(handSelectionTableWrapper);
    gridRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    content->addLayout(gridRow);

    widget = new QWidget(wrapper);
    widget->setObjectName("widget");
    auto* figures = new QGridLayout(widget);
    figures->setObjectName("gridLayout");
    label = captionLabel(widget, "label");
    combinations = boldLabel(widget, "combinations");
    discountCombinationsLabel = captionLabel(widget, "discountCombinationsLabel");
    discountedCombinations = boldLabel(widget, "discountedCombinations");
    label_3 = captionLabel(widget, "label_3");
    rangePercentage = boldLabel(widget, "rangePercentage");
    discountPercentageLabel = captionLabel(widget, "discountPercentageLabel");
    discountedRangePercentage = boldLabel(widget, "discountedRangePercentage");
    parentRangePercentageLabel = captionLabel(widget, "parentRangePercentageLabel");
    parentRangePercentage = boldLabel(widget, "parentRangePercentage");
    parentRangePercentageLabelDiscounted = captionLabel(widget, "parentRangePercentageLabelDiscounted");
    parentRangePercentageDiscounted = boldLabel(widget, "parentRangePercentageDiscounted");
    // The position in this table is the position on screen: caption, value, discounted caption,
    // discounted value. showNumbers hides the third row as a whole when there is no parent share.
    QLabel* const rows[3][4] = {{label, combinations, discountCombinationsLabel, discountedCombinations},
                                {label_3, rangePercentage, discountPercentageLabel, discountedRangePercentage},
                                {parentRangePercentageLabel, parentRangePercentage,
                                 parentRangePercentageLabelDiscounted, parentRangePercentageDiscounted}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            figures->addWidget(rows[row][column], row, column);
    content->addWidget(widget);
    // Takes up spare height, so the figures stay right under the grid when the popup is taller
    // than it needs to be.
    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

// Also resets the value labels to zero, so showNumbers must run afterwards, as it does in setUp;
// calling this alone on a filled popup would wipe its figures.
void HandRangeHover::retranslateUi()
{
    setWindowTitle(tr("Form"));
    label->setText(tr("Range Combinations:"));
    combinations->setText(tr("0"));
    discountCombinationsLabel->setText(tr("Discounted By Other Ranges and Board:"));
    discountedCombinations->setText(tr("0"));
    label_3->setText(tr("Range%:"));
    rangePercentage->setText(tr("0%"));
    discountPercentageLabel->setText(tr("Discounted By Other Ranges and Board:"));
    discountedRangePercentage->setText(tr("0%"));
    parentRangePercentageLabel->setText(tr("Portion of Parent Range:"));
    parentRangePercentage->setText(tr("0%"));
    parentRangePercentageLabelDiscounted->setText(tr("Discounted By Other Ranges and Board:"));
    parentRangePercentageDiscounted->setText(tr("0%"));
}
