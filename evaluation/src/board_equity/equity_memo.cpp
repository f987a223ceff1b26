/*
 * Keeps finished counts in a map by request, beside a list of map iterators running from the
 * latest used to the oldest. Finding an entry, or keeping it again, moves it to the front of the
 * list; a new one goes in front, and entries are dropped from the back until the sum of bytes fits
 * the budget. One mutex guards the map, the list and the sum together.
 */
#include "board_equity/equity_memo.h"

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

namespace tallyforge {

namespace {

constexpr std::size_t kBudgetBytes = std::size_t{4} << 20;

struct Kept;
using Order = std::list<std::map<EquityRequest, Kept>::iterator>; // the most recent first

struct Kept
{
    ShowdownTally tally;
    Order::iterator place;
};

struct Memo
{
    std::mutex mutex;
    std::map<EquityRequest, Kept> kept;
    Order order;
    std::size_t bytes = 0;
};

Memo& memo()
{
    static Memo* const instance = new Memo; // alive while calculations run
    return *instance;
}

std::size_t tokenBytes(const std::vector<std::string>& tokens)
{
    std::size_t bytes = tokens.size() * sizeof(std::string);
    for (const std::string& t : tokens)
        bytes += t.capacity() > 15 ? t.capacity() : 0; // past the string's own buffer
    return bytes;
}

} // namespace

bool EquityRequest::operator<(const EquityRequest& other) const
{
    return std::tie(board, dead, preflop, tokens1, tokens2) <
           std::tie(other.board, other.dead, other.preflop, other.tokens1, other.tokens2);
}

EquityRequest equityRequest(std::vector<std::string> tokens1, std::vector<std::string> tokens2, BoardType board,
                            BoardType dead, bool preflop)
{
    // Sorting makes the order of tokens irrelevant to the key, while repeated tokens stay and make
    // a different request.
    std::sort(tokens1.begin(), tokens1.end());
    std::sort(tokens2.begin(), tokens2.end());
    return {std::move(tokens1), std::move(tokens2), board, dead, preflop};
}

std::size_t keptEquityBytes(const EquityRequest& request)
{
    constexpr std::size_t kEntryBytes = 160; // map node, list node, counts
    return kEntryBytes + tokenBytes(request.tokens1) + tokenBytes(request.tokens2);
}

std::optional<ShowdownTally> findEquity(const EquityRequest& request)
{
    Memo& m = memo();
    std::lock_guard<std::mutex> lock(m.mutex);
    const auto found = m.kept.find(request);
    if (found == m.kept.end())
        return std::nullopt;
    // Splicing moves the list node itself, so the iterator stored in place stays valid.
    m.order.splice(m.order.begin(), m.order, found->second.place);
    return found->second.tally;
}

void keepEquity(const EquityRequest& request, const ShowdownTally& tally)
{
    const std::size_t bytes = keptEquityBytes(request);
    // Such an entry would push out all the others and then itself.
    if (bytes > kBudgetBytes)
        return;
    Memo& m = memo();
    std::lock_guard<std::mutex> lock(m.mutex);
    const auto [entry, added] = m.kept.emplace(request, Kept{tally, {}});
    if (!added) {
        m.order.splice(m.order.begin(), m.order, entry->second.place);
        return; // counts are exact: a second caller found the same
    }
    m.order.push_front(entry);
    entry->second.place = m.order.begin();
    // Measured on the stored key, as on removal below: a copied string's capacity may differ from
    // the caller's, and the sum would drift.
    m.bytes += keptEquityBytes(entry->first);
    while (m.bytes > kBudgetBytes) {
        const auto oldest = m.order.back();
        // The bytes are taken off first, because erasing the entry destroys the key they are
        // measured on.
        m.bytes -= keptEquityBytes(oldest->first);
        m.kept.erase(oldest);
        m.order.pop_back();
    }
}

} // namespace tallyforge
