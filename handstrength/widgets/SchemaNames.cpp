/*
 * Tests a name against a pool and the boxes' fixed item texts, which must match exactly ("custom"
 * differs from kCustomItem); kCustomItem is reserved for custom sums only.
 */
#include "handstrength/widgets/SchemaNames.h"

namespace SchemaNames {
const char* const kEditSchemasItem = "Edit Schemas...";
const char* const kCustomItem = "Custom";

bool isSchemaNameTaken(const HandGroupSchemaPool& pool, const std::string& name)
{
    return name == kEditSchemasItem || pool.findSchema(name) != nullptr;
}

bool isTickSchemaNameTaken(const HandGroupTickSchemaPool& pool, const std::string& name)
{
    return name == kEditSchemasItem || name == kCustomItem || pool.findSchema(name) != nullptr ||
           HandGroupTickSchemaPool::isBuiltIn({name, {}});
}
} // namespace SchemaNames
