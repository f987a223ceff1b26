// The saved-range library commands: loading a saved range into the edited one, saving into the library, folders,
// renaming, deleting, moving, and the library as a file. Every change goes through the library's model, whose
// changeOccured records the library's undo step.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "foundation/dialogs/Prompter.h"

#include "Range/tree/RangeSerializeError.h"

#include <QDir>

namespace {

const QString treeFileType = QStringLiteral("vqt");

// Gives the node the model keeps under Qt::UserRole, or null for an invalid index. It is also null
// when the role holds no node pointer, since QVariant::value then returns a default value. Callers
// must test the result.
Range::TreeNode* libraryNodeOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(Qt::UserRole).value<Range::TreeNode*>() : nullptr;
}

} // namespace

void HandSelectionDialog::addTreeCategory()
{
    Prompter::TextRequest request;
    request.title = tr("Name New Category");
    request.label = tr("What is the name of the new category?");
    request.windowIcon = windowIcon();
    // Tells a cancelled prompt from a confirmed empty one. Cancelling ends silently, while
    // confirming without a name gets the warning below.
    bool accepted = false;
    const QString name = Prompter::getText(this, request, &accepted);
    if (!accepted) {
        return;
    }
    if (name.isEmpty()) {
        Prompter::warning(this, tr("No name given"), tr("Please enter a name for the category."));
        return;
    }
    // The current index goes to the model as it is, and is invalid when nothing is selected.
    savedTreeModel->addCategory(handSelectionTree->currentIndex(), name.toStdString());
}

void HandSelectionDialog::addCurrentTreeRange()
{
    const QModelIndex entry = handSelectionTree->currentIndex();
    if (entry.isValid()) {
        savedTreeModel->addTreeRange(*editedRange, entry);
    }
}

void HandSelectionDialog::editTreeRange()
{
    const QModelIndex entry = handSelectionTree->currentIndex();
    if (entry.isValid()) {
        // Opens the view's own inline editor. The new name then reaches the library through the
        // model, as Qt's item views do, so nothing is left to do here.
        handSelectionTree->edit(entry);
    }
}

void HandSelectionDialog::deleteTreeRange()
{
    const QModelIndex entry = handSelectionTree->currentIndex();
    if (!entry.isValid()) {
        return;
    }
    // Only an explicit Yes deletes; every other answer leaves the entry in place.
    if (Prompter::question(this, tr("Really?"), tr("Do you really want to delete this element?"),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        savedTreeModel->removeTreeNode(entry);
    }
}

// Saves according to what is selected: into a folder as a new entry without asking, or onto a
// saved range after asking whether to replace it. With nothing selected it does nothing.
void HandSelectionDialog::saveTreeRange()
{
    const QModelIndex entry = handSelectionTree->currentIndex();
    const Range::TreeNode* node = libraryNodeOf(entry);
    if (!node) {
        return;
    }
    // Always the complete edited range with its groups, never only the selected group.
    const auto addAsNewEntry = [this](const QModelIndex& folder) {
        // A node is copied as a node, so that its groups go along. Without one there is only the
        // bare range to store.
        if (editedNode) {
            savedTreeModel->addTreeCopy(editedNode, folder);
        } else {
            savedTreeModel->addTreeRange(*editedRange, folder);
        }
    };
    if (node->IsFolder()) {
        addAsNewEntry(entry);
        return;
    }

    // The values must follow the order of namedButtons below, because the switch reads the answer
    // as a button's position: Overwrite is 0, New is 1 and Cancel is 2. A button added or moved in
    // one place must be changed in the other as well.
    enum Choice { Overwrite, New, Cancel };
    Prompter::Message question;
    question.icon = QMessageBox::Question;
    question.title = tr("Overwrite or New?");
    question.text = tr("Do you want to overwrite this range or create a new entry?");
    question.namedButtons = QStringList{tr("&Overwrite"), tr("&New"), tr("Cancel")};
    question.escapeNamedButton = Cancel;
    question.windowIcon = windowIcon();
    switch (Prompter::message(this, question)) {
    case Overwrite:
        if (editedNode) {
            savedTreeModel->overwriteTreeRangeFromNode(editedNode, entry);
        } else {
            savedTreeModel->overwriteTreeRange(*editedRange, entry);
        }
        break;
    case New:
        // The selected entry is not a folder here, so the new one goes beside it, into the folder
        // that holds it. For "Folder/A" the copy is added to "Folder".
        addAsNewEntry(entry.parent());
        break;
    // Cancel, and with it Escape, ends here without touching the library.
    default:
        break;
    }
}

void HandSelectionDialog::importTreeFromFile()
{
    Prompter::FileRequest request;
    request.caption = tr("Open");
    // Proposes a file in the working directory: with "/work" as that directory and no translation,
    // "/work/untitled.vqt".
    request.directory = QDir::currentPath() + tr("/untitled.") + treeFileType;
    request.filter = tr("%1 Files (*.%2);;All Files (*)").arg(QStringLiteral("Velmarquint Range Tree"), treeFileType);
    const QString fileName = Prompter::getOpenFileName(this, request);
    // A null name means the dialog was cancelled, so the library stays as it is.
    if (!fileName.isNull()) {
        savedTreeModel->loadTreeFromFile(fileName);
    }
}

void HandSelectionDialog::exportTreeToFile()
{
    Prompter::FileRequest request;
    request.caption = tr("Save As");
    request.directory = QDir::currentPath() + tr("/untitled.") + treeFileType;
    request.filter = tr("%1 Files (*.%2);;All Files (*)").arg(QStringLiteral("Velmarquint Range Tree"), treeFileType);
    const QString fileName = Prompter::getSaveFileName(this, request);
    if (!fileName.isNull()) {
        savedTreeModel->saveTreeToFile(fileName);
    }
}

void HandSelectionDialog::onTreeMoveUp()
{
    savedTreeModel->moveNodeUp(handSelectionTree->currentIndex());
}

void HandSelectionDialog::onTreeMoveDown()
{
    savedTreeModel->moveNodeDown(handSelectionTree->currentIndex());
}

// Loads a saved range in one of three ways: a predefined pattern is added to the current range, a
// grouped range is replaced with everything it holds, and in the remaining cases only the hands
// are replaced. A change that succeeds ends in exactly one undo step.
void HandSelectionDialog::rangeTreeDoubleclicked(const QModelIndex& modelIndex)
{
    Range::TreeNode* node = libraryNodeOf(modelIndex);
    // Folders and empty places are ignored. The IsRange test is also what makes the static_cast
    // below valid.
    if (!node || !node->IsRange()) {
        return;
    }
    auto* saved = static_cast<Range::TreeRangeNode*>(node);
    // Patterns are recognised by the displayed name of their direct parent folder. If that text is
    // changed or translated, its entries replace the edited range instead of adding to it; entries
    // in a subfolder of it do so already.
    if (modelIndex.parent().data(Qt::DisplayRole).toString() == QLatin1String("Predefined Patterns")) {
        // A pattern adds to what is shown: the complete range or the selected group.
        currentRange->Add(saved->GetRange());
        refreshViews();
    } else if (editedNode && groupMode) {
        // The whole edited range takes the saved one with its name, colours and groups.
        try {
            // The memento covers just the saved node, found by its id in the library's tree, and
            // is restored onto the edited node's id in the other tree.
            editedNode->GetTree().RestoreFromMemento(savedTree.CreateMemento(saved->GetId()), editedNode->GetId());
        } catch (const Range::Exception::RangeSerializeError&) {
            Prompter::warning(this, tr("Load Range"), tr("The saved range could not be read; nothing was changed."));
            // Leaves before onChangedForMemento, so a load that failed adds no undo step.
            return;
        }
        // Read after the restore, because the groups are now those of the saved range. The first
        // one is shown, or the range itself when it has none.
        const std::vector<std::uint32_t>& groups = editedNode->GetChildIds();
        refreshAfterRestore(groups.empty() ? editedNode->GetId() : groups.front());
    } else {
        // Takes over the hands alone; the saved entry's groups are not loaded on this path.
        editedRange->Assign(saved->GetRange().GetElements());
        refreshViews();
    }
    onChangedForMemento();
}

void HandSelectionDialog::onDroppedOnTable()
{
    // A drop counts as a double-click on the tree's current entry, which stands for the one being
    // dragged.
    rangeTreeDoubleclicked(handSelectionTree->currentIndex());
}
