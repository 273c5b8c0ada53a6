// The model's process-wide state, put back to its start before every model test: the
// document's frame, the id counters and the report notices already shown. After every
// test nothing may be left current: no document, no application object, no active
// budget, no spelling engine.
#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "budget/CBudget.h"
#include "content/CElement.h"
#include "document/CTaviDoc.h"
#include "content/ISpellChecker.h"
#include "reports/CReport.h"
#include "tests/support/TestEnvironment.h"

#include <string>

namespace {

void ResetModel()
{
    CTaviDoc::SetFrame(nullptr);
    CTaviDoc::SetStoryDialogs(nullptr);
    SetFileDialogRunner(nullptr);
    SetNextElementId(1000);
    CTaviDoc::SetNextBudgetId(1000);
    ResetReportNotices();
}

std::string LeftBehind()
{
    if (CTaviDoc::GetTheDocument())
        return "a current document";
    if (GetTaviApp())
        return "an application object";
    if (CBudget::GetActive() || CBudget::GetActivationCount() != 0)
        return "an active budget";
    if (GetSpellChecker())
        return "a spelling engine";
    return std::string();
}

const bool g_registered = [] {
    testenv::AddWorldReset(ResetModel);
    testenv::AddWorldCheck(LeftBehind);
    return true;
}();

} // namespace
