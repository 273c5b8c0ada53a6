// FakeMailProgram: a stand-in for the desktop's mail program (xdg-email) first on PATH
// while it lives: it writes each argument it was given on a line of its log, copies the
// attached file to "attached" beside it, and exits with the status asked.
#pragma once

#include "tests/support/ScopedValue.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testsupport {

struct FakeMailProgram {
    explicit FakeMailProgram(int status = 0)
    {
        folder = std::string(std::getenv("HOME")) + "/bin";
        ::mkdir(folder.c_str(), 0755);
        log = folder + "/mail.log";
        const std::string program = folder + "/xdg-email";
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log
                               << "'\nfor a in \"$@\"; do [ -f \"$a\" ] && cp \"$a\" '" << folder
                               << "/attached'; done\nexit " << status << "\n";
        ::chmod(program.c_str(), 0755);
        path.emplace("PATH", folder + ":/usr/bin:/bin");
    }
    // Every argument of every call so far, one a line.
    std::string Args() const
    {
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string folder, log;
    std::optional<ScopedEnv> path;
};

} // namespace testsupport
