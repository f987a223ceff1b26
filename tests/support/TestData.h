#pragma once
// The fixtures we wrote in tests/data, read whole as bytes; a missing one reads as empty.

#include <fstream>
#include <sstream>
#include <string>

// `path` is relative to tests/data, e.g. "analysis/default.vqa".
inline std::string readTestData(const std::string& path)
{
    std::ifstream file(std::string(VQ_TEST_DATA) + "/" + path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
