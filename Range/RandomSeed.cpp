#include "Range/RandomSeed.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace Range {

void seedStandardGeneratorOnce()
{
    static std::once_flag seeded;
    std::call_once(seeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });
}

} // namespace Range
