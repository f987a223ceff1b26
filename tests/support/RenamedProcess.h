#pragma once

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// A copy of a harmless program (sleep), started under another file name from a given folder, for the tests of the
// process list and of the blocking. The process table is the machine's: every test that runs such a copy holds one
// machine-wide lock while it does, so that parallel runs (and other checkouts) never see each other's copies.
// The constructor returns once the program runs under its new name (the pipe closes on exec).
class RenamedProcess
{
public:
    RenamedProcess(const std::string& folder, const std::string& name)
    {
        lock = open("/tmp/velmarquint-client-process-tests.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lock >= 0)
            flock(lock, LOCK_EX);
        const std::string program = folder + "/" + name;
        std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        int execDone[2];
        if (pipe2(execDone, O_CLOEXEC) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            execl(program.c_str(), name.c_str(), "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(execDone[1]);
        char ignored;
        while (read(execDone[0], &ignored, 1) > 0) {
        }
        close(execDone[0]);
    }
    ~RenamedProcess()
    {
        end();
        reapZombie();
        if (lock >= 0)
            close(lock);
    }
    RenamedProcess(const RenamedProcess&) = delete;
    RenamedProcess& operator=(const RenamedProcess&) = delete;

    bool running() const { return pid > 0; }

    // Kills the process and reaps it, or with `leaveZombie` waits until it is a zombie without reaping it.
    void end(bool leaveZombie = false)
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        if (leaveZombie) {
            siginfo_t info{};
            waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
            zombie = pid;
        } else {
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
    void reapZombie()
    {
        if (zombie > 0)
            waitpid(zombie, nullptr, 0);
        zombie = 0;
    }

private:
    pid_t pid = -1;
    pid_t zombie = 0;
    int lock = -1;
};
