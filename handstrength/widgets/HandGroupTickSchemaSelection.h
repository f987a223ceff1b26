#pragma once

#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/widgets/SchemaSelectionBox.h"

#include <optional>
#include <vector>

// The "Custom Sum:" box of the board tabs: "Custom" (the rows ticked by hand), the pool's custom sums, then
// "Edit Schemas...", which opens the custom-sum list. A choice is announced with a copy of the custom sum; a
// refill announces at most once, and only when the chosen custom sum differs from the one last announced, except
// after the list dialog, which always announces.
class HandGroupTickSchemaSelection : public SchemaSelectionBox
{
    Q_OBJECT

public:
    explicit HandGroupTickSchemaSelection(QWidget* parent = nullptr);

    // The pool is not owned. The box refills itself from it.
    void setTickSchemaPool(HandGroupTickSchemaPool* pool);

signals:
    void tickSchemaChanged(const HandGroupTickSchemaPool::HandGroupTickSchema& tickSchema);

public slots:
    // The rows the user ticks now: the box shows "Custom", and a new custom sum is made of these keys.
    void SetCurrentlySelectedHandStrengths(std::vector<HandStrengthKey> currentlySelectedHandStrengths);

private:
    void refill(Announce announce);
    bool hasPool() const override;
    void choose(const QString& text, Announce announce) override;
    void editSchemas() override;

    std::vector<HandStrengthKey> currentSelection;
    HandGroupTickSchemaPool* pool = nullptr;
    QString lastChosenText;
    std::optional<HandGroupTickSchemaPool::HandGroupTickSchema> lastAnnounced;
};
