// The process-wide state of the shared helpers (common/), put back to its start before
// every test of both executables: the settings, the trace ring and command log, the sound
// counter, the UI hooks, the display source, the palette and the screen font widths.
#include "common/CAppSettings.h"
#include "common/CAppUiHooks.h"
#include "common/CProgramPalette.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "tests/support/TestEnvironment.h"

namespace {

void ResetCommon()
{
    g_Settings = CAppSettings();
    ClearTraceRings();
    while (IsStartingUp())
        SuspendSounds(1);
    SetAppUiHooks(nullptr);
    CWinAppEx::SetDisplayInfoSource(nullptr);
    SetPrinterSystem(nullptr);
    GetProgramPalette() = CProgramPalette();
    GetScreenFontWidths() = SCREEN_FONT_WIDTHS();
}

const bool g_registered = [] {
    testenv::AddWorldReset(ResetCommon);
    return true;
}();

} // namespace
