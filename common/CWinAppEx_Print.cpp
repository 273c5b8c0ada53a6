// The printer setups of the print kinds, and the desktop's printers behind them.
#include "common/CAppUiHooks.h"
#include "common/CWinAppEx.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/DeviceCaps.h"

#include <algorithm>

namespace {

// Only the virtual printer, which is the default.
class CVirtualPrinterSystem : public IPrinterSystem {
public:
    bool GetDefaultPrinter(PRINTER_SETUP& setup) override
    {
        setup = PRINTER_SETUP();
        return true;
    }
    std::vector<CString> GetPrinterNames() override { return {CString()}; }
    // The virtual printer goes by the empty name, the one GetPrinterNames lists. A setup fetched
    // by name has followsDefault cleared, so RefreshPrintKind does not swap it when the default
    // printer changes.
    bool GetPrinter(const CString& name, PRINTER_SETUP& setup) override
    {
        if (!name.IsEmpty())
            return false;
        setup = PRINTER_SETUP();
        setup.followsDefault = 0;
        return true;
    }
};

// A function-local static is ready at the first call, whatever the start-up order of other
// globals. The pointer is not owned: an installed system must stay alive until another one, or
// null, replaces it.
IPrinterSystem*& InstalledSystem()
{
    static IPrinterSystem* system = nullptr;
    return system;
}

constexpr int kUnprintable = 360; // a quarter inch in twips

} // namespace

// Letter paper, 12240 x 15840, gives a printable area of 11520 x 15120 at offset 360,360. A width
// of 1000 is raised to 2160, which leaves 1440 to print on. Landscape is applied last, to the
// finished portrait values.
DEVICE_CAPS PrinterCaps(const PRINTER_SETUP& setup)
{
    DEVICE_CAPS caps = VirtualPrinterCaps();
    // A paper too small to print on keeps an inch of printable area.
    const int width = std::max(setup.paperWidth, 2 * kUnprintable + 1440);
    const int height = std::max(setup.paperHeight, 2 * kUnprintable + 1440);
    caps.physicalWidth = width;
    caps.physicalHeight = height;
    caps.physicalOffsetX = caps.physicalOffsetY = kUnprintable;
    caps.horzRes = width - 2 * kUnprintable;
    caps.vertRes = height - 2 * kUnprintable;
    return setup.orientation == 2 ? LandscapeCaps(caps) : caps;
}

// Gives the distance from the paper's left and top edges to the end of the printable area, in
// sixteenths of an inch. At 1440 pixels an inch, an offset of 360 and a printable width of 11520
// give 11880 * 16 / 1440 = 132. A resolution of 0 or less gives 0 x 0 instead of a division by
// zero.
void PageExtent(const DEVICE_CAPS& caps, int& width, int& height)
{
    width = height = 0;
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0)
        return;
    width = MulDiv(caps.physicalOffsetX + caps.horzRes, 16, caps.logPixelsX);
    height = MulDiv(caps.physicalOffsetY + caps.vertRes, 16, caps.logPixelsY);
}

void SetPrinterSystem(IPrinterSystem* system) { InstalledSystem() = system; }

IPrinterSystem& GetPrinterSystem()
{
    static CVirtualPrinterSystem virtualSystem;
    return InstalledSystem() ? *InstalledSystem() : virtualSystem;
}

const std::vector<PAPER_SIZE>& PaperSizes()
{
    // Twips: 1440 an inch, 56.69 a millimetre.
    static const std::vector<PAPER_SIZE> papers = {
        {"Letter", 12240, 15840},    {"Legal", 12240, 20160},     {"Tabloid", 15840, 24480},
        {"Executive", 10440, 15120}, {"A4", 11906, 16838},        {"A5", 8391, 11906},
        {"A3", 16838, 23811},        {"B5", 10319, 14571},
    };
    return papers;
}

// Drops earlier setups and starts with count unset kinds. The two vectors share their index and
// must keep the same length.
void CWinAppEx::InitPrintKinds(int count)
{
    count = std::max(count, 0);
    m_printKinds.assign(size_t(count), PRINTER_SETUP());
    m_printKindSet.assign(size_t(count), false);
}

// On false the caller's setup is left untouched; the dialog methods count on this and then start
// from a default PRINTER_SETUP.
bool CWinAppEx::GetPrintKindSetup(int kind, PRINTER_SETUP& setup) const
{
    if (kind < 0 || kind >= GetPrintKindCount() || !m_printKindSet[size_t(kind)])
        return false;
    setup = m_printKinds[size_t(kind)];
    return true;
}

void CWinAppEx::SetPrintKindSetup(int kind, const PRINTER_SETUP& setup)
{
    if (kind < 0 || kind >= GetPrintKindCount())
        return;
    m_printKinds[size_t(kind)] = setup;
    m_printKindSet[size_t(kind)] = true;
}

void CWinAppEx::ClearPrintKind(int kind)
{
    if (kind < 0 || kind >= GetPrintKindCount())
        return;
    m_printKinds[size_t(kind)] = PRINTER_SETUP();
    m_printKindSet[size_t(kind)] = false;
}

// Brings a kind up to date before use. An unset kind takes the default printer, a kind that
// follows the default changes over when another printer became the default, and a kind with a
// printer of its own keeps it. The saved settings are then loaded over the result. If no default
// can be had, a following kind ends up unset.
void CWinAppEx::RefreshPrintKind(int kind)
{
    if (kind < 0 || kind >= GetPrintKindCount())
        return;
    IPrinterSystem& system = GetPrinterSystem();
    PRINTER_SETUP current;
    if (m_printKindSet[size_t(kind)]) {
        PRINTER_SETUP& stored = m_printKinds[size_t(kind)];
        if (stored.followsDefault) {
            PRINTER_SETUP fresh;
            if (!system.GetDefaultPrinter(fresh)) {
                ClearPrintKind(kind);
            } else if (fresh.printer != stored.printer) {
                // stored refers into m_printKinds, so its settings must be saved before
                // SetPrintKindSetup overwrites that element.
                SaveDevNamesSettings(kind, stored);
                // Marks the new setup as following the default again; without it the next change
                // of default printer would be missed.
                fresh.followsDefault = 1;
                LoadDevModeSettings(kind, fresh);
                SetPrintKindSetup(kind, fresh);
            }
        }
    } else if (system.GetDefaultPrinter(current)) {
        current.followsDefault = 1;
        SetPrintKindSetup(kind, current);
    }
    // Tested again because the steps above may have set or cleared the kind.
    if (m_printKindSet[size_t(kind)]) {
        LoadDevModeSettings(kind, m_printKinds[size_t(kind)]);
        LoadDevNamesSettings(kind, m_printKinds[size_t(kind)]);
    }
}

// Runs the caller's dialog on a copy of the refreshed setup, then stores and saves that copy. An
// unknown kind or an empty dialog function counts as cancelled.
int CWinAppEx::ShowPrintSetupDialog(int kind, const PrintSetupDialog& dialog)
{
    if (kind < 0 || kind >= GetPrintKindCount() || !dialog)
        return IDCANCEL;
    RefreshPrintKind(kind);
    PRINTER_SETUP setup;
    GetPrintKindSetup(kind, setup);
    bool preview = false;
    const int result = dialog(setup, preview);
    // The file a job printed to is that job's alone.
    setup.outputFile.Empty();
    SetPrintKindSetup(kind, setup);
    SaveDevModeSettings(kind, setup);
    SaveDevNamesSettings(kind, setup);
    // The Preview button ends the dialog as a cancel, so PreparePrinting stops this job; the
    // posted command and m_pendingPreview carry the request on.
    if (preview) {
        m_pendingPreview = 1;
        GetAppUiHooks().PostCommand(57609);
        return IDCANCEL;
    }
    return result;
}

int CWinAppEx::ShowPageSetupDialog(int kind, const std::function<int(PRINTER_SETUP&)>& dialog)
{
    if (kind < 0 || kind >= GetPrintKindCount() || !dialog)
        return IDCANCEL;
    RefreshPrintKind(kind);
    PRINTER_SETUP setup;
    GetPrintKindSetup(kind, setup);
    const int result = dialog(setup);
    SetPrintKindSetup(kind, setup);
    SaveDevModeSettings(kind, setup);
    SaveDevNamesSettings(kind, setup);
    return result;
}

bool CWinAppEx::GetPrinterSetup(int kind, PRINTER_SETUP& setup)
{
    RefreshPrintKind(kind);
    return GetPrintKindSetup(kind, setup);
}

// Refreshes the kind first, so the call can change the stored setup. Without a printer the virtual
// printer's values are returned.
DEVICE_CAPS CWinAppEx::GetPrinterCaps(int kind)
{
    PRINTER_SETUP setup;
    if (!GetPrinterSetup(kind, setup))
        return VirtualPrinterCaps();
    return PrinterCaps(setup);
}

// Settles the page range first, then the printer, then the preview values in info. False means
// that the job must not start: bad kind, dialog not confirmed, or no setup.
bool CWinAppEx::PreparePrinting(int kind, CPrintInfo& info, const PrintSetupDialog& dialog)
{
    if (kind < 0 || kind >= GetPrintKindCount())
        return false;
    // An empty range is widened to one page, since std::clamp below needs its lower bound not
    // above its upper one.
    if (info.GetMaxPage() < info.GetMinPage())
        info.SetMaxPage(info.GetMinPage());
    // A print from the preview prints the pages previewed, within the job's range.
    if (!info.m_bPreview && m_printFromPreview) {
        // With a job of pages 1 to 10 and pages 4 to 12 previewed, this prints 4 to 10. Negative
        // pages become 0 before the cast, which would otherwise turn them into huge numbers. The
        // first page is set before the last because it is the lower bound for it.
        info.SetFromPage(std::clamp(UINT(std::max(m_previewFirstPage, 0)), info.GetMinPage(), info.GetMaxPage()));
        info.SetToPage(std::clamp(UINT(std::max(m_previewLastPage, 0)), info.GetFromPage(), info.GetMaxPage()));
    } else {
        info.SetFromPage(info.GetMinPage());
        info.SetToPage(info.GetMaxPage());
    }
    PRINTER_SETUP setup;
    // Previews and direct prints skip the dialog unless the kind has no usable setup.
    if (info.m_bPreview || info.m_bDirect) {
        if (!GetPrinterSetup(kind, setup) && ShowPrintSetupDialog(kind, dialog) != IDOK)
            return false;
    } else if (ShowPrintSetupDialog(kind, dialog) != IDOK) {
        return false;
    }
    if (!GetPrintKindSetup(kind, setup)) {
        AfxMessageBox("Unable to initialize printer: please check to make sure your default printer is turned on and "
                      "properly connected.");
        return false;
    }
    info.m_nNumPreviewPages = UINT(GetPreviewPageCount(kind, PrinterCaps(setup)));
    info.m_strPageDesc = "Page %u of %u\nPage %u-%u of %u";
    return true;
}

int CWinAppEx::GetPreviewPageCount(int kind, const DEVICE_CAPS& caps) const
{
    // Wide pages are previewed singly, tall or square ones two at a time.
    return caps.horzRes > caps.vertRes ? 1 : 2;
}
