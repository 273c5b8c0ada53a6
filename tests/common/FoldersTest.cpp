/*
 * Checks where the program finds its folders and settings: default and stored folders, the probe
 * of a chosen folder, typed registry values, the SafeBk0 number and the version file. Each test
 * starts with FreshHome, and the folder tests build their expected paths from what it returns.
 * Order matters inside a test, since a value is stored first and then read back through the
 * function that depends on it.
 */
#include "common/Folders.h"

#include "common/CRegistryKey.h"
#include "common/FileVersion.h"
#include "common/SafeBk0.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::MessageRecorder;

namespace {

// A missing path is no folder; a link to a folder counts as one, since stat follows links.
bool IsFolder(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WriteText(const std::string& path, const std::string& text)
{
    testenv::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

} // namespace

TEST(Folders, FreshAccount_ExportFolderIsMadeUnderTheDocuments)
{
    const std::string home = testenv::FreshHome();
    MessageRecorder messages;
    const std::string scripts = home + "/Documents/Tavistrel Files";
    EXPECT_EQ(GetExportInitialDir(), (scripts + "/export").c_str());
    EXPECT_TRUE(IsFolder(scripts + "/export"));
    // Just the returned path is checked here, not whether the budget folder exists.
    EXPECT_EQ(GetBudgetInitialDir(), (scripts + "/budget").c_str());
    EXPECT_EQ(GetImportInitialDir(), scripts.c_str());
    EXPECT_TRUE(messages.texts.empty());

    // A stored folder wins; its last level is made, and a failure is reported.
    SetExportInitialDir((home + "/out").c_str());
    EXPECT_EQ(GetExportInitialDir(), (home + "/out").c_str());
    EXPECT_TRUE(IsFolder(home + "/out"));
    // The parent "no" is missing, so making the last level alone fails; the path is still
    // returned, with one message.
    SetBudgetInitialDir((home + "/no/such").c_str());
    EXPECT_EQ(GetBudgetInitialDir(), (home + "/no/such").c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Could not create folder: " + home + "/no/such"});
}

TEST(Folders, UserDataFolder_IsMadeElseTheFallbackIsMade)
{
    std::string home = testenv::FreshHome();
    MessageRecorder messages;
    ::rmdir((home + "/.local/share").c_str());
    EXPECT_EQ(GetDataFolderOrFallback(), (home + "/.local/share/Tavistrel2").c_str());
    EXPECT_TRUE(IsFolder(home + "/.local/share/Tavistrel2"));

    // A data home that cannot hold folders: the scripts folder's "data", made.
    home = testenv::FreshHome();
    // A regular file in place of the data home makes creating any folder below it fail, whatever
    // the user's rights.
    WriteText(home + "/blocker", "a file");
    setenv("XDG_DATA_HOME", (home + "/blocker").c_str(), 1);
    const std::string fallback = home + "/Documents/Tavistrel Files/data";
    EXPECT_EQ(GetDataFolderOrFallback(), fallback.c_str());
    EXPECT_TRUE(IsFolder(fallback));
    // The recorder spans both halves, so this total would also include anything reported by the
    // first.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(Folders, ValidateFolder_ChecksInOrderAndShowsOnlyWhenAsked)
{
    const std::string home = testenv::FreshHome();
    WriteText(home + "/file.txt", "x");
    struct Case {
        std::string path;
        // Null marks a folder that must pass without a message.
        const char* message;
    };
    const Case cases[] = {
        {"C:", "Invalid folder"},
        {home + "/missing", "Invalid folder"},
        {home + "/file.txt", "Invalid folder: not a directory"},
        {home, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new recorder per case keeps messages apart. The quiet call goes first, so its silence
        // is checked before the second call can add a text.
        MessageRecorder messages;
        EXPECT_EQ(ValidateFolder(c.path.c_str(), FALSE), c.message == nullptr);
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(ValidateFolder(c.path.c_str(), TRUE), c.message == nullptr);
        EXPECT_EQ(messages.texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(Folders, ValidateFolder_LeavesTheUsersOwnFilesAlone)
{
    // The probe once was "rwtest.tmp" itself, created over whatever the user kept there.
    const std::string home = testenv::FreshHome();
    WriteText(home + "/rwtest.tmp", "the user's own notes");
    // Builds new iterators on each call, because one pass uses a directory iterator up.
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(home), std::filesystem::directory_iterator());
    };
    const auto before = entries();
    EXPECT_TRUE(ValidateFolder(home.c_str(), FALSE));
    const std::vector<unsigned char> kept = testenv::ReadFile(home + "/rwtest.tmp");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the user's own notes");
    EXPECT_EQ(entries(), before); // no probe left behind
}

TEST(CRegistryKey, Strings_LoseOnlyATerminatingZero)
{
    testenv::FreshHome();
    CRegistryKey key;
    ASSERT_TRUE(OpenSettingsKey(key));
    // Length 4 takes in the closing zero of "abc", while the same length leaves it out for "abcd";
    // both must read back whole.
    ASSERT_TRUE(key.SetValue("withZero", REG_SZ, "abc", 4));
    ASSERT_TRUE(key.SetValue("withoutZero", REG_SZ, "abcd", 4));
    ASSERT_TRUE(key.SetDword("number", 5));
    CString text = "stale";
    EXPECT_TRUE(key.QueryString("withZero", text));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(key.QueryString("withoutZero", text));
    EXPECT_EQ(text, "abcd");
    // The stale value shows that a query of the wrong type empties the text instead of leaving it
    // alone.
    text = "stale";
    EXPECT_FALSE(key.QueryString("number", text));
    EXPECT_EQ(text, "");
    DWORD value = 0;
    EXPECT_FALSE(key.QueryDword("withZero", value));
    EXPECT_TRUE(key.Close());
    // A second Close still succeeds, and a query on the closed key then fails.
    EXPECT_TRUE(key.Close());
    EXPECT_FALSE(key.QueryDword("number", value));

    CRegistryKey other;
    EXPECT_FALSE(other.Create(HKEY_CURRENT_USER, "Software"));
    EXPECT_EQ(other.m_hKey, nullptr);
}

TEST(SafeBk0, IsMadeOnceAndKept_AndAWrongTypeIsReplaced)
{
    testenv::FreshHome();
    const DWORD serial = GetDataDriveSerial();
    EXPECT_NE(serial, 0u);
    EXPECT_EQ(GetDataDriveSerial(), serial);
    const DWORD first = GetSafeBk0();
    EXPECT_EQ(GetSafeBk0(), first);

    CRegistryKey key;
    ASSERT_TRUE(OpenSettingsKey(key));
    // A string is the wrong type here, so a new number is made and stored as a DWORD, which the
    // key opened earlier reads back.
    key.SetString("SafeBk0", "12345");
    const DWORD made = GetSafeBk0();
    DWORD stored = 0;
    EXPECT_TRUE(key.QueryDword("SafeBk0", stored));
    EXPECT_EQ(stored, made);

    // The installer's value is taken as it stands.
    key.SetDword("SafeBk0", 0xCAFE);
    EXPECT_EQ(GetSafeBk0(), 0xCAFEu);
}

TEST(FileVersion, ReadsTheVersionFileBesideTheProgram)
{
    const std::string home = testenv::FreshHome();
    struct Case {
        const char* text;
        BOOL ok;
        DWORD ms, ls;
    };
    // Each DWORD packs two 16-bit parts: 3.412 becomes 0x0003 and 0x019C. A part of 70000 passes
    // 65535 and is refused, as are three parts or trailing words, but a closing newline is
    // accepted.
    const Case cases[] = {
        {"2.1.3.412\n", TRUE, 0x00020001, 0x0003019C},
        {"65535.0.0.65535", TRUE, 0xFFFF0000, 0x0000FFFF},
        {"2.1.3", FALSE, 0, 0},
        {"2.1.3.70000", FALSE, 0, 0},
        {"2.1.3.4 trailing", FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(home + "/prog.version", c.text);
        // Starting from 7 shows that a failed read sets both halves to zero.
        FILE_VERSION v{7, 7};
        EXPECT_EQ(GetFileVersion((home + "/prog").c_str(), v), c.ok);
        EXPECT_EQ(v.dwFileVersionMS, c.ms);
        EXPECT_EQ(v.dwFileVersionLS, c.ls);
    }
    FILE_VERSION v;
    EXPECT_FALSE(GetFileVersion((home + "/none").c_str(), v));
    EXPECT_EQ(HIWORD(GetBuiltVersion().dwFileVersionMS), 2);
}
