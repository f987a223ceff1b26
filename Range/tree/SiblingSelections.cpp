#include "Range/tree/SiblingSelections.h"

#include "Range/HandRange.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <algorithm>
#include <array>

namespace Range {

namespace {

constexpr std::size_t maskBits = 32;

// Child order as numbers: the child at index i of the list as it first stood ranks (i + 1) << 32, and so does a
// range appended later at index i. A range inserted at position p ranks just above index p - 1, each later one
// just below the one before, since inserting at one position puts a child in front of those inserted there before.
constexpr int rankShift = 32;
constexpr std::int64_t middleInsertsPerPosition = 0xFFFFFFFF;

std::int64_t rankOfIndex(std::size_t index)
{
    return static_cast<std::int64_t>(index + 1) << rankShift;
}

} // namespace

struct SiblingSelections::Member
{
    TreeRangeNode* range = nullptr;
    Kind kind = Kind::sub;
    std::int64_t rank = 0;
    std::vector<unsigned> masks = std::vector<unsigned>(handClassCount, 0);
    // Whether the member stands in a class's holders list.
    std::vector<bool> listed = std::vector<bool>(handClassCount, false);
    // Lost something in the take under way; its range is written and its children follow once the take is done.
    bool pending = false;
};

struct SiblingSelections::ClassState
{
    // Per suit-pair bit, how many siblings hold it; the bits one or more of them hold, and two or more.
    std::array<std::uint32_t, maskBits> counts{};
    unsigned held = 0;
    unsigned shared = 0;
    // Every member that holds part of the class, and perhaps some that held it once; cleared out when walked.
    std::vector<Member*> holders;
};

SiblingSelections::SiblingSelections(Tree& tree, TreeNode* parent)
    : m_tree(tree), m_parent(parent), m_parentMasks(handClassCount, ~0u)
{
    if (!parent) {
        return;
    }
    if (parent->IsRange()) {
        m_parentMasks = static_cast<TreeRangeNode*>(parent)->GetRange().GetSelections();
        m_parentMasks.resize(handClassCount, 0);
    }
    const std::vector<std::uint32_t>& childIds = parent->GetChildIds();
    for (std::size_t index = 0; index < childIds.size(); ++index) {
        TreeNode* child = tree.GetNode(childIds[index]);
        if (child->IsRange()) {
            auto& range = static_cast<TreeRangeNode&>(*child);
            std::vector<unsigned> masks = range.GetRange().GetSelections();
            masks.resize(handClassCount, 0);
            addMember(range, rankOfIndex(index), masks);
        }
    }
}

SiblingSelections::~SiblingSelections() = default;

SiblingSelections::Member& SiblingSelections::addMember(TreeRangeNode& range, std::int64_t rank,
                                                        const std::vector<unsigned>& masks)
{
    if (m_classes.empty()) {
        m_classes.resize(handClassCount);
    }
    auto member = std::make_unique<Member>();
    member->range = &range;
    member->kind = !range.IsExclusive()                       ? Kind::sub
                   : range.GetInsertMode() == insertModeBlock ? Kind::block
                                                              : Kind::overwrite;
    member->rank = rank;
    Member& added = *member;
    m_members.push_back(std::move(member));
    m_memberOfRange[&range] = &added;
    for (std::size_t position = 0; position < handClassCount; ++position) {
        setMask(added, position, masks[position]);
    }
    return added;
}

SiblingSelections::Member& SiblingSelections::memberOf(const TreeRangeNode& range)
{
    return *m_memberOfRange.at(&range);
}

unsigned SiblingSelections::heldByOthers(const Member& member, std::size_t position) const
{
    const ClassState& state = m_classes[position];
    // A bit the member holds counts for the others only when someone else holds it too.
    return state.held & ~(member.masks[position] & ~state.shared);
}

unsigned SiblingSelections::filtered(const Member& member, std::size_t position, unsigned requested) const
{
    // FilterByParent, and for a block range FilterBlock.
    unsigned allowed = requested & m_parentMasks[position];
    if (member.kind == Kind::block) {
        allowed &= ~heldByOthers(member, position);
    }
    return allowed;
}

bool SiblingSelections::isSettled(std::size_t position) const
{
    const ClassState& state = m_classes[position];
    return state.shared == 0 && (state.held & ~m_parentMasks[position]) == 0;
}

void SiblingSelections::setMask(Member& member, std::size_t position, unsigned mask)
{
    const unsigned old = member.masks[position];
    if (old == mask) {
        return;
    }
    ClassState& state = m_classes[position];
    const unsigned lost = old & ~mask;
    for (std::size_t bit = 0; bit < maskBits && (lost >> bit) != 0; ++bit) {
        if ((lost >> bit) & 1u) {
            const std::uint32_t count = --state.counts[bit];
            state.held &= count == 0 ? ~(1u << bit) : ~0u;
            state.shared &= count == 1 ? ~(1u << bit) : ~0u;
        }
    }
    const unsigned gained = mask & ~old;
    for (std::size_t bit = 0; bit < maskBits && (gained >> bit) != 0; ++bit) {
        if ((gained >> bit) & 1u) {
            const std::uint32_t count = ++state.counts[bit];
            state.held |= 1u << bit;
            state.shared |= count >= 2 ? 1u << bit : 0u;
        }
    }
    member.masks[position] = mask;
    if (mask != 0 && !member.listed[position]) {
        member.listed[position] = true;
        state.holders.push_back(&member);
    }
}

void SiblingSelections::assignNew(TreeRangeNode& range, std::uint32_t position, const std::vector<unsigned>& requested)
{
    if (!m_parent) {
        // Nothing filters a top-level range, and it has no siblings to take from; nothing is under it yet.
        range.GetRange().StoreSelections(requested);
        m_tree.RefilterChildren(range);
        return;
    }
    const std::size_t count = m_parent->GetChildIds().size();
    const bool appended = position >= count - 1;
    const std::int64_t rank =
        appended ? rankOfIndex(count - 1)
                 : (static_cast<std::int64_t>(position) << rankShift) + (middleInsertsPerPosition - m_middleInserts++);
    Member& member = addMember(range, rank, std::vector<unsigned>(handClassCount, 0));
    for (std::size_t classPosition = 0; classPosition < handClassCount; ++classPosition) {
        setMask(member, classPosition, filtered(member, classPosition, requested[classPosition]));
    }
    changed(member);
}

void SiblingSelections::refilterAll()
{
    std::vector<Member*> inChildOrder;
    for (const auto& member : m_members) {
        inChildOrder.push_back(member.get());
    }
    std::sort(inChildOrder.begin(), inChildOrder.end(),
              [](const Member* a, const Member* b) { return a->rank < b->rank; });
    for (Member* member : inChildOrder) {
        bool anyChange = false;
        for (std::size_t position = 0; position < handClassCount; ++position) {
            const unsigned allowed = filtered(*member, position, member->masks[position]);
            if (allowed != member->masks[position]) {
                setMask(*member, position, allowed);
                anyChange = true;
            }
        }
        if (anyChange) {
            changed(*member);
        }
    }
}

void SiblingSelections::takeFromSiblings(const TreeRangeNode& range)
{
    if (m_parent) {
        take(memberOf(range));
    }
}

void SiblingSelections::take(Member& taker)
{
    // Each sibling in child order loses what the others hold at its turn, as if it were a block range. Classes are
    // independent of each other, so they are walked one by one, and only where something can change.
    std::vector<Member*> losers;
    std::vector<Member*> order;
    std::vector<unsigned> heldAfter;
    for (std::size_t position = 0; position < handClassCount; ++position) {
        if (isSettled(position)) {
            continue;
        }
        std::vector<Member*>& holders = m_classes[position].holders;
        holders.erase(std::remove_if(holders.begin(), holders.end(),
                                     [position](Member* holder) {
                                         const bool gone = holder->masks[position] == 0;
                                         holder->listed[position] = !gone;
                                         return gone;
                                     }),
                      holders.end());
        order.clear();
        for (Member* holder : holders) {
            if (holder != &taker) {
                order.push_back(holder);
            }
        }
        std::sort(order.begin(), order.end(), [](const Member* a, const Member* b) { return a->rank < b->rank; });
        // What the siblings after each one hold, before any of them lost something.
        heldAfter.assign(order.size() + 1, 0);
        for (std::size_t i = order.size(); i-- > 0;) {
            heldAfter[i] = heldAfter[i + 1] | order[i]->masks[position];
        }
        const unsigned takerMask = taker.masks[position];
        unsigned heldBefore = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Member& sibling = *order[i];
            const unsigned kept =
                sibling.masks[position] & m_parentMasks[position] & ~(heldBefore | heldAfter[i + 1] | takerMask);
            heldBefore |= kept;
            if (kept != sibling.masks[position]) {
                setMask(sibling, position, kept);
                if (!sibling.pending) {
                    sibling.pending = true;
                    losers.push_back(&sibling);
                }
            }
        }
    }
    // A sibling that lost something passes it on to its own children, not to its siblings.
    std::sort(losers.begin(), losers.end(), [](const Member* a, const Member* b) { return a->rank < b->rank; });
    for (Member* loser : losers) {
        loser->pending = false;
        loser->range->GetRange().StoreSelections(loser->masks);
        m_tree.RefilterChildren(*loser->range);
    }
}

void SiblingSelections::changed(Member& member)
{
    member.range->GetRange().StoreSelections(member.masks);
    if (member.kind == Kind::overwrite) {
        take(member);
    }
    m_tree.RefilterChildren(*member.range);
}

} // namespace Range
