#include "tests/support/TestEnvironment.h"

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
    const char* base = std::getenv("TAVI_TEST_TMP");
    fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    std::string pattern = (dir / "tavi-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

int g_homeCount = 0;

class Environment : public ::testing::Environment {
public:
    void SetUp() override { FreshHome(); }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new Environment);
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
    for (const char* sub : {"", "/.config", "/.local/share", "/run"})
        fs::create_directories(home.string() + sub);
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    return home.string();
}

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

} // namespace testenv

// LeakSanitizer asks the program for its suppressions: fontconfig keeps its configuration
// and caches for the life of the process, which is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
