#include "handstrength/widgets/HandGroupSchemaSelection.h"

#include "handstrength/widgets/SchemaListDialog.h"
#include "handstrength/widgets/SchemaNames.h"
#include "input/Prompter.h"

#include <QSignalBlocker>

HandGroupSchemaSelection::HandGroupSchemaSelection(QWidget* parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { reactToIndexChange(itemText(index)); });
}

void HandGroupSchemaSelection::setSchemaPool(HandGroupSchemaPool* schemaPool)
{
    pool = schemaPool;
    refill(Announce::IfChanged);
}

void HandGroupSchemaSelection::refill(Announce announce)
{
    if (!pool)
        return;
    int index = -1;
    {
        const QSignalBlocker blocker(this);
        clear();
        for (const HandGroupSchemaData& schema : pool->getSchemas())
            addItem(QString::fromStdString(schema.name));
        addItem(SchemaNames::kEditSchemasItem);
        index = findText(lastChosenText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = findText(QString::fromStdString(pool->getDefaultName()), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = 0;
        setCurrentIndex(index);
    }
    // An empty pool leaves only "Edit Schemas...", which must not open the dialog by itself.
    if (index < count() - 1)
        choose(itemText(index), announce);
}

void HandGroupSchemaSelection::reactToIndexChange(const QString& text)
{
    if (!pool || text.isNull())
        return;
    if (text == SchemaNames::kEditSchemasItem)
        editSchemas();
    else
        choose(text, Announce::Always);
}

void HandGroupSchemaSelection::choose(const QString& text, Announce announce)
{
    lastChosenText = text;
    const HandGroupSchemaData* schema = pool->findSchema(text.toStdString());
    if (!schema)
        return;
    if (announce == Announce::IfChanged && lastAnnounced && *lastAnnounced == *schema)
        return;
    lastAnnounced = *schema;
    emit schemaChanged(*schema);
}

void HandGroupSchemaSelection::editSchemas()
{
    SchemaListDialog dialog(this, pool);
    Prompter::exec(dialog);
    refill(Announce::Always);
}
