#pragma once
// Plays every board of a list on all threads, each thread with its own sweep and its own counts, and hands back
// the counts by thread for the caller to add up.

#include <omp.h>

#include <cstdint>
#include <vector>

template <typename Counts, typename Sweep>
std::vector<Counts> playBoardsInParallel(const std::vector<std::uint64_t>& boards, const Sweep& sweep)
{
    const int threads = omp_get_max_threads();
    std::vector<Counts> perThread(static_cast<std::size_t>(threads));
    std::vector<Sweep> sweeps(static_cast<std::size_t>(threads), sweep);
#pragma omp parallel num_threads(threads)
    {
        const auto t = static_cast<std::size_t>(omp_get_thread_num());
#pragma omp for schedule(dynamic, 64)
        for (std::size_t i = 0; i < boards.size(); ++i)
            sweeps[t].play(boards[i], perThread[t]);
    }
    return perThread;
}
