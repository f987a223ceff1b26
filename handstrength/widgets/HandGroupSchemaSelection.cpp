/*
 * Keeps the schema box in step with its pool. Setting a pool or closing the list dialog rebuilds
 * the items, and the selected name then goes through choose, which looks the schema up in the pool
 * and emits it if it is due.
 */
#include "handstrength/widgets/HandGroupSchemaSelection.h"

#include "handstrength/widgets/SchemaListDialog.h"
#include "foundation/dialogs/Prompter.h"

HandGroupSchemaSelection::HandGroupSchemaSelection(QWidget* parent) : SchemaSelectionBox(parent) {}

void HandGroupSchemaSelection::setSchemaPool(HandGroupSchemaPool* schemaPool)
{
    pool = schemaPool;
    refill(Announce::IfChanged);
}

void HandGroupSchemaSelection::refill(Announce announce)
{
    if (!pool)
        return;
    QStringList names;
    for (const HandGroupSchemaData& schema : pool->getSchemas())
        names << QString::fromStdString(schema.name);
    // The last chosen name is put before the pool's default.
    const int index = refillItems(names, {lastChosenText, QString::fromStdString(pool->getDefaultName())});
    // An empty pool leaves only "Edit Schemas...", which must not open the dialog by itself.
    if (index < count() - 1)
        choose(itemText(index), announce);
}

bool HandGroupSchemaSelection::hasPool() const
{
    return pool != nullptr;
}

void HandGroupSchemaSelection::choose(const QString& text, Announce announce)
{
    // Remembered even when nothing is emitted, because the next refill asks for this name.
    lastChosenText = text;
    const HandGroupSchemaData* schema = pool->findSchema(text.toStdString());
    if (schema && toAnnounce(lastAnnounced, *schema, announce))
        emit schemaChanged(*schema);
}

void HandGroupSchemaSelection::editSchemas()
{
    SchemaListDialog dialog(this, pool);
    Prompter::exec(dialog);
    // The dialog's result is not looked at, so the box is refilled after a cancel too.
    refill(Announce::Always);
}
