// The range lines with their preview, the player range box, the group colour dialog and the range editor's selector
// pages.
#include "screenshots/Scene.h"

#include "handstrength/widgets/HandStrengthSelectorTab.h"
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/rangeeditor/GroupColorSelectionDialog.h"
#include "input/lines/HandRangeLine.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "input/PlayerTree.h"

#include "calculation/ThreadPool.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Keeps what a widget shows alive as long as the scene's widget.
template <typename Shown> struct Keeper : QObject
{
    // The arguments after the owner go straight to the constructor of Shown, and with none of them
    // Shown is value-initialised. As a child of the owner, the keeper is deleted with it, which
    // frees what it holds without any clean-up in the scene.
    template <typename... Arguments>
    Keeper(QObject* owner, Arguments&&... arguments) : QObject(owner), shown(std::forward<Arguments>(arguments)...)
    {
    }
    // Held by value in a QObject, which cannot be copied, so its address stays the same until the
    // keeper is deleted. The scenes rely on that when they hand `&keeper->shown` or pointers into
    // it to widgets.
    Shown shown;
};

// A player's range with two groups, the first holding a sub-group, each in its own colours.
struct NestedGroups
{
    // Builds from the top down, because each group is added under the id of a parent that must
    // already be in the tree: first the full range, then its groups, with "Nuts" under "Value".
    NestedGroups()
    {
        full = tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        setRangeText(full->GetRange(), "22+,A2s+,K9s+,Q9s+,J9s+,T8s+,98s,87s,76s,A9o+,KTo+,QJo");
        // Adds the node first and fills its range afterwards through the returned pointer, so the
        // text lands in the node that the tree knows.
        const auto group = [this](const Range::TreeRangeNode* parent, const char* name, bool autoColor,
                                  const char* text) {
            Range::TreeRangeNode* node =
                tree.AddExclusiveRange(parent->GetId(), name, 0, autoColor, RangeColor(), Range::appendPosition);
            setRangeText(node->GetRange(), text);
            return node;
        };
        Range::TreeRangeNode* value = group(full, "Value", true, "TT+,AQs+,AKo");
        Range::TreeRangeNode* nuts = group(value, "Nuts", true, "KK+");
        Range::TreeRangeNode* bluff = group(full, "Semi-bluff", true, "A2s-A5s,T9s,98s,87s,76s");
        // The one group added with autoColor false; the other three pass true.
        Range::TreeRangeNode* plain = group(full, "Check-call", false, "77-99,AJo,KQo");
        // The scenes pick groups by position, so the order matters: index 0 is "Value" in the
        // hover scene, and index 2 is "Semi-bluff" in the group name and colour dialog scenes.
        groups = {value, nuts, bluff, plain};
    }

    Range::Tree tree;
    Range::TreeRangeNode* full = nullptr;
    // Pointers obtained from `tree`. A copy of this struct would still point at the nodes of the
    // first one, so it is built in place inside a Keeper.
    std::vector<Range::TreeRangeNode*> groups;
};

QWidget* page(int width)
{
    auto* shown = new QWidget;
    shown->setStyleSheet("background: white;");
    shown->setFixedWidth(width);
    // Given the widget as parent, the layout installs itself there, which is how the scenes reach
    // it through `layout()`. It has to remain a QVBoxLayout, since captionedAtTop casts to that
    // type.
    auto* layout = new QVBoxLayout(shown);
    layout->setContentsMargins(16, 16, 16, 16);
    return shown;
}

// Popups are windows of their own: only a real screen shows them beside their owner.
void grabScreenWhenReal(QWidget* shown)
{
    shown->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
}

// The field under its caption at the top of a page at least `height` high, with room below for what opens from it.
void captionedAtTop(QWidget* shown, QLabel* caption, QWidget* field, int height)
{
    shown->layout()->addWidget(caption);
    shown->layout()->addWidget(field);
    // QLayout itself has no addStretch, hence the cast, which holds only for widgets made by
    // `page`. The stretch takes the spare height, so that caption and field stay at the top
    // instead of spreading over the page.
    static_cast<QVBoxLayout*>(shown->layout())->addStretch();
    shown->setMinimumHeight(height);
    shown->move(40, 40);
    grabScreenWhenReal(shown);
}

} // namespace

VQ_SCENE(range_line_hover)
{
    QWidget* shown = page(520);
    auto* keeper = new Keeper<NestedGroups>(shown);
    auto* opponent = new Keeper<Range::HandRange>(shown);
    setRangeText(opponent->shown, "AsKs");
    auto* caption = new QLabel("Player 1, group \"Value\":", shown);
    auto* line = new HandRangeLine(shown);
    // The line gets pointers to the node and to the opponent's range, both of which live in
    // keepers that belong to the page and so remain after this function returns.
    line->setNode(keeper->shown.groups[0]);
    line->setBoard("Ah7c2d");
    line->setOtherRange(&opponent->shown);
    shown->layout()->addWidget(caption);
    shown->layout()->addWidget(line);
    shown->move(40, 40);
    grabScreenWhenReal(shown);
    // Rest the pointer on the field once it is on the screen.
    QTimer::singleShot(0, line, [shown, line] {
        QApplication::setActiveWindow(shown);
        // The old position (-1, -1) lies outside the field, so the event reads as a pointer that
        // has just come in, to a point 60 to the right and 8 down.
        QHoverEvent enter(QEvent::HoverEnter, QPoint(60, 8), QPoint(-1, -1));
        // sendEvent delivers at once and takes no ownership, so an event on the stack is enough;
        // postEvent would need one on the heap.
        QApplication::sendEvent(line, &enter);
    });
    return shown;
}

// Tokens that cannot be read are left out, and the line names them (on a real screen with its tooltip).
VQ_SCENE(range_line_left_out)
{
    QWidget* shown = page(520);
    auto* range = new Keeper<Range::HandRange>(shown);
    auto* caption = new QLabel("Player 1:", shown);
    auto* line = new HandRangeLine(shown);
    line->setRange(&range->shown);
    // QQ+ and AJs+ are ordinary tokens. Between them stand a suffix that is neither s nor o (AKx),
    // a rank that does not exist (ZZ+) and a span from a suited to an offsuit hand (A2s-A5o).
    line->setText("QQ+,AKx,ZZ+,A2s-A5o,AJs+");
    line->validateRange();
    captionedAtTop(shown, caption, line, 200);
    // A zero timer fires only when the event loop runs, after the scene has returned its page.
    // With `line` as its context the call is dropped if the line is destroyed first.
    QTimer::singleShot(
        0, line, [line] { QToolTip::showText(line->mapToGlobal(QPoint(20, line->height())), line->toolTip(), line); });
    return shown;
}

VQ_SCENE(range_line_group_name)
{
    QWidget* shown = page(420);
    auto* keeper = new Keeper<NestedGroups>(shown);
    auto* line = new HandRangeLine(shown);
    line->setNode(keeper->shown.groups[2]);
    line->setGroupMode(true);
    shown->layout()->addWidget(line);
    return shown;
}

VQ_SCENE(managed_range_dropdown)
{
    QWidget* shown = page(520);
    auto* keeper = new Keeper<NestedGroups>(shown);
    auto* caption = new QLabel("Player 1:", shown);
    auto* line = new ManagedHandRangeLine(shown);
    line->setNode(keeper->shown.full);
    captionedAtTop(shown, caption, line, 260);
    QTimer::singleShot(0, line, [line] {
        // Setting the index from code does not emit `activated`, which a combo box keeps for
        // choices by the user, so the signal is emitted by hand before the popup opens.
        line->setCurrentIndex(1);
        emit line->activated(1);
        line->showPopup();
    });
    return shown;
}

VQ_SCENE(group_color_dialog)
{
    // The dialog needs the tree and the node in its constructor, so the keeper is made before it
    // and without an owner. The setParent call below then ties its life to the dialog.
    auto* keeper = new Keeper<NestedGroups>(nullptr);
    const RangeColor color = keeper->shown.groups[2]->GetColor();
    auto* dialog = new GroupColorSelectionDialog(QColor(int(color.fromRed), int(color.fromGreen), int(color.fromBlue)),
                                                 QColor(int(color.toRed), int(color.toGreen), int(color.toBlue)),
                                                 &keeper->shown.tree, keeper->shown.groups[2]);
    keeper->setParent(dialog);
    return dialog;
}

VQ_SCENE(equity_range_selector_tab)
{
    auto* tab = new EquityRangeSelectorTab;
    // Pool and opponent are children of the tab, so the scene has only the tab to hand back.
    auto* pool = new ThreadPool(tab);
    auto* opponent = new Keeper<Range::HandRange>(tab);
    setRangeText(opponent->shown, "TT+,AQs+,AKo");
    tab->setThreadPool(pool);
    tab->setOtherRange(&opponent->shown);
    tab->setStyleSheet("#EquityRangeSelectorTab { background: white; }");
    return tab;
}

VQ_SCENE(hand_strength_selector_tab)
{
    auto* tab = new HandStrengthSelectorTab;
    tab->setStyleSheet("#HandStrengthSelectorTab { background: white; }");
    // Acts as a user would: selects the entry, then emits `activated`, which setCurrentIndex alone
    // does not do. The text must match an entry exactly, for findText otherwise gives -1, which
    // clears the selection.
    const auto choose = [tab](const char* combo, const char* text) {
        auto* box = tab->findChild<QComboBox*>(combo);
        const int index = box->findText(text);
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // Chosen from the broad to the narrow: a pair, of these the top pair, with the second kicker
    // or better. The flush draw has a box of its own.
    choose("handValue", "Pair");
    choose("handValueDetail", "Top Pair");
    choose("handValueDetail2", "2nd Kicker");
    choose("handValueDetail2Comparator", "Or Better");
    choose("flushDraw", "Flushdraw");
    return tab;
}
