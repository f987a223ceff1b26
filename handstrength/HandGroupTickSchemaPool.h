#pragma once

#include "common/SettingsFile.h"

#include <tallyforge/Tallyforge.h>

#include <QByteArray>

#include <string>
#include <vector>

// The custom sums the user can choose from: three built in, then the user's own from the settings.
class HandGroupTickSchemaPool
{
public:
    struct HandGroupTickSchema
    {
        std::string name;
        std::vector<HandStrengthKey> handStrengths;

        // Name and keys by their masks (key names are not kept).
        bool operator==(const HandGroupTickSchema& other) const;
        bool operator!=(const HandGroupTickSchema& other) const { return !(*this == other); }
    };

    // Builds the built-in custom sums and reads the user's from the settings.
    HandGroupTickSchemaPool();

    std::vector<HandGroupTickSchema>& getSchemas() { return schemas; }
    const std::vector<HandGroupTickSchema>& getSchemas() const { return schemas; }
    const HandGroupTickSchema* findSchema(const std::string& name) const;
    void addSchema(const HandGroupTickSchema& schema);
    void removeSchema(std::size_t position);
    static bool isBuiltIn(const HandGroupTickSchema& schema);

    // Writes the user's custom sums (never the built-in ones) to the settings file, whole or not at all, joined with
    // what another copy of the program stored since they were read (schemapool::mergeByName); the pool then holds the
    // joined list. Nothing is written while nothing changed here, so a stored value that did not read is never
    // replaced by the built-in ones alone. What came of it.
    SettingsFileWrite save();
    // True when a stored value was there that did not read: the pool then shows only the built-in custom sums.
    bool storedUnreadable() const { return unreadable; }

    // The stored form. `decode` replaces the user's custom sums; data that is cut short or corrupt leaves only
    // the built-in ones and gives false.
    QByteArray encode() const;
    bool decode(const QByteArray& bytes);

private:
    std::vector<HandGroupTickSchema> userSchemas() const;

    std::vector<HandGroupTickSchema> schemas;
    // What the settings held when last read or written.
    std::vector<HandGroupTickSchema> schemasAsRead;
    bool unreadable = false;
};
