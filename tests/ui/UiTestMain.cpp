// The main of the windowed tests: the toolkit starts once (X11 backend, no overlay scroll
// bars, assertions printed instead of shown), then every test builds its own shell. Listing
// the tests (ctest's discovery) needs no display.
#include "app/ui/CTaviShell.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
class UiTestApp : public wxApp {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (CTaviShell* shell = uitest::GetCurrentShell()) {
            shell->GetIdleLoop().Filter(event);
            if (event.GetEventType() == wxEVT_CHAR_HOOK && shell->PreTranslateKey(static_cast<wxKeyEvent&>(event)))
                return Event_Processed;
        }
        return Event_Skip;
    }
};
} // namespace

int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    // The program reads the dictionaries the build made, as an installed one reads its own.
    setenv("TAVI_SHARE_DIR", TAVI_BUILT_DATA, 1);
    wxApp::SetInstance(new UiTestApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "the toolkit cannot start: no display?\n");
        return 1;
    }
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "wx assertion %s:%d %s %s\n", (const char*)file.utf8_str(), line,
                     (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    });
    wxInitAllImageHandlers();
    testenv::InstallWorldListener();
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
