#pragma once
// What the benchmarks of first calls share: this program's own path, to start it again for each fresh process, and
// the median of the times measured there.

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline std::string ownPath()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(path.data(), static_cast<std::size_t>(length));
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
