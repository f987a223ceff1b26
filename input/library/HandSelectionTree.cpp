/*
 * Gives Qt's tree view the range editor's settings and settles the action each drop reports back
 * to its drag.
 */
#include "input/library/HandSelectionTree.h"

#include <QDropEvent>

HandSelectionTree::HandSelectionTree(QWidget* parent) : QTreeView(parent) {}

HandSelectionTree::~HandSelectionTree() = default;

void HandSelectionTree::setUpForRangeEditor()
{
    setObjectName(QStringLiteral("handSelectionTree"));
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAlternatingRowColors(true);
    setHeaderHidden(true);
}

void HandSelectionTree::dropEvent(QDropEvent* event)
{
    // Cleared first, so that after the base class has handled the drop the flag tells whether it
    // was taken.
    event->setAccepted(false);
    QTreeView::dropEvent(event);
    event->setDropAction(event->isAccepted() ? Qt::MoveAction : Qt::IgnoreAction);
    event->accept();
}
