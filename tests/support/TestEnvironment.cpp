/*
 * Gives each test a clean process: a private home folder, default hooks, and a check afterwards
 * for state left over. Other sources register resets and checks; the listener runs the resets
 * before a test and the checks after it, turning each finding into a failure. The home folders lie
 * under one temporary root, made on first use and removed when the test program finishes. The
 * listener works only once InstallWorldListener has been called, whereas the environment and this
 * file's resets register themselves during static initialization.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace testenv {

namespace {

std::string MakeRoot()
{
    // An empty variable counts as unset and falls back to the system's temporary folder.
    const char* base = std::getenv("TAVI_TEST_TMP");
    fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    std::string pattern = (dir / "tavi-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Never reset, so every FreshHome gets a new folder and no test sees another's files.
int g_homeCount = 0;

class Environment : public ::testing::Environment {
public:
    void SetUp() override { FreshHome(); }
    void TearDown() override
    {
        // With an error code remove_all reports failure without throwing, so a failed cleanup does
        // not fail the run.
        std::error_code ec;
        fs::remove_all(Root(), ec);
    }
};

// A local static, built on first use, because other sources add their resets during static
// initialization, in an order across files that is not fixed. Checks works the same way.
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

std::vector<std::function<std::string()>>& Checks()
{
    static std::vector<std::function<std::string()>> checks;
    return checks;
}

// Puts the world back before each test and looks for what a test left behind after it.
class WorldListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Runs while the finished test is still current, so the failure is counted against it.
        for (const auto& check : Checks()) {
            const std::string left = check();
            if (!left.empty())
                ADD_FAILURE() << "the test left " << left << " behind";
        }
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new Environment);
    AddWorldReset([] { FreshHome(); });
    AddWorldReset([] { SetMessageBoxHandler(nullptr); });
    AddWorldReset([] { SetTickSource(nullptr); });
    return true;
}();

} // namespace

const std::string& Root()
{
    static const std::string root = MakeRoot();
    return root;
}

std::string FreshHome()
{
    const fs::path home = fs::path(Root()) / ("home" + std::to_string(++g_homeCount));
    // The empty entry creates the home folder itself. Documents is named in the environment below
    // but not created here.
    for (const char* sub : {"", "/.config", "/.local/share", "/run"})
        fs::create_directories(home.string() + sub);
    // The XDG runtime folder must be accessible to its owner alone, whatever the umask gave it.
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    return home.string();
}

// Answers an empty vector when the file cannot be opened, the same as for an empty file.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string DataPath(const std::string& name) { return std::string(TAVI_TEST_DATA) + "/" + name; }

void AddWorldReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void AddWorldCheck(std::function<std::string()> check) { Checks().push_back(std::move(check)); }

// Runs the resets in the order they were registered.
void ResetWorld()
{
    for (const auto& reset : Resets())
        reset();
}

// Call it once, before the tests run; a second listener would repeat each reset and check.
// Googletest takes ownership of the listener and calls end events in reverse order of appending.
void InstallWorldListener()
{
    // After the result printer, so that its OnTestEnd comes after the checks' failures.
    ::testing::UnitTest::GetInstance()->listeners().Append(new WorldListener);
}

} // namespace testenv

// LeakSanitizer asks the program for its suppressions: fontconfig keeps its configuration
// and caches for the life of the process, which is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
