// The application's print kinds: the orientation each keeps in the settings, the pages a
// preview shows side by side and the page setup dialog of each kind.
#include "app/CTaviApp.h"

#include "common/CAppSettings.h"
#include "platform/base/AfxMessageBox.h"

#include <cmath>

namespace {

// Held inside a function so that it exists from the first use, whichever file asks first; it is
// empty until a dialog is installed.
CTaviApp::PageSetupDialog& InstalledPageSetup()
{
    static CTaviApp::PageSetupDialog dialog;
    return dialog;
}

// Kind 1 has a key per report, so SetCurrentReport must have run before its orientation is loaded
// or saved. The other kinds share one key.
CString OrientationKey(const CTaviApp& app, int kind)
{
    if (kind == 1)
        return "ORNT" + ReportProfileKey(app.GetCurrentReport().kind, app.GetCurrentReport().subtype);
    return "ORNTPG1";
}

} // namespace

void CTaviApp::LoadDevModeSettings(int kind, PRINTER_SETUP& setup)
{
    const int natural = kind == 1 ? m_currentReport.orientation : 1;
    const int stored = GetSettingInt(OrientationKey(*this, kind), natural);
    // A stored value other than 1 or 2 gives way to the report's own: stored 0 with a landscape
    // report gives 2.
    setup.orientation = stored == 1 || stored == 2 ? stored : (natural == 2 ? 2 : 1);
}

void CTaviApp::SaveDevModeSettings(int kind, const PRINTER_SETUP& setup)
{
    // Anything but 2 is stored as portrait.
    WriteSettingInt(OrientationKey(*this, kind), setup.orientation == 2 ? 2 : 1);
}

int CTaviApp::GetPreviewPageCount(int kind, const DEVICE_CAPS& caps) const
{
    return kind == 2 ? 1 : CWinAppEx::GetPreviewPageCount(kind, caps);
}

void CTaviApp::SetPageSetupDialog(PageSetupDialog dialog) { InstalledPageSetup() = std::move(dialog); }

BOOL CTaviApp::DoPageSetup(int kind, double& top, double& bottom, double& left, double& right)
{
    if (!InstalledPageSetup())
        return FALSE;
    PAGE_SETUP page;
    switch (kind) {
    case 1:
        // The step list is tested first and wins over the report's kind.
        if (m_currentReport.stepList)
            page.sample = 2;
        else if (m_currentReport.kind == 7 || m_currentReport.kind == 8) {
            page.sample = 3;
            page.columns = m_currentReport.columns;
            page.rows = m_currentReport.rows;
        } else
            page.sample = 1;
        break;
    case 2: page.sample = 4; break;
    default: page.sample = 0; break;
    }
    const double inches[4] = {top, bottom, left, right};
    // Inches become whole thousandths, rounded to the nearest: 0.75 becomes 750.
    for (int i = 0; i < 4; i++)
        page.margins[i] = int(std::lround(inches[i] * 1000));
    const int answer = ShowPageSetupDialog(kind, [&page](PRINTER_SETUP& setup) {
        page.printer = setup;
        const int result = InstalledPageSetup()(page);
        // The printer choice is copied back whatever the result; only the margins below depend on
        // OK.
        setup = page.printer;
        return result;
    });
    if (answer != IDOK)
        return FALSE;
    // Margins return at thousandth precision, so 1/3 inch comes back as 0.333 even when it was not
    // edited.
    top = page.margins[0] / 1000.0;
    bottom = page.margins[1] / 1000.0;
    left = page.margins[2] / 1000.0;
    right = page.margins[3] / 1000.0;
    return TRUE;
}
