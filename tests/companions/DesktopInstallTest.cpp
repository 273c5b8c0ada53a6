// The built installer, run as a user runs it, into an empty prefix under a fresh HOME:
// the desktop's own tools must find what it registered.
#include "tests/companions/CompanionFixture.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace testsupport;

namespace {

std::string RunShell(const std::string& command, int& status) { return RunCommand(command + " 2>&1", status); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

} // namespace

TEST(DesktopInstall, AFreshInstallIsFoundByTheDesktopAndStarts)
{
    const std::string home = std::getenv("HOME");
    const std::string data = std::getenv("XDG_DATA_HOME");
    const std::string prefix = home + "/.local";
    int status = 0;
    const std::string log = RunShell(std::string(TAVI_INSTALLER) + " --accept-license --prefix " + Quoted(prefix), status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("Installation complete!"), std::string::npos) << log;

    // The entry goes where the desktop of all users of the prefix looks for it.
    const std::string entry = prefix + "/share/applications/tavistrel2.desktop";
    ASSERT_TRUE(FileExists(entry));
    std::string out = RunShell("desktop-file-validate " + Quoted(entry), status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");

    const std::string env = "XDG_DATA_DIRS=" + Quoted(prefix + "/share:/usr/share") + " XDG_DATA_HOME=" + Quoted(data) + " ";
    out = RunShell(env + "xdg-mime query default application/x-tavistrel-script", status);
    EXPECT_EQ(out, "tavistrel2.desktop\n");
    testenv::WriteFile(home + "/draft.scp", TextBytes("x"));
    out = RunShell(env + "XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype " + Quoted(home + "/draft.scp"), status);
    EXPECT_NE(out.find("application/x-tavistrel-script"), std::string::npos) << out;

    out = RunShell("fc-list : file family", status);
    EXPECT_NE(out.find(data + "/fonts/tavistrel2/dour45w.ttf: Courier Prime"), std::string::npos) << out;
    EXPECT_NE(out.find(data + "/fonts/tavistrel2/dour66w.ttf"), std::string::npos);

    // The shipped colour schemes: sixteen palette-relative colours each, listed in the
    // manifest; the help book beside the program, an archive the help viewer can read.
    const std::string shared = prefix + "/share/tavistrel2";
    const std::string manifest = ReadText(shared + "/uninstall.manifest");
    for (const char* scheme : {"BlackWhite", "Blue", "Brown", "Forest", "Salmon", "White", "Yellow"}) {
        SCOPED_TRACE(scheme);
        const std::string path = shared + "/" + scheme + ".scm";
        const std::string bytes = ReadText(path);
        ASSERT_EQ(bytes.size(), 64u);
        for (size_t i = 3; i < 64; i += 4)
            EXPECT_EQ(bytes[i], '\x02') << "colour " << i / 4;
        EXPECT_NE(manifest.find("file " + path + "\n"), std::string::npos);
    }
    EXPECT_NE(ReadText(shared + "/Blue.scm"), ReadText(shared + "/Yellow.scm"));
    const std::string book = prefix + "/lib/tavistrel2/tavistrel.htb";
    EXPECT_NE(manifest.find("file " + book + "\n"), std::string::npos);
    out = RunShell("python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None; "
                   "print(z.namelist()[0])\" " + Quoted(book), status);
    EXPECT_EQ(out, "tavistrel.hhp\n");

    // The installed program starts its window (under the tests' X server): it is still up
    // after two seconds, or has ended by itself without an error.
    const std::string program = prefix + "/lib/tavistrel2/TAVISTREL2";
    const char* display = std::getenv("DISPLAY");
    EXPECT_TRUE(display && *display) << "run under xvfb-run, as make test does";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    pid_t done = 0;
    for (int i = 0; i < 20 && (done = ::waitpid(pid, &raw, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &raw, 0);
    } else {
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the installed program failed to start";
    }

    // The installed uninstaller takes it all away again.
    out = RunShell(Quoted(prefix + "/lib/tavistrel2/tavirem2") + " --yes", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Tavistrel has been remvoved"), std::string::npos) << out;
    EXPECT_FALSE(FileExists(program));
    EXPECT_FALSE(FileExists(entry));
    EXPECT_FALSE(FileExists(prefix + "/lib/tavistrel2"));
    EXPECT_FALSE(FileExists(shared + "/Blue.scm"));
    out = RunShell("fc-list : file", status);
    EXPECT_EQ(out.find(data + "/fonts/tavistrel2/"), std::string::npos) << out;
}
