// The model's process-wide state, put back to its start before every model test: the
// settings, the trace ring and command log, the sound counter, the UI hooks, the frame,
// the id counters, the display source, the palette and the screen font widths. After
// every test, nothing may be left current: no document, no application, no active budget.
#include "app/CAppSettings.h"
#include "app/CAppUiHooks.h"
#include "app/CProgramPalette.h"
#include "app/CTaviApp.h"
#include "app/CWinAppEx.h"
#include "app/Diagnostics.h"
#include "budget/CBudget.h"
#include "document/CElement.h"
#include "document/CTaviDoc.h"
#include "tests/support/TestEnvironment.h"

namespace {

void ResetModel()
{
    g_Settings = CAppSettings();
    ClearTraceRings();
    while (IsStartingUp())
        SuspendSounds(1);
    SetAppUiHooks(nullptr);
    CTaviDoc::SetFrame(nullptr);
    SetNextElementId(1000);
    CTaviDoc::SetNextBudgetId(1000);
    CWinAppEx::SetDisplayInfoSource(nullptr);
    GetProgramPalette() = CProgramPalette();
    GetScreenFontWidths() = SCREEN_FONT_WIDTHS();
}

std::string LeftBehind()
{
    if (CTaviDoc::GetTheDocument())
        return "a current document";
    if (GetTaviApp())
        return "an application object";
    if (CBudget::GetActive() || CBudget::GetActivationCount() != 0)
        return "an active budget";
    return std::string();
}

const bool g_registered = [] {
    testenv::AddWorldReset(ResetModel);
    testenv::AddWorldCheck(LeftBehind);
    return true;
}();

} // namespace
