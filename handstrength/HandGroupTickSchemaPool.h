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

    // Writes the user's custom sums (never the built-in ones) to the settings file, whole or not at all; what came of
    // it.
    SettingsFileWrite save() const;

    // The stored form. `decode` replaces the user's custom sums; data that is cut short or corrupt leaves only
    // the built-in ones.
    QByteArray encode() const;
    void decode(const QByteArray& bytes);

private:
    std::vector<HandGroupTickSchema> schemas;
};
