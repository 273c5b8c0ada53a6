#include "app/CTaviApp.h"

#include <gtest/gtest.h>

namespace {
int Accept(const CString&, bool& pw)
{
    pw = false;
    return 1;
}
int Refuse(const CString&, bool& pw)
{
    pw = false;
    return 0;
}
int Protected(const CString&, bool& pw)
{
    pw = true;
    return 1;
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
    };
    const CASE cases[] = {
        {"nothing", "", false, "/s/last.scp", Accept, K::NEW_DOCUMENT, "", false, "/s/last.scp"},
        {"auto-load", "", true, "/s/last.scp", Accept, K::OPEN_FILE, "/s/last.scp", false, "/s/last.scp"},
        // A LastDoc that is no script is dropped; one that is protected stays.
        {"last doc not a script", "", true, "/s/notes.txt", Accept, K::NEW_DOCUMENT, "", false, ""},
        {"last doc protected", "", true, "/s/last.scp", Protected, K::NEW_DOCUMENT, "", false, "/s/last.scp"},
        {"command line script", "/s/a.SCP", true, "/s/last.scp", Accept, K::OPEN_FILE, "/s/a.SCP", false, "/s/last.scp"},
        {"command line backup", "/s/a.scb", false, "", Accept, K::OPEN_FILE, "/s/a.scb", true, ""},
        {"command line other", "/s/a.txt", false, "", Accept, K::REFUSE, "/s/a.txt", false, ""},
        {"unreadable", "/s/a.scp", false, "", Refuse, K::NEW_DOCUMENT, "", false, ""},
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
