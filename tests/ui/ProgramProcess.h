// Another process beside the test's own shell: the built program or a desktop tool, started
// with a HOME of its own, watched while the test's event loop keeps running (so that the
// test's program can answer the other one's clipboard requests), and ended by SIGTERM
// (killed when it stays).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace uitest {

class ProgramProcess {
public:
    ~ProgramProcess() { End(); }

    // Starts argv[0] (an absolute path or a name on the search path). `home`: the HOME and
    // XDG folders it gets (empty: the test's own); `output`: a file for its standard output
    // and errors (empty: the test's); `env`: more variables, "NAME=value". The program
    // reads the build's shared data.
    bool Start(const std::vector<std::string>& argv, const std::string& home = std::string(),
               const std::string& output = std::string(), const std::vector<std::string>& env = {});
    bool IsRunning();
    // Runs the test's loop until the process ends or ms pass; answers whether it ended.
    bool WaitForExit(int ms);
    // Its mapped top-level window within ms (0: none); the loop runs meanwhile.
    unsigned long WaitForWindow(int ms);
    // SIGTERM, up to 5 s for it to end, then SIGKILL; answers whether it ended by itself.
    bool End();

    pid_t pid = -1;
    int status = 0; // waitpid's status once it ended
};

} // namespace uitest
