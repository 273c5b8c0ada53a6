#include "app/CTaviApp.h"

#include <gtest/gtest.h>

namespace {
// Probes as ProbeScriptFileRetry answers them: a version (a hash on a protected file), or
// a refusal with the system's error.
int Accept(const char*, DWORD& hash, int*)
{
    hash = 0;
    return 5;
}
int Damaged(const char*, DWORD& hash, int* osError)
{
    hash = 0;
    *osError = 0;
    return -2;
}
int Missing(const char*, DWORD& hash, int* osError)
{
    hash = 0;
    *osError = 2;
    return -1;
}
int Protected(const char*, DWORD& hash, int*)
{
    hash = 0x1234;
    return 5;
}
} // namespace

TEST(CTaviAppStartup, Choice_FollowsTheCommandLineAndLastDoc)
{
    using K = CTaviApp::STARTUP_CHOICE;
    struct CASE {
        const char* name;
        const char* arg;
        bool autoLoad;
        const char* lastDoc;
        CTaviApp::ScriptProbe probe;
        int kind;
        const char* path;
        bool backup;
        const char* lastDocAfter;
        bool protectedFile;
        const char* refused; // the path the probe refused, with its answer
        int answer;
    };
    const CASE cases[] = {
        {"nothing", "", false, "/s/last.scp", Accept, K::NEW_DOCUMENT, "", false, "/s/last.scp", false, "", 1},
        {"auto-load", "", true, "/s/last.scp", Accept, K::OPEN_FILE, "/s/last.scp", false, "/s/last.scp", false, "", 1},
        // A LastDoc that is no script is dropped; a protected one opens, asking for its
        // password (refusing it gives a new script, and LastDoc stays).
        {"last doc not a script", "", true, "/s/notes.txt", Accept, K::NEW_DOCUMENT, "", false, "", false, "", 1},
        {"last doc protected", "", true, "/s/last.scp", Protected, K::OPEN_FILE, "/s/last.scp", false, "/s/last.scp",
         true, "", 1},
        // A damaged LastDoc never ends the program: a new script, and the message names it.
        {"last doc damaged", "", true, "/s/last.scp", Damaged, K::NEW_DOCUMENT, "", false, "/s/last.scp", false,
         "/s/last.scp", -2},
        {"command line script", "/s/a.SCP", true, "/s/last.scp", Accept, K::OPEN_FILE, "/s/a.SCP", false, "/s/last.scp",
         false, "", 1},
        {"command line backup", "/s/a.scb", false, "", Accept, K::OPEN_FILE, "/s/a.scb", true, "", false, "", 1},
        {"command line other", "/s/a.txt", false, "", Accept, K::REFUSE, "/s/a.txt", false, "", false, "", 1},
        {"unreadable", "/s/a.scp", false, "", Missing, K::NEW_DOCUMENT, "", false, "", false, "/s/a.scp", -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviApp app;
        app.SetRegistryNames("Korvane", "Tavistrel2");
        app.WriteSettingString("LastDoc", c.lastDoc);
        CTaviApp::STARTUP_CHOICE choice = app.ChooseStartupDocument(c.arg, c.autoLoad, c.probe);
        EXPECT_EQ(int(choice.kind), c.kind);
        EXPECT_EQ(choice.path, CString(c.path));
        EXPECT_EQ(choice.backup, c.backup);
        EXPECT_EQ(choice.protectedFile, c.protectedFile);
        EXPECT_EQ(choice.refusedPath, CString(c.refused));
        EXPECT_EQ(choice.probe, c.answer);
        EXPECT_EQ(app.GetSettingString("LastDoc", ""), CString(c.lastDocAfter));
    }
}

TEST(CTaviAppStartup, RecentFiles_NeverBackupsOrTheStartupDocument)
{
    CTaviApp app;
    EXPECT_TRUE(app.MayAddToRecentFiles("/s/a.scp"));
    EXPECT_FALSE(app.MayAddToRecentFiles("/s/a.SCB"));
    app.m_openingAtStartup = 1;
    EXPECT_FALSE(app.MayAddToRecentFiles("/s/a.scp"));
}
