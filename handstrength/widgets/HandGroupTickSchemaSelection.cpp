#include "handstrength/widgets/HandGroupTickSchemaSelection.h"

#include "handstrength/widgets/SchemaNames.h"
#include "handstrength/widgets/TickSchemaListDialog.h"
#include "input/Prompter.h"

#include <QSignalBlocker>

HandGroupTickSchemaSelection::HandGroupTickSchemaSelection(QWidget* parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { reactToIndexChange(itemText(index)); });
}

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
        const QSignalBlocker blocker(this);
        setCurrentIndex(0);
    }
    choose(SchemaNames::kCustomItem, Announce::Always);
}

void HandGroupTickSchemaSelection::refill(Announce announce)
{
    if (!pool)
        return;
    int index = -1;
    {
        const QSignalBlocker blocker(this);
        clear();
        addItem(SchemaNames::kCustomItem);
        for (const auto& schema : pool->getSchemas())
            addItem(QString::fromStdString(schema.name));
        addItem(SchemaNames::kEditSchemasItem);
        index = std::max(0, findText(lastChosenText, Qt::MatchExactly | Qt::MatchCaseSensitive));
        setCurrentIndex(index);
    }
    choose(itemText(index), announce);
}

void HandGroupTickSchemaSelection::reactToIndexChange(const QString& text)
{
    if (!pool || text.isNull())
        return;
    if (text == SchemaNames::kEditSchemasItem)
        editSchemas();
    else
        choose(text, Announce::Always);
}

void HandGroupTickSchemaSelection::choose(const QString& text, Announce announce)
{
    lastChosenText = text;
    if (text == SchemaNames::kCustomItem) {
        // The tab keeps its own custom sum, which no longer matches the one announced last.
        lastAnnounced.reset();
        return;
    }
    if (!pool)
        return;
    const auto* schema = pool->findSchema(text.toStdString());
    if (!schema)
        return;
    if (announce == Announce::IfChanged && lastAnnounced && *lastAnnounced == *schema)
        return;
    lastAnnounced = *schema;
    emit tickSchemaChanged(*schema);
}

void HandGroupTickSchemaSelection::editSchemas()
{
    TickSchemaListDialog dialog(this, pool, currentSelection);
    if (Prompter::exec(dialog) == QDialog::Accepted)
        if (const auto added = dialog.firstAddedPosition())
            lastChosenText = QString::fromStdString(pool->getSchemas()[*added].name);
    refill(Announce::Always);
}
