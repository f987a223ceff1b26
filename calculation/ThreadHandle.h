#pragma once

#include "calculation/CalculationResults.h"

#include <QMetaType>

#include <string>

class ThreadPool;

// Names one background request of a ThreadPool. Views hold handles by value and compare the handle that arrives
// with a result against the one they hold, which is how they drop the results of requests they replaced.
// Handles are plain values: the state of a request lives in its service, never in the handle.
class ThreadHandle
{
public:
    // Names no request: not valid, never running, equal to no handle.
    ThreadHandle() = default;
    ThreadHandle(ThreadPool* owner, unsigned id);

    // Cancels the request; its result is never delivered. Does nothing for a handle that names no request of a
    // service (default-constructed, already finished, or unknown to its owner).
    virtual void terminate() const;
    // Whether the handle is valid; the typed handles also ask their service whether it still holds the request.
    virtual bool isRunning() const;

    ThreadPool* owner() const { return m_owner; }
    unsigned id() const { return m_id; }
    bool isValid() const { return m_valid; }

    // Equal when both are valid and carry the same id, whatever their classes; the owner is not compared.
    bool operator==(const ThreadHandle& other) const;
    // Orders by id, the order of the service's request map.
    bool operator<(const ThreadHandle& other) const;

private:
    ThreadPool* m_owner = nullptr;
    unsigned m_id = 0;
    bool m_valid = false;
};

// An equity request: getEquity of two ranges, on the board when one is given, else preflop.
class EquityCalculationHandle : public ThreadHandle
{
public:
    EquityCalculationHandle() = default;
    EquityCalculationHandle(ThreadPool* owner, unsigned id);

    bool isRunning() const override;
    // Starts the request; refused (false) unless the handle was just created by its service.
    bool start(const std::string& range1, const std::string& range2, const std::string& board,
               const std::string& dead) const;
};

// A win evaluation by hand-strength category. No default constructor: its users keep these in containers only.
class WinEvaluationHandle : public ThreadHandle
{
public:
    WinEvaluationHandle(ThreadPool* owner, unsigned id);

    bool isRunning() const override;
    // Starts the request for the given categories; refused (false) unless the handle was just created.
    bool start(const std::string& range1, const std::string& range2, const std::string& board, const std::string& dead,
               const DetailWinEvaluations& categories) const;
};

// A win evaluation of every hand of range 1, on the board when one is given, else preflop.
class WinEvaluationByHandHandle : public ThreadHandle
{
public:
    WinEvaluationByHandHandle() = default;
    WinEvaluationByHandHandle(ThreadPool* owner, unsigned id);

    bool isRunning() const override;
    // Starts the request; refused (false) unless the handle was just created by its service.
    bool start(const std::string& range1, const std::string& range2, const std::string& board,
               const std::string& dead) const;
};

Q_DECLARE_METATYPE(ThreadHandle)
