#pragma once

#include <tallyforge/Tallyforge.h>

#include <cstdint>
#include <string>
#include <vector>

// One row of a hand-group schema: a hand-strength category, where it hangs in its group's tree, and the
// counts and shares of the last evaluation.
struct HandGroupSchemaEntry
{
    HandStrengthKey key{0, 0};
    std::int32_t parentIndex = -1;
    std::uint32_t hits1 = 0;
    std::uint32_t hits2 = 0;
    float share1 = 0;
    float share2 = 0;
    bool shown = true;

    // The analysis tabs read the shares under these names.
    float percentage1() const { return share1; }
    float percentage2() const { return share2; }
};

// A request to add a row under the row whose key equals parentKey (the empty key: top level).
struct HandStrengthDetailDefinition
{
    HandStrengthKey key{0, 0};
    HandStrengthKey parentKey{0, 0};
    std::uint32_t hits1 = 0;
    std::uint32_t hits2 = 0;
};

// One group of a schema: rows in display order (parents before children) and the library's result for them.
struct HandStrengthGroup
{
    std::vector<HandGroupSchemaEntry> entries;
    DetailHandEvaluations evaluations;
    std::string name;

    HandStrengthGroup() = default;
    HandStrengthGroup(std::vector<HandGroupSchemaEntry> entries, DetailHandEvaluations evaluations, std::string name);

    // Throws the plain string "Group does not contain parental hand." when no row carries the parent key.
    void addEntry(const HandStrengthDetailDefinition& definition);
    void setHits(const HandStrengthKey& key, std::uint32_t hits1, std::uint32_t hits2);
    void updateShares(const DetailHandEvaluations& result, bool absolute);
    void toggleChildren(int index);

    int getDepth(int index) const;
    bool hasChildren(int index) const;
    bool areChildrenShown(int index) const;
    bool isShown(int index) const;

    // Rows read from stored data: a parent that is not an earlier row makes the row top level.
    void repairParentIndices();
};

// A schema as stored and passed around: its name and groups, without results.
struct HandGroupSchemaData
{
    std::string name;
    std::vector<HandStrengthGroup> groups;

    void renameGroup(const std::string& oldName, const std::string& newName);
};

// Equal when everything the stored form keeps is equal: names, every row's masks and key name, parent and shown
// flag. Counts, shares and results play no part, so a schema in use still equals its record in the pool.
bool operator==(const HandGroupSchemaData& a, const HandGroupSchemaData& b);
bool operator!=(const HandGroupSchemaData& a, const HandGroupSchemaData& b);
