#pragma once

#include "calculation/ThreadPool.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// The service with its task path open, so a test can run tasks whose timing it controls.
class ScriptedThreadPool : public ThreadPool
{
public:
    using ThreadPool::startTask;
};

// Holds tasks back until the test opens it. A held task also ends when its stop flag is raised, as the library
// does at its polls.
class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        opened = true;
        changed.notify_all();
    }

    // Returns true when the stop flag ended the wait.
    bool waitUntilOpenOrStopped(volatile bool& stop)
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!opened && !isStopFlagRaised(stop))
            changed.wait_for(lock, std::chrono::milliseconds(1));
        return !opened;
    }

    // Returns once `count` tasks have arrived, so tasks that reach it have run side by side.
    void meet(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return arrived >= count; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    int arrived = 0;
};
