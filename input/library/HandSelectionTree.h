#pragma once
// The tree view of the saved-range library over HandSelectionTreeModel. Drags start and end in this same view: a drop
// the model accepts ends as a move (Qt's drag code then removes the source through the model), one it refuses ends as
// "ignore", so a copied predefined range stays where it was.

#include <QTreeView>

class HandSelectionTree : public QTreeView
{
    Q_OBJECT

public:
    explicit HandSelectionTree(QWidget* parent);
    ~HandSelectionTree() override;

    // The settings the range editor gives the view: renaming by a click on the selected item, drag and drop with
    // move as default action, alternating rows, no header.
    void setUpForRangeEditor();

protected:
    void dropEvent(QDropEvent* event) override;
};
