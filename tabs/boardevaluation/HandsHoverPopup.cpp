/*
 * Opens a frameless tooltip window around a hand grid and redraws that grid on request.
 */
#include "tabs/boardevaluation/HandsHoverPopup.h"

#include "input/HandSelectionTable.h"

#include <QVBoxLayout>

namespace HandsHoverPopup {

QWidget* open(QWidget* parent, Range::HandRange* range, std::vector<BoardType> blockedCards)
{
    auto* popup = new QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing deletes the popup together with its child grid, so the pointer returned to the
    // caller must not be used after that.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new HandSelectionTable(popup);
    grid->setBlockedCards(blockedCards);
    grid->setRange(range);
    auto* layout = new QVBoxLayout(popup);
    layout->addWidget(grid);
    popup->show();
    return popup;
}

void update(QWidget* popup)
{
    if (auto* grid = popup->findChild<HandSelectionTable*>())
        grid->redraw();
}

} // namespace HandsHoverPopup
