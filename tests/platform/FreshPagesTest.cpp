#include "platform/fresh_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kPages = 64;

// Faults taken by this thread so far.
long faults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Whether this kernel maps pages in on advice (Linux 5.14 and later): elsewhere the calls are no-ops by design.
bool kernelMapsIn()
{
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool maps = probe != MAP_FAILED && madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    if (probe != MAP_FAILED)
        munmap(probe, page);
    return maps;
#else
    return false;
#endif
}

// Under a sanitizer every write also touches shadow memory, which faults on its own.
bool faultsCountable()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

// Fresh anonymous pages, unmapped with the object.
struct FreshPages
{
    FreshPages()
        : size(kPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          data(static_cast<unsigned char*>(
              mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    ~FreshPages() { munmap(data, size); }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;

    std::size_t size;
    unsigned char* data;
};

// Faults taken writing a byte in every page.
long faultsWriting(FreshPages& pages)
{
    const long before = faults();
    for (std::size_t at = 0; at < pages.size; at += 4096)
        pages.data[at] = 1;
    return faults() - before;
}

// Read-only data of the program's own image, touched by nothing else: one table mapped in, one not.
constexpr std::size_t kTableWords = kPages * 4096 / sizeof(std::uint32_t);
template <std::uint32_t kSeed> constexpr std::array<std::uint32_t, kTableWords> tableOf()
{
    std::array<std::uint32_t, kTableWords> table{};
    for (std::size_t i = 0; i < kTableWords; ++i)
        table[i] = static_cast<std::uint32_t>(i * 2654435761u + kSeed);
    return table;
}
constexpr std::array<std::uint32_t, kTableWords> kMappedTable = tableOf<1>();
constexpr std::array<std::uint32_t, kTableWords> kOtherTable = tableOf<2>();

// Faults taken reading a word in every page.
long faultsReading(const std::array<std::uint32_t, kTableWords>& table)
{
    const long before = faults();
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < kTableWords; i += 4096 / sizeof(std::uint32_t))
        sum += *static_cast<const volatile std::uint32_t*>(&table[i]);
    EXPECT_NE(sum, 0u);
    return faults() - before;
}

} // namespace

TEST(FreshPages, BufferMappedInKeepsItsContentsAndTakesNoFaultWhenWritten)
{
    FreshPages pages;
    ASSERT_NE(pages.data, MAP_FAILED);
    // Written at both ends, so the pages they share with the unaligned range below are mapped already.
    pages.data[0] = 7;
    pages.data[pages.size - 1] = 9;
    platform::mapInForWriting(pages.data + 100, pages.size - 200);
    EXPECT_EQ(pages.data[0], 7);
    EXPECT_EQ(pages.data[pages.size - 1], 9);
    EXPECT_EQ(pages.data[pages.size / 2], 0);
    if (!kernelMapsIn() || !faultsCountable())
        GTEST_SKIP() << "pages come a fault at a time here";
    EXPECT_EQ(faultsWriting(pages), 0);
    FreshPages other;
    ASSERT_NE(other.data, MAP_FAILED);
    EXPECT_GT(faultsWriting(other), 0); // the count sees them where they are not mapped in
}

TEST(FreshPages, TableMappedInTakesNoFaultWhenRead)
{
    platform::mapInForReading(kMappedTable.data(), sizeof(kMappedTable));
    if (!kernelMapsIn() || !faultsCountable())
        GTEST_SKIP() << "pages come a fault at a time here";
    EXPECT_EQ(faultsReading(kMappedTable), 0);
    EXPECT_GT(faultsReading(kOtherTable), 0); // the count sees them where they are not mapped in
}

TEST(FreshPages, EmptyRangesAreNoOps)
{
    platform::mapInForWriting(nullptr, 0);
    platform::mapInForReading(nullptr, 0);
    int one = 1;
    platform::mapInForWriting(&one, 0);
    EXPECT_EQ(one, 1);
}
