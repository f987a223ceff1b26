#pragma once

#include "handstrength/HandGroupSchemaPool.h"

#include <QComboBox>

#include <optional>

// The "Schema:" box of the board tabs: the pool's schemas, then "Edit Schemas...", which opens the schema list.
// A choice is announced with a copy of the schema; a refill announces at most once, and only when the chosen
// schema differs from the one last announced, except after the list dialog, which always announces.
class HandGroupSchemaSelection : public QComboBox
{
    Q_OBJECT

public:
    explicit HandGroupSchemaSelection(QWidget* parent = nullptr);

    // The pool is not owned. The box refills itself from it.
    void setSchemaPool(HandGroupSchemaPool* pool);

signals:
    void schemaChanged(const HandGroupSchemaData& schema);

private slots:
    void reactToIndexChange(const QString& text);

private:
    enum class Announce { IfChanged, Always };
    void refill(Announce announce);
    void choose(const QString& text, Announce announce);
    void editSchemas();

    HandGroupSchemaPool* pool = nullptr;
    QString lastChosenText;
    std::optional<HandGroupSchemaData> lastAnnounced;
};
