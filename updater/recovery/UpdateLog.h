#pragma once

#include <fstream>
#include <string>

// "updateLog.txt": replaced at every installation, each message written through at once so that the log shows how
// far an installation came; what the next start finishes of an interrupted one is added to it. A log that cannot be
// opened logs nothing and stops nothing.
class UpdateLog
{
public:
    enum class Mode { replace, append };

    explicit UpdateLog(const std::string& path, Mode mode = Mode::replace)
        : file(path, std::ios::out | std::ios::binary | (mode == Mode::replace ? std::ios::trunc : std::ios::app))
    {
    }

    void write(const std::string& text)
    {
        if (file)
            file << text << std::flush;
    }

private:
    std::ofstream file;
};

// The log's "could " + notUnless(done) + "be ...": empty when it worked, "not " when it did not.
inline const char* notUnless(bool succeeded)
{
    return succeeded ? "" : "not ";
}
