#pragma once

#include <memory>

// The cancel flag of one request. The service and the request's task share it, so it outlives whichever lets go
// first. The library takes it as `volatile bool&` and polls it with atomic loads; the GUI thread writes it with an
// atomic store, so the two threads never race on it.
using StopFlag = std::shared_ptr<volatile bool>;

inline StopFlag makeStopFlag()
{
    return std::make_shared<volatile bool>(false);
}

inline void raiseStopFlag(volatile bool& flag)
{
    __atomic_store_n(&flag, true, __ATOMIC_RELEASE);
}

inline bool isStopFlagRaised(const volatile bool& flag)
{
    return __atomic_load_n(&flag, __ATOMIC_ACQUIRE);
}
