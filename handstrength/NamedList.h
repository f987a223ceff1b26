#pragma once
// The pools keep their schemas and custom sums as lists of entries that carry a `name`, looked up and removed alike.

#include <cstddef>
#include <string>
#include <vector>

namespace schemapool {

// The first entry of that name, or null.
template <class Item> const Item* findByName(const std::vector<Item>& items, const std::string& name)
{
    for (const Item& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Removes the entry at `position`; a position past the end removes nothing.
template <class Item> void removeAt(std::vector<Item>& items, std::size_t position)
{
    if (position < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace schemapool
