#pragma once

#include <mutex>
#include <utility>

// One task's result on its way from the pool thread to the GUI thread. Qt's future would carry it under Qt's own
// lock, which the thread sanitizer cannot see, so every receiver's use of a result would look unordered to it; this
// lock it sees. The task publishes once; the GUI thread takes once, after Qt has reported the task finished.
template <typename Result> class ResultHandOff
{
public:
    void publish(Result&& value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        result = std::move(value);
    }

    Result take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::move(result);
    }

private:
    std::mutex mutex;
    Result result{};
};
