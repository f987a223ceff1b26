#pragma once

#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"

#include <string>

// The fixed item texts of the selection boxes, and which names a new or renamed entry may not take: a box finds
// its entries by their text, so an entry named like another entry or like one of the box's own items could never
// be chosen.
namespace SchemaNames {
extern const char* const kEditSchemasItem; // "Edit Schemas...", last in both boxes
extern const char* const kCustomItem;      // "Custom", first in the custom-sum box

bool isSchemaNameTaken(const HandGroupSchemaPool& pool, const std::string& name);
bool isTickSchemaNameTaken(const HandGroupTickSchemaPool& pool, const std::string& name);
} // namespace SchemaNames
