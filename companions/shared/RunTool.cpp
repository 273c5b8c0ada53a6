/*
 * Starts other programs in two ways. RunTool spawns a tool, waits for it and hands back its exit
 * status; StartProgram forks twice, so it waits only for a short-lived child while the program
 * itself runs on.
 */
#include "companions/shared/RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

// The pointers refer to argv's own strings, so argv must outlive the result unchanged. The closing
// null marks the end of the list for the spawn call.
std::vector<char*> Arguments(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

} // namespace

int RunTool(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = Arguments(argv);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, so the child is still reaped.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool StartProgram(const std::string& path, const std::string& folder)
{
    // A child that starts the program and ends at once, so the program is nobody's zombie.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // A new session detaches the program from the caller's terminal. The forked copies leave
        // by _exit, so the caller's exit handlers and buffered output do not run twice.
        if (::setsid() < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* args[] = {const_cast<char*>(path.c_str()), nullptr};
            ::execv(path.c_str(), args);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // True means that the folder was entered and the second fork worked; it does not tell whether
    // execv succeeded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
