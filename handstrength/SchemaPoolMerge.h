#pragma once
// Two copies of the program may each change the user's schemas or custom sums. A save joins the list this copy holds
// with the one stored now, against the list this copy read: what only one side changed, added or removed is taken
// from that side, so nothing the other copy stored in between is lost; where both changed the same entry, this
// copy's entry is kept. Entries are told apart by name (and, for names that repeat, by their order among them).

#include <QByteArray>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace schemapool {

template <class Item, class Stored>
std::vector<Item> mergeByName(const std::vector<Item>& base, const std::vector<Item>& mine,
                              const std::vector<Item>& theirs, const Stored& storedForm)
{
    using Id = std::pair<std::string, int>;
    // Each entry's place in the list by its id.
    const auto placesOf = [](const std::vector<Item>& items) {
        std::map<Id, std::size_t> places;
        std::map<std::string, int> seen;
        for (std::size_t k = 0; k < items.size(); ++k)
            places[{items[k].name, seen[items[k].name]++}] = k;
        return places;
    };
    const std::map<Id, std::size_t> was = placesOf(base);
    const std::map<Id, std::size_t> ours = placesOf(mine);
    const std::map<Id, std::size_t> others = placesOf(theirs);
    const auto sameAsRead = [&](const Id& id, const Item& item) {
        const auto before = was.find(id);
        return before != was.end() && storedForm(base[before->second]) == storedForm(item);
    };

    std::vector<std::pair<std::size_t, Item>> merged; // by place: theirs first, then what only this copy has
    for (const auto& [id, place] : others) {
        const auto mineAt = ours.find(id);
        if (mineAt != ours.end())
            merged.emplace_back(place, sameAsRead(id, mine[mineAt->second]) ? theirs[place] : mine[mineAt->second]);
        else if (!sameAsRead(id, theirs[place])) // removed here, unless the other copy changed or added it
            merged.emplace_back(place, theirs[place]);
    }
    for (const auto& [id, place] : ours) {
        // Gone from the other copy's list: removed there, unless this copy added or changed it.
        if (!others.count(id) && !sameAsRead(id, mine[place]))
            merged.emplace_back(theirs.size() + place, mine[place]);
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Item> items;
    for (auto& entry : merged)
        items.push_back(std::move(entry.second));
    return items;
}

} // namespace schemapool
