#pragma once

#include <QComboBox>
#include <QStringList>

#include <initializer_list>
#include <optional>

// What both schema boxes share: the pool's names with "Edit Schemas..." last, which opens the pool's list dialog
// instead of being chosen, and a choice announced only where it must be.
class SchemaSelectionBox : public QComboBox
{
    Q_OBJECT

protected:
    explicit SchemaSelectionBox(QWidget* parent);

    enum class Announce { IfChanged, Always };

    // Fills the box with `items` and "Edit Schemas...", without a signal, and makes current the first of `wanted`
    // that is there, else the first item; returns its index.
    int refillItems(const QStringList& items, std::initializer_list<QString> wanted);

    // Whether `schema` is announced: always, or only where it differs from the one last announced; it then becomes
    // the one last announced.
    template <class Schema> static bool toAnnounce(std::optional<Schema>& last, const Schema& schema, Announce announce)
    {
        if (announce == Announce::IfChanged && last && *last == schema)
            return false;
        last = schema;
        return true;
    }

    virtual bool hasPool() const = 0;
    virtual void choose(const QString& text, Announce announce) = 0;
    virtual void editSchemas() = 0;

private:
    void reactToIndexChange(const QString& text);
};
