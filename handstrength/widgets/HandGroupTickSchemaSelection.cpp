/*
 * Offers the custom selection as the first item and the pool's tick schemas after it, and emits
 * the schema that is chosen. Choosing the custom item emits nothing. The tab's current keys are
 * held here only to be handed to the list dialog.
 */
#include "handstrength/widgets/HandGroupTickSchemaSelection.h"

#include "handstrength/widgets/SchemaNames.h"
#include "handstrength/widgets/TickSchemaListDialog.h"
#include "foundation/dialogs/Prompter.h"

#include <QSignalBlocker>

HandGroupTickSchemaSelection::HandGroupTickSchemaSelection(QWidget* parent) : SchemaSelectionBox(parent) {}

void HandGroupTickSchemaSelection::setTickSchemaPool(HandGroupTickSchemaPool* tickSchemaPool)
{
    pool = tickSchemaPool;
    refill(Announce::IfChanged);
}

void HandGroupTickSchemaSelection::SetCurrentlySelectedHandStrengths(
    std::vector<HandStrengthKey> currentlySelectedHandStrengths)
{
    currentSelection = std::move(currentlySelectedHandStrengths);
    {
        // The index moves without signals, and the direct call to choose below does the handling
        // instead. Index 0 is the custom item because refill puts it first.
        const QSignalBlocker blocker(this);
        setCurrentIndex(0);
    }
    choose(SchemaNames::kCustomItem, Announce::Always);
}

void HandGroupTickSchemaSelection::refill(Announce announce)
{
    if (!pool)
        return;
    QStringList items{SchemaNames::kCustomItem};
    for (const auto& schema : pool->getSchemas())
        items << QString::fromStdString(schema.name);
    choose(itemText(refillItems(items, {lastChosenText})), announce);
}

bool HandGroupTickSchemaSelection::hasPool() const
{
    return pool != nullptr;
}

void HandGroupTickSchemaSelection::choose(const QString& text, Announce announce)
{
    lastChosenText = text;
    if (text == SchemaNames::kCustomItem) {
        // The tab keeps its own custom sum, which no longer matches the one announced last.
        lastAnnounced.reset();
        return;
    }
    // Tested after the custom item, so a custom selection can be set before there is a pool.
    if (!pool)
        return;
    const auto* schema = pool->findSchema(text.toStdString());
    if (schema && toAnnounce(lastAnnounced, *schema, announce))
        emit tickSchemaChanged(*schema);
}

void HandGroupTickSchemaSelection::editSchemas()
{
    TickSchemaListDialog dialog(this, pool, currentSelection);
    // The first added schema must become the last chosen text before the refill, which passes that
    // name on as the one to select. After a cancel the earlier choice stands.
    if (Prompter::exec(dialog) == QDialog::Accepted)
        if (const auto added = dialog.firstAddedPosition())
            lastChosenText = QString::fromStdString(pool->getSchemas()[*added].name);
    refill(Announce::Always);
}
