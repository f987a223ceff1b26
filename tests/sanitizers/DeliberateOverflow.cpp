#include <cstdio>
#include <cstdlib>
#include <vector>

// A read one past the end of a vector's heap block, of its own: the address sanitizer must report it with the line.
int main(int argc, char**)
{
    std::vector<int> values(4, 1);
    const std::size_t past = values.size() + std::size_t(argc) - 1;
    std::printf("%d\n", values.data()[past]);
    return EXIT_SUCCESS;
}
