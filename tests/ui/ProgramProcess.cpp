/*
 * Forks and execs a child program, then polls it with a non-blocking waitpid from inside the
 * test's event loop. Both timed waits go through IsRunning, which reaps the child, keeps its
 * status and sets pid to -1, so a later End returns at once and signals nothing.
 */
#include "tests/ui/ProgramProcess.h"

#include "tests/ui/UiHarness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace uitest {

bool ProgramProcess::Start(const std::vector<std::string>& argv, const std::string& home, const std::string& output,
                           const std::vector<std::string>& env)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (!home.empty()) {
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        }
        ::setenv("TAVI_SHARE_DIR", TAVI_BUILT_DATA, 1);
        // putenv keeps the pointer itself; env outlives it, since the exec replaces the whole
        // process image.
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        if (!output.empty()) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // True means the fork worked; a program that can't be executed shows up later as exit code
    // 127.
    return true;
}

bool ProgramProcess::IsRunning()
{
    if (pid <= 0)
        return false;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
    }
    return true;
}

bool ProgramProcess::WaitForExit(int ms)
{
    return RunUntil([&] { return !IsRunning(); }, ms);
}

unsigned long ProgramProcess::WaitForWindow(int ms)
{
    unsigned long window = 0;
    // A process that dies stops the wait early, and the answer stays 0.
    RunUntil([&] { return !IsRunning() || (window = WindowOfProcess(pid)) != 0; }, ms);
    return window;
}

bool ProgramProcess::End()
{
    if (!IsRunning())
        return true;
    ::kill(pid, SIGTERM);
    if (WaitForExit(5000))
        return true;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
    return false;
}

} // namespace uitest
