#pragma once

#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/widgets/SchemaSelectionBox.h"

#include <optional>

// The "Schema:" box of the board tabs: the pool's schemas, then "Edit Schemas...", which opens the schema list.
// A choice is announced with a copy of the schema; a refill announces at most once, and only when the chosen
// schema differs from the one last announced, except after the list dialog, which always announces.
class HandGroupSchemaSelection : public SchemaSelectionBox
{
    Q_OBJECT

public:
    explicit HandGroupSchemaSelection(QWidget* parent = nullptr);

    // The pool is not owned. The box refills itself from it.
    void setSchemaPool(HandGroupSchemaPool* pool);

signals:
    void schemaChanged(const HandGroupSchemaData& schema);

private:
    void refill(Announce announce);
    bool hasPool() const override;
    void choose(const QString& text, Announce announce) override;
    void editSchemas() override;

    HandGroupSchemaPool* pool = nullptr;
    QString lastChosenText;
    std::optional<HandGroupSchemaData> lastAnnounced;
};
