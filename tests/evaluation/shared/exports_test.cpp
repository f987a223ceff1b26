#include <tallyforge/Tallyforge.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// What the program can reach in the shared library is the public header and nothing more: helpers compiled into
// it from our other static libraries stay private to it.
struct ExportCase
{
    const char* what;
    const char* symbol;
    bool exported;
};

class SharedLibraryExports : public ::testing::TestWithParam<ExportCase>
{
};

TEST_P(SharedLibraryExports, OnlyThePublicApiIsVisible)
{
    // Keeps the library among this program's dependencies.
    ASSERT_EQ(getIndexByCards("2d"), BoardType{1});
    const void* address = dlsym(RTLD_DEFAULT, GetParam().symbol);
    EXPECT_EQ(address != nullptr, GetParam().exported) << GetParam().symbol;
}

INSTANTIATE_TEST_SUITE_P(
    Tallyforge, SharedLibraryExports,
    ::testing::Values(
        ExportCase{"board_equity", "_Z9getEquityRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_S6_S6_RVb",
                   true},
        ExportCase{"boards_list", "_Z36initializeAllBoardsBeforeCalculationv", true},
        ExportCase{"internal_card_text", "_ZN10tallyforge13splitCardTextERKNSt7__cxx1112basic_stringIcSt11char_"
                                         "traitsIcESaIcEEE",
                   false},
        ExportCase{"thread_priority_helper", "_ZN8platform26lowerCurrentThreadPriorityEv", false}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return info.param.what; });

} // namespace
