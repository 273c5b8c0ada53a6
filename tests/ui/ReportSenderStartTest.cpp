// The program starts the report sender at start-up only after the user agreed to send
// reports, and only the copy installed beside it (by absolute path), never a program of
// that name found on the search path.
#include "platform/base/CSettingsStore.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ProgramProcess.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A stand-in sender that notes the path it was started by in `mark`.
void WriteFakeSender(const std::string& folder, const std::string& mark)
{
    fs::create_directories(folder);
    const std::string path = folder + "/tavi_updater";
    const std::string script = "#!/bin/sh\necho \"$0\" > '" + mark + "'\n";
    testenv::WriteFile(path, std::vector<unsigned char>(script.begin(), script.end()));
    chmod(path.c_str(), 0755);
}

std::string ReadText(const std::string& path)
{
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(ReportSenderStart, OnlyAfterTheUserAgreedAndOnlyTheInstalledCopy)
{
    const std::string root = testenv::Root() + "/sender-start";
    const std::string install = root + "/install", elsewhere = root + "/path";
    fs::create_directories(install);
    const std::string program = install + "/TAVISTREL2";
    fs::copy_file(TAVI_PROGRAM, program, fs::copy_options::overwrite_existing);
    WriteFakeSender(install, root + "/beside.mark");
    WriteFakeSender(elsewhere, root + "/path.mark");
    const char* path = std::getenv("PATH");
    const std::string searchPath = "PATH=" + elsewhere + ":" + (path ? path : "/usr/bin:/bin");

    const struct {
        const char* name;
        int agreed; // -1: never asked
        bool starts;
    } cases[] = {{"never asked", -1, false}, {"declined", 0, false}, {"agreed", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root + "/beside.mark");
        CSettingsStore& store = CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2");
        if (c.agreed < 0)
            store.DeleteValue("Settings", "SendReports");
        else
            ASSERT_TRUE(store.SetDword("Settings", "SendReports", DWORD(c.agreed)));
        uitest::ProgramProcess tavi;
        ASSERT_TRUE(tavi.Start({program}, "", "", {searchPath}));
        ASSERT_NE(tavi.WaitForWindow(10000), 0u) << "the program shows no window";
        const bool started = uitest::RunUntil([&] { return fs::exists(root + "/beside.mark"); }, c.starts ? 5000 : 1000);
        EXPECT_EQ(started, c.starts);
        if (started)
            EXPECT_EQ(ReadText(root + "/beside.mark"), install + "/tavi_updater\n");
        EXPECT_FALSE(fs::exists(root + "/path.mark")) << "a sender on the search path was started";
        EXPECT_TRUE(tavi.End());
    }
}
