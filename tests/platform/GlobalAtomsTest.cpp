/*
 * Exercises named marks shared between processes, together with process start and the lookup of
 * special folders. Held atoms last as long as some process holds them, while marker atoms stay
 * until they are deleted; child processes made with fork show the difference. The tests call
 * FreshHome first because atoms, markers and folders are all looked up below the home and runtime
 * folders it sets up.
 */
#include "platform/base/GlobalAtoms.h"

#include "platform/base/Process.h"
#include "platform/base/SpecialFolders.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(GlobalAtoms, HeldAtom_IsFreedWhenItsHolderIsKilled)
{
    testenv::FreshHome();
    const char* name = "1A695D68-8449-4b0f-8CE7-42BB8F2EE346";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports its result through the pipe and then sleeps, so it keeps holding the
        // atom until it is killed.
        const char ok = AddHeldAtom(name) ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // The read blocks until the child has added the atom; without it the lookup below could run
    // too early.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(FindHeldAtom(name));
    // A second holder shares the atom.
    EXPECT_TRUE(AddHeldAtom(name));
    EXPECT_TRUE(DeleteHeldAtom(name));
    // Deleting gave up only this process's hold. The child still has its own, so the atom is still
    // found.
    EXPECT_TRUE(FindHeldAtom(name));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL leaves the child no chance to clean up, so the hold must end with the process
    // itself. The waitpid before this makes sure the child is really gone.
    EXPECT_FALSE(FindHeldAtom(name));
    EXPECT_FALSE(DeleteHeldAtom(name));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(GlobalAtoms, Marker_IsCreatedExclusivelyAndOutlivesItsMaker)
{
    testenv::FreshHome();
    const char* name = "1E5046D2-49A8-48dd-B86D-A678873F8EB1";
    EXPECT_FALSE(FindMarkerAtom(name));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(AddMarkerAtom(name));
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child passes the return value of AddMarkerAtom as its exit code, which is how the result
    // gets back to the parent.
    EXPECT_EQ(WEXITSTATUS(status), MARKER_CREATED);
    EXPECT_TRUE(FindMarkerAtom(name));
    EXPECT_EQ(AddMarkerAtom(name), MARKER_EXISTED);
    EXPECT_TRUE(DeleteMarkerAtom(name));
    EXPECT_FALSE(DeleteMarkerAtom(name));
    EXPECT_FALSE(FindMarkerAtom(name));
}

TEST(GlobalAtoms, Folder_IsPrivateAndNamesStayInside)
{
    const std::string home = testenv::FreshHome();
    const std::string folder = home + "/run/tavistrel2";
    EXPECT_EQ(GetAtomFolder(), folder.c_str());
    struct stat st{};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_EQ(AddMarkerAtom("../../escape"), MARKER_CREATED);
    EXPECT_NE(::access((home + "/escape.mark").c_str(), F_OK), 0);
    // Dots and slashes in a name are percent-encoded, so "../../escape" becomes a single file name
    // inside the folder instead of a path leading out of it.
    EXPECT_EQ(::access((folder + "/%2E%2E%2F%2E%2E%2Fescape.mark").c_str(), F_OK), 0);

    // A runtime folder others may write to is not trusted.
    ::chmod((home + "/run").c_str(), 0777);
    EXPECT_EQ(GetAtomFolder(), CString::Formatted("/tmp/tavistrel2-%u", unsigned(::getuid())));
    ::chmod((home + "/run").c_str(), 0700);
}

TEST(Process, Arguments_ReachTheProgramUnparsed)
{
    const std::string home = testenv::FreshHome();
    // One argument full of shell syntax: were it to pass through a shell, the spaces would split
    // it and a file named "injected" would appear in the working directory.
    const std::string odd = home + "/a b; touch injected $(touch injected) *";
    CStringArray args;
    args.Add(odd.c_str());
    const int pid = StartProcess("touch", args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForProcess(pid), 0);
    EXPECT_EQ(::access(odd.c_str(), F_OK), 0);
    EXPECT_NE(::access("injected", F_OK), 0);
    EXPECT_EQ(StartProcess((home + "/no such program").c_str(), CStringArray()), -1);
}

TEST(SpecialFolders, XdgFolders_WithTheirFallbacks)
{
    const std::string home = testenv::FreshHome();
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA), (home + "/.local/share").c_str());
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), (home + "/Documents").c_str());
    EXPECT_EQ(GetConfigHome(), (home + "/.config").c_str());
    setenv("TAVI_SHARE_DIR", "/opt/tavi/share/", 1);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), "/opt/tavi/share");
    unsetenv("TAVI_SHARE_DIR");
    EXPECT_FALSE(GetSpecialFolderPath(CSIDL_COMMON_APPDATA).IsEmpty());

    // Relative XDG values do not count; user-dirs.dirs names the documents.
    setenv("XDG_DATA_HOME", "relative", 1);
    // With the variable unset, the documents folder has to come from user-dirs.dirs, where $HOME
    // is expanded to the test's home.
    unsetenv("XDG_DOCUMENTS_DIR");
    testenv::WriteFile(home + "/.config/user-dirs.dirs",
                       {std::begin("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"), std::end("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n") - 1});
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA), (home + "/.local/share").c_str());
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), (home + "/Docs").c_str());
    EXPECT_EQ(GetSpecialFolderPath(12345), "");
}
