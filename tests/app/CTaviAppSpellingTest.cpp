/*
 * Checks that the app sets up its spell checker from the dictionary in the shared folder and the
 * user's own word file, and copes when the dictionary is missing. ShareDir points the app at a
 * folder through TAVI_SHARE_DIR, so it has to exist before InitSpellCheck is called.
 */
#include "app/CTaviApp.h"

#include "common/Folders.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The common data folder for the life of the guard.
struct ShareDir {
    // The last argument makes setenv replace a value that is already set.
    explicit ShareDir(const std::string& folder) { setenv("TAVI_SHARE_DIR", folder.c_str(), 1); }
    ~ShareDir() { unsetenv("TAVI_SHARE_DIR"); }
};

} // namespace

// The inner block destroys the first app, which has to clear the global checker. The second app
// can then know Zorvath only from Custom.dct, and finds it in lower case too.
TEST(CTaviAppSpelling, InitReadsTheInstalledDictionaryAndTheUsersCustomWords)
{
    testsupport::MessageRecorder messages;
    ShareDir share(TAVI_BUILT_DATA);
    {
        CTaviApp app;
        ASSERT_TRUE(app.InitSpellCheck());
        EXPECT_EQ(GetSpellChecker(), &app.GetSpelling());
        EXPECT_TRUE(app.GetSpelling().IsKnownWord("kitchen", 7, 0));
        EXPECT_FALSE(app.GetSpelling().IsKnownWord("Zorvath", 7, 0));
        EXPECT_EQ(app.SpellCheckCustom("Zorvath"), 0);
        EXPECT_EQ(app.SpellCheckText("Quillet"), 0);
        ASSERT_EQ(app.GetSpelling().WriteCustom(), 0);
    }
    EXPECT_EQ(GetSpellChecker(), nullptr);
    EXPECT_TRUE(std::filesystem::exists((GetDataFolderOrFallback() + "/Custom.dct").GetString()));
    CTaviApp again;
    ASSERT_TRUE(again.InitSpellCheck());
    EXPECT_TRUE(again.GetSpelling().IsKnownWord("zorvath", 7, 0));
    EXPECT_FALSE(again.GetSpelling().IsKnownWord("Quillet", 7, 0)); // ignored for one session only
    EXPECT_TRUE(messages.texts.empty());
}

TEST(CTaviAppSpelling, WithoutTheMainDictionarySpellingIsOffAndTheUserIsTold)
{
    testsupport::MessageRecorder messages;
    ShareDir share(testenv::FreshHome() + "/no-data");
    CTaviApp app;
    EXPECT_FALSE(app.InitSpellCheck());
    EXPECT_EQ(GetSpellChecker(), nullptr);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Warning: Unable to initialize spell-check"});
}
