#pragma once

#include <QFuture>
#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>

#include <functional>
#include <mutex>
#include <utility>

// Work run on Qt's global thread pool, with a future that reports it finished to a watcher on the starting thread.
// Qt hands a task from thread to thread under locks of its own, which the thread sanitizer cannot see; so the task is
// made and queued under a lock of ours, and its first step on the pool thread is to take that lock: nothing of the
// task is read before the lock orders it (unlike Qt's own task classes, which read themselves before they call their
// work). The work must not throw.
class PoolTask : public QRunnable
{
public:
    static QFuture<void> start(std::function<void()> work)
    {
        std::lock_guard<std::mutex> handingOver(handOver());
        auto* task = new PoolTask(std::move(work));
        QFuture<void> future = task->m_interface.future();
        QThreadPool::globalInstance()->start(task); // deleted by the pool once run
        return future;
    }

    void run() override
    {
        {
            std::lock_guard<std::mutex> handedOver(handOver());
        }
        m_work();
        m_interface.reportFinished();
    }

private:
    explicit PoolTask(std::function<void()> work) : m_work(std::move(work)) { m_interface.reportStarted(); }

    static std::mutex& handOver()
    {
        static std::mutex* const mutex = new std::mutex; // alive while tasks run
        return *mutex;
    }

    std::function<void()> m_work;
    QFutureInterface<void> m_interface;
};
