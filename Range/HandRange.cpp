/*
 * Keeps hand classes in a sorted container and changes which of their combinations are selected.
 * Filtered edits of a class go through modify, which asks the filter what may be stored and writes
 * the answer; Clear, Fill and StoreSelections bypass the filter. The callback is left to the
 * callers of modify, so an edit of many classes notifies once. The combination count is cached:
 * edits mark it stale and UpdateComboCount recounts on demand. Vectors of selections carry no
 * class names, so they match the classes by position in element order alone.
 */
#include "Range/HandRange.h"

#include "Range/RangeAssert.h"

#include <iterator>
#include <sstream>

namespace Range {

namespace {

constexpr char valuesLowToHigh[] = "23456789TJQKA";

// Lets each request through unchanged, so a range without its own filter stores what it is asked
// to.
unsigned defaultSelectionFilter(const Element& requested)
{
    return requested.suitSelection.selectedSuitPairs;
}

void defaultChangeCallback() {}

// The 169 classes with nothing selected, in element order; built once.
const std::vector<Element>& emptyClassesInElementOrder()
{
    // The 13 by 13 grid gives 13 pairs, 78 offsuit and 78 suited classes. Row A with column K is
    // AKo, row K with column A is AKs; they share a value mask and differ in the suited flag, so
    // the unique key keeps both. The container does the sorting, and the vector takes over its
    // order.
    static const std::vector<Element> classes = [] {
        ElementContainer ordered;
        for (int row = 0; row < 13; ++row) {
            for (int column = 0; column < 13; ++column) {
                const unsigned suitClass =
                    row == column ? suitClassPair : (column < row ? suitClassOffsuit : suitClassSuited);
                ordered.insert(Element(valuesLowToHigh[row], valuesLowToHigh[column], suitClass));
            }
        }
        return std::vector<Element>(ordered.begin(), ordered.end());
    }();
    return classes;
}

std::vector<unsigned> selectionsOf(const ElementContainer& elements)
{
    std::vector<unsigned> selections;
    selections.reserve(elements.size());
    for (const Element& element : elements)
        selections.push_back(element.suitSelection.selectedSuitPairs);
    return selections;
}

} // namespace

HandRange::HandRange() : m_filter(defaultSelectionFilter), m_callback(defaultChangeCallback)
{
    Clear();
}

HandRange::HandRange(FullRangeTag) : m_filter(defaultSelectionFilter), m_callback(defaultChangeCallback)
{
    Fill(true);
}

HandRange::HandRange(bool) : HandRange(FullRangeTag{}) {}

// The container is taken as it is, without the filter, and may hold fewer than 169 classes. Its
// count is unknown, so the cache starts stale.
HandRange::HandRange(ElementContainer elements)
    : m_elements(std::move(elements)), m_countValid(false), m_filter(defaultSelectionFilter),
      m_callback(defaultChangeCallback)
{
}

HandRange::HandRange(const HandRange& other)
    : m_elements(other.m_elements), m_countValid(other.m_countValid), m_cachedCount(other.m_cachedCount),
      m_filter(defaultSelectionFilter), m_callback(defaultChangeCallback)
{
}

HandRange::HandRange(HandRange&& other)
    : m_elements(std::move(other.m_elements)), m_countValid(other.m_countValid), m_cachedCount(other.m_cachedCount),
      m_filter(defaultSelectionFilter), m_callback(defaultChangeCallback)
{
}

// Assign takes its container by value, so the selections are copied before Clear empties this
// range; assigning a range to itself therefore still reads the old selections.
HandRange& HandRange::operator=(const HandRange& other)
{
    m_countValid = other.m_countValid;
    m_cachedCount = other.m_cachedCount;
    Assign(other.m_elements);
    return *this;
}

HandRange::~HandRange() = default;

HandRange HandRange::CreateFull()
{
    return HandRange(FullRangeTag{});
}

void HandRange::Clear()
{
    // Fill marks the count stale, so the known count of 0 has to be set after it.
    Fill(false);
    m_countValid = true;
    m_cachedCount = 0;
}

void HandRange::Fill(bool full)
{
    // Each class is copied from the empty ones in element order, and found next to the one before when the range
    // holds them in that order already, instead of built from its text and searched for.
    if (m_elements.empty()) {
        // A new range: appending in element order links each class after the last without a search.
        for (Element element : emptyClassesInElementOrder()) {
            if (full)
                element.suitSelection.SelectAll();
            m_elements.insert(m_elements.end(), element);
        }
        m_countValid = false;
        return;
    }
    auto next = m_elements.begin();
    for (const Element& emptyClass : emptyClassesInElementOrder()) {
        Element element = emptyClass;
        if (full)
            element.suitSelection.SelectAll();
        // A range built from a partial container can lack a class. If 33 is missing, next stands
        // at 32s, the search finds nothing, 33 is inserted before 32s, and next moves on to 32s
        // again.
        auto existing = next != m_elements.end() && *next == element
                            ? next
                            : m_elements.find(std::make_tuple(element.valueMask, element.suited));
        if (existing != m_elements.end())
            m_elements.replace(existing, element);
        else
            existing = m_elements.insert(next, element);
        next = std::next(existing);
    }
    // Any fill may change selections, so the cached count is stale even when emptying.
    m_countValid = false;
}

// Elements are read-only through the container's iterators, so a change is made on a copy that
// then replaces the stored element. The iterator stays valid, which lets callers go on looping
// from it or read the result through it.
void HandRange::storeSelection(ElementContainer::iterator position, unsigned selected)
{
    // The selection is not part of the key, so replacing keeps the element in its place.
    Element element = *position;
    element.suitSelection.selectedSuitPairs = selected;
    m_elements.replace(position, element);
}

// The filter sees the whole class with the requested selection in place, not just the bits. The
// result is compared with what is stored, not with the request: with 0x1 stored, 0x3 requested and
// 0x1 allowed, nothing changes and the answer is false.
bool HandRange::modify(ElementContainer::iterator position, unsigned requested)
{
    m_countValid = false;
    Element request = *position;
    request.suitSelection.selectedSuitPairs = requested;
    const unsigned allowed = m_filter(request);
    if (allowed == position->suitSelection.selectedSuitPairs)
        return false;
    storeSelection(position, allowed);
    return true;
}

bool HandRange::ModifyElement(unsigned valueMask, bool suited, unsigned requested)
{
    m_countValid = false;
    const auto position = m_elements.find(std::make_tuple(valueMask, suited));
    if (position == m_elements.end())
        return false;
    return modify(position, requested);
}

bool HandRange::ModifyElementAt(std::size_t position, unsigned requested)
{
    m_countValid = false;
    if (position >= m_elements.size())
        return false;
    // The index has no random access, so this walks from the first class; the check above keeps
    // the walk inside the container.
    return modify(std::next(m_elements.begin(), static_cast<std::ptrdiff_t>(position)), requested);
}

bool HandRange::ModifyElementAndNotify(unsigned valueMask, bool suited, unsigned requested)
{
    // The new selection is stored before the callback runs, so the callback reads the range in its
    // new state.
    const bool changed = ModifyElement(valueMask, suited, requested);
    if (changed)
        m_callback();
    return changed;
}

bool HandRange::ModifyElementAtAndNotify(std::size_t position, unsigned requested)
{
    const bool changed = ModifyElementAt(position, requested);
    if (changed)
        m_callback();
    return changed;
}

void HandRange::Assign(ElementContainer elements)
{
    // Clearing first leaves classes that are missing from the given elements with nothing
    // selected. Both steps are silent, and the callback follows once at the end.
    Clear();
    for (const Element& element : elements)
        ModifyElement(element.valueMask, element.suited, element.suitSelection.selectedSuitPairs);
    m_callback();
}

Element HandRange::SetHand(const Element& element, bool add)
{
    m_countValid = false;
    // Bits the class cannot have are dropped before the request reaches the filter.
    const unsigned request = element.suitSelection.selectedSuitPairs & element.suitSelection.possibleSuitPairs;
    const auto position = m_elements.find(std::make_tuple(element.valueMask, element.suited));
    if (position == m_elements.end()) {
        RANGE_ASSERT("Hand not found." && false);
        return element;
    }
    // With 0x1 stored and 0x2 given, adding requests 0x3, while setting requests 0x2 and so drops
    // the old combination.
    const unsigned requested = add ? request | position->suitSelection.selectedSuitPairs : request;
    if (modify(position, requested))
        m_callback();
    // Read after the callback, so the returned class also shows what the filter removed and what
    // the callback itself changed.
    return *position;
}

template <typename Combine>
void HandRange::combineWith(const HandRange& other, Combine combine)
{
    m_countValid = false;
    // Read the other range first: it may be this one.
    const std::vector<unsigned> others = selectionsOf(other.m_elements);
    auto otherSelection = others.begin();
    // The iterator and the copied selections advance together, since both follow the other range's
    // element order. A class that only one of the ranges has is left alone.
    for (auto position = other.m_elements.begin(); position != other.m_elements.end(); ++position, ++otherSelection) {
        const auto own = m_elements.find(std::make_tuple(position->valueMask, position->suited));
        if (own != m_elements.end())
            modify(own, combine(own->suitSelection.selectedSuitPairs, *otherSelection));
    }
    m_callback();
}

void HandRange::Add(const HandRange& other)
{
    // Own 0x3 and theirs 0x6 request 0x7; the filter may still cut that down.
    combineWith(other, [](unsigned own, unsigned theirs) { return own | theirs; });
}

void HandRange::Remove(const HandRange& other)
{
    // Own 0x3 and theirs 0x6 leave 0x1; removing a range from itself requests 0 for each class.
    combineWith(other, [](unsigned own, unsigned theirs) { return own & ~theirs; });
}

bool HandRange::ClearHand(unsigned valueMask, bool suited)
{
    m_countValid = false;
    const auto position = m_elements.find(std::make_tuple(valueMask, suited));
    if (position == m_elements.end() || position->suitSelection.possibleSuitPairs == 0)
        return false;
    if (modify(position, 0))
        m_callback();
    // True says that the class exists, not that it changed: a class that was already empty returns
    // true without a callback.
    return true;
}

void HandRange::SetSelections(const std::vector<unsigned>& selections)
{
    // A shorter vector than the 169 classes sets only the classes it has.
    auto selection = selections.begin();
    // Selections beyond the last class are ignored, and classes beyond the last selection keep
    // what they have.
    for (auto position = m_elements.begin(); position != m_elements.end() && selection != selections.end();
         ++position, ++selection)
        modify(position, *selection);
    m_countValid = false;
    m_callback();
}

void HandRange::Refilter()
{
    bool changed = false;
    for (auto position = m_elements.begin(); position != m_elements.end(); ++position) {
        // The filter gets the stored class itself, so its present selection is the request.
        const unsigned allowed = m_filter(*position);
        if (allowed != position->suitSelection.selectedSuitPairs) {
            storeSelection(position, allowed);
            m_countValid = false;
            changed = true;
        }
    }
    if (changed)
        m_callback();
}

void HandRange::StoreSelections(const std::vector<unsigned>& selections)
{
    auto selection = selections.begin();
    for (auto position = m_elements.begin(); position != m_elements.end() && selection != selections.end();
         ++position, ++selection) {
        // Only differing classes are written, so the cached count survives when the range already
        // holds these selections.
        if (position->suitSelection.selectedSuitPairs != *selection) {
            storeSelection(position, *selection);
            m_countValid = false;
        }
    }
}

// The pointer leads into this range's own container, so it must not be used after the range is
// gone. It is null when the range lacks the class.
const Element* HandRange::Find(unsigned valueMask, bool suited) const
{
    const auto position = m_elements.find(std::make_tuple(valueMask, suited));
    return position == m_elements.end() ? nullptr : &*position;
}

bool HandRange::IsEmpty() const
{
    // Stops at the first selected class and does not touch the cached count.
    for (const Element& element : m_elements)
        if (element.suitSelection.selectedSuitPairs != 0)
            return false;
    return true;
}

void HandRange::UpdateComboCount() const
{
    // The cache fields are mutable so that const readers can refresh them. Code that writes
    // selections has to reset m_countValid, or this returns early with the old count.
    if (m_countValid)
        return;
    unsigned count = 0;
    for (const Element& element : m_elements)
        count += element.GetComboCount();
    m_cachedCount = count;
    m_countValid = true;
}

unsigned HandRange::GetComboCount() const
{
    UpdateComboCount();
    return m_cachedCount;
}

float HandRange::GetFraction() const
{
    // 1326 is 52 * 51 / 2, the number of two-card hands; AA alone gives 6 / 1326, about 0.0045.
    return static_cast<float>(GetComboCount()) / 1326.0f;
}

std::vector<unsigned> HandRange::GetSelections() const
{
    return selectionsOf(m_elements);
}

std::vector<BoardType> HandRange::GetCombos() const
{
    std::vector<BoardType> combinations;
    // Each selected combination adds one mask, so the count is the exact size needed.
    combinations.reserve(GetComboCount());
    for (const Element& element : m_elements)
        element.GetComboMasks(combinations);
    return combinations;
}

std::string HandRange::ToString() const
{
    std::ostringstream stream;
    stream << *this;
    return stream.str();
}

void HandRange::FromString(const std::string& text)
{
    std::istringstream stream(text);
    stream >> *this;
    m_countValid = false;
    m_callback();
}

// The new filter applies from the next filtered change on; stored selections stay as they are
// until Refilter runs.
void HandRange::SetSelectionFilter(SelectionFilter filter)
{
    // The range calls its filter and callback without testing them, so they are never empty.
    m_filter = filter ? std::move(filter) : SelectionFilter(defaultSelectionFilter);
}

void HandRange::SetChangeCallback(ChangeCallback callback)
{
    // Passing an empty function puts back the default callback, which does nothing.
    m_callback = callback ? std::move(callback) : ChangeCallback(defaultChangeCallback);
}

std::uint32_t countCombosWithoutCards(const HandRange& range, const std::vector<BoardType>& cards)
{
    // With the cards merged into one mask, a combination that holds two of them is still left out
    // just once. A full range and three different cards leave 49 * 48 / 2 = 1176.
    BoardType known = 0;
    for (BoardType card : cards) {
        known |= card;
    }
    std::uint32_t count = 0;
    for (BoardType combination : range.GetCombos()) {
        if ((combination & known) == 0) {
            ++count;
        }
    }
    return count;
}

} // namespace Range
