// The main of the companions' windowed tests: the toolkit starts once, then every test
// runs in its own world. Listing the tests (ctest's discovery) needs no display.
#include "tests/support/TestEnvironment.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstring>

int main(int argc, char** argv)
{
    const bool listing = uitest::ListsTestsOnly(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    if (!uitest::StartTestToolkit(new wxApp, argv[0]))
        return 1;
    testenv::InstallWorldListener();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
