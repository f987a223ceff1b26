#pragma once
// For tests of views that start equity requests: wait until none of them can still deliver a result.

#include "calculation/ThreadPool.h"

#include <QTest>

// Waits, up to `waitMs` for each, until the pool has handled every equity request entered so far.
inline void waitUntilPoolIdle(ThreadPool& pool, int waitMs)
{
    const EquityCalculationHandle probe = pool.createEquityCalculationHandle();
    for (unsigned id = 0; id < probe.id(); ++id)
        QTRY_VERIFY_WITH_TIMEOUT(!EquityCalculationHandle(&pool, id).isRunning(), waitMs);
    probe.terminate();
}
