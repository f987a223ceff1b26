#pragma once

#include "common/SettingsFile.h"

#include "handstrength/HandStrengthGroup.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

// The hand-group schemas the user can choose from: "Standard" first, then the user's own from the settings.
class HandGroupSchemaPool
{
public:
    // Builds "Standard" and reads the user's schemas from the settings.
    HandGroupSchemaPool();

    std::vector<HandGroupSchemaData>& getSchemas() { return schemas; }
    const std::vector<HandGroupSchemaData>& getSchemas() const { return schemas; }
    const HandGroupSchemaData* findSchema(const std::string& name) const;
    void addSchema(const HandGroupSchemaData& schema);
    void removeSchema(std::size_t position);
    const std::string& getDefaultName() const { return defaultName; }
    void setDefaultName(const std::string& name) { defaultName = name; }

    // Writes the user's schemas (never "Standard") to the settings file, whole or not at all, joined with what
    // another copy of the program stored since they were read (schemapool::mergeByName); the pool then holds the
    // joined list. Nothing is written while nothing changed here, so a stored value that did not read is never
    // replaced by the built-in schema alone. What came of it.
    SettingsFileWrite save();
    // True when a stored value was there that did not read: the pool then shows only the built-in schema.
    bool storedUnreadable() const { return unreadable; }

    // The stored form. `decode` replaces the user's schemas and the default name; data that is cut short or
    // corrupt leaves only the built-in schema and gives false.
    QByteArray encode() const;
    bool decode(const QByteArray& bytes);

private:
    std::vector<HandGroupSchemaData> userSchemas() const;

    std::vector<HandGroupSchemaData> schemas;
    std::string defaultName;
    // What the settings held when last read or written.
    std::vector<HandGroupSchemaData> schemasAsRead;
    std::string defaultAsRead;
    bool unreadable = false;
};
