#include "platform/fresh_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPages = 64;

// Faults taken by this thread so far: a page read back from the disk, its copy dropped under memory pressure,
// counts as a major one.
long faults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The system's page size.
std::size_t pageBytes()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Whether this kernel maps pages in on advice (Linux 5.14 and later): elsewhere the calls are no-ops by design.
bool kernelMapsIn()
{
#ifdef MADV_POPULATE_WRITE
    const std::size_t page = pageBytes();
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

// The bytes of kPages pages.
std::size_t pagesBytes()
{
    return kPages * pageBytes();
}

// Fresh anonymous pages, unmapped with the object.
struct FreshPages
{
    FreshPages()
        : size(pagesBytes()), data(static_cast<unsigned char*>(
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
    const std::size_t page = pageBytes();
    const long before = faults();
    for (std::size_t at = 0; at < pages.size; at += page)
        pages.data[at] = 1;
    return faults() - before;
}

// A read-only file of kPages pages, mapped twice: one mapping mapped in, one not. Not two tables of the program's
// own image: a kernel keeping files in large folios maps a whole folio on one fault, and a folio of the first table
// may hold all of the second (a test run read the second without a fault).
class MappedFile
{
public:
    MappedFile()
    {
        std::string path = testing::TempDir() + "fresh_pages_XXXXXX";
        const int fd = mkstemp(path.data());
        if (fd < 0)
            return;
        unlink(path.c_str());
        const std::vector<unsigned char> bytes(size(), 0x5a);
        if (write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            m_first = map(fd);
            m_second = map(fd);
        }
        close(fd);
    }
    ~MappedFile()
    {
        for (void* mapping : {m_first, m_second})
            if (mapping != MAP_FAILED)
                munmap(mapping, size());
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool mapped() const { return m_first != MAP_FAILED && m_second != MAP_FAILED; }
    static std::size_t size() { return pagesBytes(); }
    const unsigned char* first() const { return static_cast<const unsigned char*>(m_first); }
    const unsigned char* second() const { return static_cast<const unsigned char*>(m_second); }

private:
    static void* map(int fd) { return mmap(nullptr, size(), PROT_READ, MAP_PRIVATE, fd, 0); }

    void* m_first = MAP_FAILED;
    void* m_second = MAP_FAILED;
};

// Faults taken reading a byte in every page.
long faultsReading(const unsigned char* data)
{
    const std::size_t page = pageBytes();
    const long before = faults();
    unsigned sum = 0;
    for (std::size_t at = 0; at < MappedFile::size(); at += page)
        sum += *static_cast<const volatile unsigned char*>(&data[at]);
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
    MappedFile file;
    ASSERT_TRUE(file.mapped());
    platform::mapInForReading(file.first(), MappedFile::size());
    if (!kernelMapsIn() || !faultsCountable())
        GTEST_SKIP() << "pages come a fault at a time here";
    EXPECT_EQ(faultsReading(file.first()), 0);
    EXPECT_GT(faultsReading(file.second()), 0); // the count sees them where they are not mapped in
}

TEST(FreshPages, EmptyRangesAreNoOps)
{
    platform::mapInForWriting(nullptr, 0);
    platform::mapInForReading(nullptr, 0);
    int one = 1;
    platform::mapInForWriting(&one, 0);
    EXPECT_EQ(one, 1);
}
