#pragma once

#include <tallyforge/Tallyforge.h>

#include <map>
#include <string>

// The labels of the hand-strength keys: a process-wide table filled once before the application starts.

// Catalogue order: more required bits first, then the larger required mask, then the larger excluded mask.
struct HandStrengthCatalogueOrder
{
    bool operator()(const HandStrengthKey& a, const HandStrengthKey& b) const;
};

using HandStrengthDetailCatalogue = std::map<HandStrengthKey, std::string, HandStrengthCatalogueOrder>;

const HandStrengthDetailCatalogue& handStrengthCatalogue();

// The catalogue label of a key with equal masks, or an empty string.
std::string getCatalogueLabel(const HandStrengthKey& key);

// The display text of a key: its name, its catalogue label, "Other" for an uncatalogued key with an
// exclusion, or the labels of its single bits joined by " + ".
std::string getHandStrengthLabel(const HandStrengthKey& key);
