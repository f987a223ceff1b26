/*
 * Forwards starting, cancelling and state queries from a handle to the service that created it,
 * which looks the request up by the handle's id. The owner is a plain pointer, so the service must
 * outlive any such call on its handles.
 */
#include "calculation/ThreadHandle.h"

#include "calculation/ThreadPool.h"

ThreadHandle::ThreadHandle(ThreadPool* owner, unsigned id) : m_owner(owner), m_id(id), m_valid(true) {}

void ThreadHandle::terminate() const
{
    if (m_owner)
        m_owner->terminate(*this);
}

// Stays true after the request ends. A typed handle copied into a ThreadHandle, as the service's
// signals carry it, loses its override and answers this way.
bool ThreadHandle::isRunning() const
{
    return m_valid;
}

bool ThreadHandle::operator==(const ThreadHandle& other) const
{
    return m_valid && other.m_valid && m_id == other.m_id;
}

// Ignores validity: a default handle ranks as id 0, so a lookup must check the owner as well.
bool ThreadHandle::operator<(const ThreadHandle& other) const
{
    return m_id < other.m_id;
}

namespace {

// A request cancelled while running still counts until its task reports back and the service
// erases it.
bool isHeldByOwner(const ThreadHandle& handle)
{
    return handle.isValid() && handle.owner() && handle.owner()->isRunning(handle);
}

} // namespace

EquityCalculationHandle::EquityCalculationHandle(ThreadPool* owner, unsigned id) : ThreadHandle(owner, id) {}

bool EquityCalculationHandle::isRunning() const
{
    return isHeldByOwner(*this);
}

bool EquityCalculationHandle::start(const std::string& range1, const std::string& range2, const std::string& board,
                                    const std::string& dead) const
{
    return owner() && owner()->startEquityCalculation(*this, range1, range2, board, dead);
}

WinEvaluationHandle::WinEvaluationHandle(ThreadPool* owner, unsigned id) : ThreadHandle(owner, id) {}

bool WinEvaluationHandle::isRunning() const
{
    return isHeldByOwner(*this);
}

bool WinEvaluationHandle::start(const std::string& range1, const std::string& range2, const std::string& board,
                                const std::string& dead, const DetailWinEvaluations& categories) const
{
    // Counts are added to a copy, so the caller's categories stay unchanged; a failed run delivers
    // them as given.
    return owner() && owner()->startWinEvaluation(*this, range1, range2, board, dead, categories);
}

WinEvaluationByHandHandle::WinEvaluationByHandHandle(ThreadPool* owner, unsigned id) : ThreadHandle(owner, id) {}

bool WinEvaluationByHandHandle::isRunning() const
{
    return isHeldByOwner(*this);
}

bool WinEvaluationByHandHandle::start(const std::string& range1, const std::string& range2, const std::string& board,
                                      const std::string& dead) const
{
    // A failed run still delivers a result, an empty one.
    return owner() && owner()->startWinEvaluationByHand(*this, range1, range2, board, dead);
}
