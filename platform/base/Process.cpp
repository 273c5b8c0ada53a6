/*
 * Spawns a program with this process's environment and later turns its wait status into an exit
 * code.
 */
#include "platform/base/Process.h"

#include "platform/base/Encoding.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

int StartProcess(const CString& program, const CStringArray& args)
{
    if (program.IsEmpty())
        return -1;
    std::vector<std::string> strings;
    strings.push_back(OsPath(program));
    for (int i = 0; i < args.GetSize(); ++i)
        strings.push_back(OsPath(args[i]));
    // Filled only once strings is complete, since a growing vector may move the text these
    // pointers refer to.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const bool bare = strings[0].find('/') == std::string::npos;
    const int rc = bare ? ::posix_spawnp(&pid, strings[0].c_str(), nullptr, nullptr, argv.data(), environ)
                        : ::posix_spawn(&pid, strings[0].c_str(), nullptr, nullptr, argv.data(), environ);
    return rc == 0 ? int(pid) : -1;
}

int WaitForProcess(int pid)
{
    int status = 0;
    // A signal handler can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid_t(pid), &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
