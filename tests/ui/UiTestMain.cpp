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
    const bool listing = uitest::ListsTestsOnly(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    // The program reads the dictionaries the build made, as an installed one reads its own.
    setenv("TAVI_SHARE_DIR", TAVI_BUILT_DATA, 1);
    if (!uitest::StartTestToolkit(new UiTestApp, argv[0]))
        return 1;
    testenv::InstallWorldListener();
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
