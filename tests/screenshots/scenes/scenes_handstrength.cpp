/*
 * Builds the dialogs and boxes for hand strength schemas on fixed sample data, so that each scene
 * shows the same content whenever it runs. Two function-local static pools, one of schemas and one
 * of tick schemas, are filled on first use and then shared by the scenes, which pass their
 * addresses to the widgets. Most scenes then select an entry by object name and position, so a
 * change to the sample data can shift what they show.
 */
#include "screenshots/Scene.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/widgets/HandGroupSchemaSelection.h"
#include "handstrength/widgets/HandGroupTickSchemaSelection.h"
#include "handstrength/widgets/HandStrengthSelectionDialog.h"
#include "handstrength/widgets/SchemaEditingDialog.h"
#include "handstrength/widgets/SchemaListDialog.h"
#include "handstrength/widgets/TickSchemaListDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

using handstrength::flagBits;

namespace {
// A parent of -1 marks a top-level row, and just those rows start with shown set. Any other value
// is the position of the parent row within the same group, counted from 0.
HandGroupSchemaEntry row(std::uint64_t required, std::uint64_t excluded, int parent, const std::string& name = {})
{
    HandGroupSchemaEntry entry;
    entry.key = HandStrengthKey(required, excluded, name);
    entry.parentIndex = parent;
    entry.shown = parent == -1;
    return entry;
}

// A schema a player would build: the custom sum, pairs by grade and kicker, and the flush draws.
HandGroupSchemaData pairsAndDraws()
{
    // Child rows repeat their parent's flags and add to them. In "Pairs", row 2 requires 7 and 9
    // under row 0, which requires 7. Rows 3 and 4 both name row 2 as parent and split it: one
    // requires flag 18, the other excludes it. Inserting a row means renumbering the parents that
    // come after it.
    return {
        "Pairs and Draws",
        {HandStrengthGroup({row(handstrength::kCustomSumMarker, 0, -1)}, DetailHandEvaluations(), "Custom Sum"),
         HandStrengthGroup({row(flagBits({7}), 0, -1), row(flagBits({7, 15}), 0, 0), row(flagBits({7, 9}), 0, 0),
                            row(flagBits({7, 9, 18}), 0, 2), row(flagBits({7, 9}), flagBits({18}), 2, "Weak top pairs"),
                            row(flagBits({7, 10}), 0, 0), row(flagBits({6}), 0, -1)},
                           DetailHandEvaluations(), "Pairs"),
         HandStrengthGroup({row(flagBits({26}), 0, -1), row(flagBits({26, 31}), 0, 0), row(flagBits({27}), 0, -1),
                            row(flagBits({28}), 0, -1)},
                           DetailHandEvaluations(), "Draws")}};
}

HandGroupSchemaPool& schemaPool()
{
    // The lambda runs once, on the first call. The pool has to outlive the scene function, because
    // the dialogs returned from it were given its address.
    static HandGroupSchemaPool pool = [] {
        HandGroupSchemaPool fixture;
        fixture.addSchema(pairsAndDraws());
        // A second call builds a separate value, so renaming it leaves the schema added above
        // untouched.
        HandGroupSchemaData tight = pairsAndDraws();
        tight.name = "Dry Flops";
        fixture.addSchema(tight);
        // Has to match the name given in pairsAndDraws().
        fixture.setDefaultName("Pairs and Draws");
        return fixture;
    }();
    return pool;
}

HandGroupTickSchemaPool& tickSchemaPool()
{
    static HandGroupTickSchemaPool pool = [] {
        HandGroupTickSchemaPool fixture;
        fixture.addSchema(
            {"Top Pair or Better", {HandStrengthKey(flagBits({7, 9}), 0), HandStrengthKey(flagBits({6}), 0)}});
        fixture.addSchema({"Nut Draws", {HandStrengthKey(flagBits({26, 31}), 0)}});
        return fixture;
    }();
    return pool;
}
} // namespace

// Editing "With Top Kicker" below "Top Pair": two flags inherited, one excluded by the user.
VQ_SCENE(handstrength_selection_dialog)
{
    // Both keys are static because the dialog receives their addresses and is still in use after
    // this function returns. The edited key repeats the parent's 7 and 9, adds 18 and excludes 29.
    static const HandStrengthKey parent(flagBits({7, 9}), 0);
    static HandStrengthKey edited(flagBits({7, 9, 18}), flagBits({29}));
    auto* dialog = new HandStrengthSelectionDialog(nullptr, &edited, &parent, false);
    dialog->findChild<QListWidget*>("possibleHandStrengthList")->setCurrentRow(2);
    return dialog;
}

VQ_SCENE(handstrength_schema_editing_dialog)
{
    HandGroupSchemaData& schema = schemaPool().getSchemas()[1];
    auto* dialog = new SchemaEditingDialog(nullptr, &schemaPool(), &schema, false);
    auto* tree = dialog->findChild<QTreeWidget*>("treeWidget");
    tree->expandAll();
    // Walks to the second top-level item, its first child, and that child's second child. Qt
    // returns null for a position that does not exist, so the schema must keep at least this
    // depth.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0)->child(1));
    return dialog;
}

VQ_SCENE(handstrength_schema_viewing_dialog)
{
    HandGroupSchemaData& standard = schemaPool().getSchemas()[0];
    // Differs from the editing scene in the last argument, true here and false there.
    auto* dialog = new SchemaEditingDialog(nullptr, &schemaPool(), &standard, true);
    auto* tree = dialog->findChild<QTreeWidget*>("treeWidget");
    tree->expandItem(tree->topLevelItem(1));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    return dialog;
}

VQ_SCENE(handstrength_schema_list_dialog)
{
    auto* dialog = new SchemaListDialog(nullptr, &schemaPool());
    dialog->findChild<QListWidget*>("listWidget")->setCurrentRow(2);
    return dialog;
}

VQ_SCENE(handstrength_tick_schema_list_dialog)
{
    auto* dialog = new TickSchemaListDialog(nullptr, &tickSchemaPool(), {});
    // Rows count from 0, so this asks for the fourth entry.
    dialog->findChild<QListWidget*>("listWidget")->setCurrentRow(3);
    return dialog;
}

// The two boxes as the board tabs show them.
VQ_SCENE(handstrength_selection_boxes)
{
    auto* panel = new QWidget;
    panel->setAutoFillBackground(true);
    auto* form = new QFormLayout(panel);
    auto* schemas = new HandGroupSchemaSelection(panel);
    schemas->setSchemaPool(&schemaPool());
    auto* sums = new HandGroupTickSchemaSelection(panel);
    sums->setTickSchemaPool(&tickSchemaPool());
    // The pool must be set before this lookup, and the text must equal a name added in
    // tickSchemaPool().
    sums->setCurrentIndex(sums->findText("Top Pair or Better"));
    form->addRow(new QLabel("Schema:"), schemas);
    form->addRow(new QLabel("Custom Sum:"), sums);
    // The width is fixed and the height follows the size hint, so this comes after both rows are
    // in the form.
    panel->resize(300, panel->sizeHint().height());
    return panel;
}
