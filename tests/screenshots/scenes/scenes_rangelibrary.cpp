#include "screenshots/Scene.h"

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {
// The saved-range library as the range editor shows it: the default tree, both parts open, one range selected.
class RangeLibraryScene : public QWidget
{
public:
    RangeLibraryScene()
    {
        model.createDefaultTree();
        view.setUpForRangeEditor();
        view.setModel(&model);
        view.expand(model.index(0, 0));
        view.expand(model.index(1, 0));
        view.setCurrentIndex(model.index(1, 0, model.index(0, 0)));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&view);
        resize(260, 340);
    }

private:
    Range::Tree tree;
    HandSelectionTreeModel model{nullptr, &tree};
    HandSelectionTree view{nullptr};
};
} // namespace

VQ_SCENE(range_library_tree)
{
    return new RangeLibraryScene;
}
