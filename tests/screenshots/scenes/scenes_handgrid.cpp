// The hand grid, the suit pen's table and the suit popup.
#include "screenshots/Scene.h"

#include "input/grid/HandGridGeometry.h"
#include "input/grid/HandSelectionTable.h"
#include "input/PlayerTree.h"
#include "input/grid/SuitSelectionTable.h"

#include "Range/HandRangeElementConversion.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Keeps what a grid shows alive as long as the scene's widget.
template <typename Shown> struct Keeper : QObject
{
    template <typename... Arguments>
    Keeper(QObject* owner, Arguments&&... arguments) : QObject(owner), shown(std::forward<Arguments>(arguments)...)
    {
    }
    Shown shown;
};

// Two groups of a player's range sharing many classes suit by suit; the flop blocks a few combinations.
PlayerTree& groupsOf(QObject* owner)
{
    auto* keeper = new Keeper<PlayerTree>(
        owner, "22+,A2s+,K8s+,Q9s+,J9s+,T8s+,97s+,87s,76s,65s,A9o+,KTo+,QTo+,JTo",
        std::vector<std::string>{
            "TT+,AQs+,AKo,AhJh,AsJs,KhQh,KsQs,AhTh,QhJh,JhTh,AdKh,AhKd,AsKh",
            "99-77,AcJc,AdJd,KcQc,KdQd,AcTc,AdTd,QsJs,QcJc,JsTs,T9s,98s,87s,A9s-A2s,KJs,AcKd,AsKd"},
        std::vector<std::string>{"Value", "Semi-bluff"});
    return keeper->shown;
}

// Sixteen groups, one in each colour of the palette; the last two share the suited aces and kings suit by suit.
PlayerTree& paletteGroupsOf(QObject* owner)
{
    auto* keeper =
        new Keeper<PlayerTree>(owner, "22+,AKs,AKo,AQs,AQo,KQs",
                               std::vector<std::string>{"AA", "KK", "QQ", "JJ", "TT", "99", "88", "77", "66", "55",
                                                        "44", "33", "22", "AKo,AQo", "AhKh,AsKs,AQs", "AdKd,AcKc,KQs"});
    return keeper->shown;
}

// The grid in group mode on the first of those groups.
HandSelectionTable* groupsGrid()
{
    auto* grid = new HandSelectionTable;
    PlayerTree& player = groupsOf(grid);
    grid->setNode(player.groups[0]);
    grid->setGroupMode(true);
    grid->setBlockedCards(cardTextToMasks("Jd8c4h"));
    return grid;
}

QWidget* onWhite(QWidget* content)
{
    auto* page = new QWidget;
    page->setStyleSheet("background: white;");
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(content);
    return page;
}
} // namespace

VQ_SCENE(hand_grid_range)
{
    auto* grid = new HandSelectionTable;
    auto* keeper = new Keeper<Range::HandRange>(grid);
    setRangeText(keeper->shown, "22+,A2s+,K9s+,Q9s+,J9s+,T8s+,98s,87s,76s,A9o+,KTo+,QTo+,JTo");
    grid->setRange(&keeper->shown);
    grid->setBlockedCards(cardTextToMasks("AhKd7c"));
    return onWhite(grid);
}

VQ_SCENE(hand_grid_groups)
{
    return onWhite(groupsGrid());
}

VQ_SCENE(suit_hover_groups)
{
    HandSelectionTable* grid = groupsGrid();
    QWidget* page = onWhite(grid);
    page->move(300, 360);
    // The popup is a window of its own: only a real screen shows it beside the grid (offscreen has none to grab).
    page->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    // Rest the pointer on AJs once the grid is on the screen, and let the popup's timer fire at once.
    QTimer::singleShot(0, grid, [grid] {
        const int pitch = grid->cellPitch();
        QTest::mouseMove(grid,
                         HandGrid::cellTopLeft(HandGrid::cellOfClassText("AJs"), pitch) + QPoint(pitch / 2, pitch / 2));
        QMetaObject::invokeMethod(grid->findChild<QTimer*>("hoverTimer"), "timeout");
    });
    return page;
}

VQ_SCENE(suit_table_50_percent_a)
{
    auto* table = new SuitSelectionTable;
    table->select50PercentA();
    return onWhite(table);
}

// Texts on every colour of the range palette, and on cells split between two colours.
VQ_SCENE(hand_grid_palette_groups)
{
    auto* grid = new HandSelectionTable;
    grid->setNode(paletteGroupsOf(grid).groups[0]);
    grid->setGroupMode(true);
    return onWhite(grid);
}

// A bare range of two classes: every other class on its square of pair, suited or offsuit.
VQ_SCENE(hand_grid_classes_left)
{
    auto* grid = new HandSelectionTable;
    grid->setRange(&paletteGroupsOf(grid).groups[13]->GetRange());
    return onWhite(grid);
}
