#pragma once
// A hand range: the selected combinations of all 169 hand classes, without weights.
//
// Positions in element order (value index h of the higher, l of the lower value, deuce 0 .. ace 12):
// pair h*h, suited h*h+1+2l, offsuit h*h+2+2l; so 22, 33, 32s, 32o, 44, ... AA (144), A2s, ... AKo (168).
// Every vector of per-class masks (GetSelections, SetSelections, tree snapshots) uses these positions.
//
// The selection filter maps a requested selection of one class to what may be stored (a sub-range
// stays inside its parent); the change callback runs after changes. Copies start with the defaults.

#include "Range/Element.h"

#include "tallyforge/Tallyforge.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Range {

using ElementContainer = boost::multi_index_container<
    Element,
    boost::multi_index::indexed_by<boost::multi_index::ordered_unique<
        boost::multi_index::composite_key<Element, boost::multi_index::member<Element, unsigned, &Element::valueMask>,
                                          boost::multi_index::member<Element, bool, &Element::suited>>,
        boost::multi_index::composite_key_compare<std::less<unsigned>, std::greater<bool>>>>>;

using SelectionFilter = std::function<unsigned(const Element&)>;
using ChangeCallback = std::function<void()>;

constexpr std::size_t handClassCount = 169;
constexpr unsigned comboCountAll = 1326;

class HandRange
{
public:
    struct FullRangeTag
    {
    };

    // 169 classes, nothing selected.
    HandRange();
    // Every combination selected.
    explicit HandRange(FullRangeTag);
    // Every combination selected, whatever the flag.
    explicit HandRange(bool);
    explicit HandRange(ElementContainer elements);
    // Copies the selections; the copy has the default filter and callback.
    HandRange(const HandRange& other);
    // Takes the selections; the new range has the default filter and callback.
    HandRange(HandRange&& other);
    // Takes the other range's selections through this range's filter; keeps filter and callback.
    HandRange& operator=(const HandRange& other);
    ~HandRange();

    static HandRange CreateFull();

    // No filter, no callback.
    void Clear();
    void Fill(bool full);

    // Filtered; the callback runs once, always.
    void Assign(ElementContainer elements);
    void Add(const HandRange& other);
    void Remove(const HandRange& other);
    void SetSelections(const std::vector<unsigned>& selections);
    // Filtered; the callback runs once when the class changed. Returns the class as now stored.
    Element SetHand(const Element& element, bool add);
    // False when no class has this identity.
    bool ClearHand(unsigned valueMask, bool suited);
    // Runs every stored selection through the filter again; the callback runs once when one changed.
    void Refilter();
    // Stores the selections (element order) as they are: no filter, no callback. For the range tree, which works
    // out itself what its ranges may hold.
    void StoreSelections(const std::vector<unsigned>& selections);

    // Filtered, no callback; true when the stored selection changed.
    bool ModifyElement(unsigned valueMask, bool suited, unsigned requested);
    bool ModifyElementAt(std::size_t position, unsigned requested);
    // The same, with one run of the callback when something changed.
    bool ModifyElementAndNotify(unsigned valueMask, bool suited, unsigned requested);
    bool ModifyElementAtAndNotify(std::size_t position, unsigned requested);

    const Element* Find(unsigned valueMask, bool suited) const;
    bool IsEmpty() const;
    unsigned GetComboCount() const;
    // Share of all 1326 combinations.
    float GetFraction() const;
    std::vector<unsigned> GetSelections() const;
    const ElementContainer& GetElements() const { return m_elements; }
    std::vector<BoardType> GetCombos() const;
    void UpdateComboCount() const;

    // The compressed range text.
    std::string ToString() const;
    // Checks, expands and applies the first word of the text, then runs the callback once more.
    void FromString(const std::string& text);

    void SetSelectionFilter(SelectionFilter filter);
    void SetChangeCallback(ChangeCallback callback);
    SelectionFilter GetSelectionFilter() const { return m_filter; }
    ChangeCallback GetChangeCallback() const { return m_callback; }

private:
    bool modify(ElementContainer::iterator position, unsigned requested);
    // Applies combine(own selection, other's selection) to every class both ranges have, then one callback.
    template <typename Combine>
    void combineWith(const HandRange& other, Combine combine);
    void storeSelection(ElementContainer::iterator position, unsigned selected);

    ElementContainer m_elements;
    mutable bool m_countValid = true;
    mutable unsigned m_cachedCount = 0;
    SelectionFilter m_filter;
    ChangeCallback m_callback;
};

// Writes the compressed text; reads one white-space-delimited word and applies it checked.
std::ostream& operator<<(std::ostream& stream, const HandRange& range);
std::istream& operator>>(std::istream& stream, HandRange& range);

// The number of the range's combinations that share no card with any of the card masks.
std::uint32_t countCombosWithoutCards(const HandRange& range, const std::vector<BoardType>& cards);

} // namespace Range
