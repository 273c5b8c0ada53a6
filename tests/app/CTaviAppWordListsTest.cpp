/*
 * Checks the word lists that the app loads into g_Settings, saves to conv.dat and header.dat in
 * the data folder, and uses to read scene headers. Each test starts from a fresh home, so a list
 * comes from the defaults until a test writes a file. The lists are global, and the parsers see a
 * change at once.
 */
#include "app/CTaviApp.h"

#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

std::string DataFile(const char* name)
{
    CString path = GetDataFolderOrFallback();
    AppendPath(path, name);
    return path.GetString();
}

CStringList Words(std::initializer_list<const char*> words)
{
    CStringList list;
    for (const char* w : words)
        list.AddTail(w);
    return list;
}

} // namespace

TEST(CTaviAppWordLists, FirstStart_LoadsDefaultsAndDerivesLetters)
{
    testenv::FreshHome();
    CTaviApp app;
    // A leftover list that the load has to replace, not extend.
    g_Settings.HeaderWords[HDR_VO] = Words({"X"});
    app.LoadConvWords();
    app.LoadHeaderWords();
    EXPECT_EQ(g_Settings.HeaderWords[HDR_VO], Words({"VO", "V.O."}));
    EXPECT_EQ(g_Settings.ConvWords[CONV_TRANS_OUT], Words({"cut to:", "dissolve to:", "fade out."}));
    // The first letters of the INT and EXT words. The length is given, so no closing zero is
    // needed.
    EXPECT_EQ(std::string(g_Settings.IntExtLetters, 2), "IE");
    EXPECT_EQ(g_Settings.ShortIntWord, "INT");
    EXPECT_EQ(g_Settings.ShortExtWord, "EXT");
}

TEST(CTaviAppWordLists, Save_WritesTheStoredFormAndReloads)
{
    testenv::FreshHome();
    CTaviApp app;
    app.LoadConvWords();
    app.LoadHeaderWords();
    app.SaveConvWords();
    app.SaveHeaderWords();
    EXPECT_EQ(testenv::ReadFile(DataFile("conv.dat")), testenv::ReadFile(testenv::DataPath("conv_default.dat")));
    EXPECT_EQ(testenv::ReadFile(DataFile("header.dat")), testenv::ReadFile(testenv::DataPath("header_default.dat")));

    g_Settings.HeaderWords[HDR_INT] = Words({"INNEN"});
    g_Settings.HeaderWords[HDR_EXT] = Words({"AUSSEN"});
    app.SaveHeaderWords();
    EXPECT_EQ(std::string(g_Settings.IntExtLetters, 2), "IA") << "derived again after a save";
    // Empties the lists, so the words checked below must come from the saved file.
    app.ClearHeaderWords();
    app.LoadHeaderWords();
    EXPECT_EQ(g_Settings.HeaderWords[HDR_INT], Words({"INNEN"}));
    EXPECT_EQ(g_Settings.HeaderWords[HDR_DAY], Words({"DAY", "MORNING", "AFTERNOON"}));
}

TEST(CTaviAppWordLists, DamagedFile_GivesDefaultsAndIsReplacedAtTheNextSave)
{
    testenv::FreshHome();
    CTaviApp app;
    const std::string path = DataFile("header.dat");
    const std::vector<unsigned char> damaged = {0x02, 0x00, 0x02, 'V'};
    testenv::WriteFile(path, damaged);
    app.LoadHeaderWords();
    EXPECT_EQ(g_Settings.HeaderWords[HDR_VO], Words({"VO", "V.O."}));
    EXPECT_EQ(g_Settings.HeaderWords[HDR_CONTINUITY].GetCount(), 6);
    // Loading falls back to the defaults but leaves the damaged file as it was; only a save
    // replaces it.
    EXPECT_EQ(testenv::ReadFile(path), damaged);
    app.SaveHeaderWords();
    EXPECT_EQ(testenv::ReadFile(path), testenv::ReadFile(testenv::DataPath("header_default.dat")));
}

TEST(CTaviAppWordLists, SceneHeaderParsers_UseTheLoadedLists)
{
    testenv::FreshHome();
    CTaviApp app;
    app.LoadHeaderWords();
    // The result is the length of the matched word, 8 for INTERIOR.
    EXPECT_EQ(IsIntExtHeader("INTERIOR HOUSE", -1, FALSE), 8);
    // Counts the blank after the prefix too: 9 characters for INT./EXT. and 1 more.
    EXPECT_EQ(SkipSceneHeaderPrefix("INT./EXT. BARN - DAY", -1), 10);
    EXPECT_TRUE(IsNightWord("EVENING"));
    g_Settings.HeaderWords[HDR_INT] = Words({"INNEN"});
    EXPECT_EQ(IsIntExtHeader("INNEN HAUS", -1, FALSE), 5);
}
