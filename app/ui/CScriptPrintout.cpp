#include "app/ui/CScriptPrintout.h"

#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "format/ui/CLockQueryDlg.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// The Cairo context behind a toolkit DC: its graphics context's, or a printer DC's own.
cairo_t* CairoOf(wxDC& dc)
{
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        if (void* native = gc->GetNativeContext())
            return static_cast<cairo_t*>(native);
    return dc.GetImpl() ? static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext()) : nullptr;
}

// A CCairoDC over the caller's context that restores the context when it goes.
class CPrinterCairoDC : public CCairoDC {
public:
    CPrinterCairoDC(cairo_t* cr, const DEVICE_CAPS& caps, wxPoint offset) : CCairoDC(cr, caps), m_cr(cr)
    {
        cairo_save(cr);
        // Our device origin is the paper's corner; the toolkit's is the printable area's.
        cairo_translate(cr, -offset.x, -offset.y);
    }
    ~CPrinterCairoDC() override { cairo_restore(m_cr); }

private:
    cairo_t* m_cr;
};

} // namespace

CScriptPrintout::CScriptPrintout(CTaviDoc& doc, CPrintInfo& info, const wxString& title)
    : wxPrintout(title), m_doc(doc), m_info(info)
{
}

CScriptPrintout::~CScriptPrintout() = default;

std::unique_ptr<CCairoDC> CScriptPrintout::MakePrinterDC(wxDC& dc, int ppi, wxSize paper, wxPoint offset)
{
    cairo_t* cr = CairoOf(dc);
    if (!cr)
        return nullptr;
    DEVICE_CAPS caps;
    caps.technology = DT_RASPRINTER;
    caps.logPixelsX = caps.logPixelsY = ppi;
    caps.physicalWidth = paper.x;
    caps.physicalHeight = paper.y;
    caps.physicalOffsetX = offset.x;
    caps.physicalOffsetY = offset.y;
    wxSize area = dc.GetSize();
    caps.horzRes = area.x > 0 ? area.x : paper.x - 2 * offset.x;
    caps.vertRes = area.y > 0 ? area.y : paper.y - 2 * offset.y;
    caps.bitsPixel = 24;
    caps.numColors = -1;
    return std::make_unique<CPrinterCairoDC>(cr, caps, offset);
}

CCairoDC* CScriptPrintout::PageDC()
{
    wxDC* dc = GetDC();
    if (!dc)
        return nullptr;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0)
        ppiX = dc->GetPPI().x > 0 ? dc->GetPPI().x : 72;
    // The paper rectangle is given from the printable area's origin.
    const wxRect paper = GetPaperRectPixels();
    m_dc = MakePrinterDC(*dc, ppiX, paper.GetSize(), wxPoint(-paper.x, -paper.y));
    return m_dc.get();
}

void CScriptPrintout::OnPreparePrinting() {}

void CScriptPrintout::OnBeginPrinting()
{
    if (CCairoDC* dc = PageDC()) {
        m_doc.GetPrint().OnBeginPrinting(dc, m_info);
        m_begun = true;
    }
}

void CScriptPrintout::OnEndPrinting()
{
    if (m_begun)
        m_doc.GetPrint().OnEndPrinting(m_dc.get(), m_info);
    m_begun = false;
    m_dc.reset();
}

void CScriptPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    const int count = int(m_info.GetToPage()) - int(m_info.GetFromPage()) + 1;
    *minPage = *fromPage = count > 0 ? 1 : 0;
    *maxPage = *toPage = std::max(count, 0);
}

bool CScriptPrintout::HasPage(int page)
{
    return page >= 1 && UINT(page) - 1 + m_info.GetFromPage() <= m_info.GetToPage();
}

bool CScriptPrintout::OnPrintPage(int page)
{
    CCairoDC* dc = PageDC();
    if (!dc || !m_begun)
        return false;
    m_info.m_nCurPage = m_info.GetFromPage() + UINT(page - 1);
    TPrint& print = m_doc.GetPrint();
    print.OnPrepareDC(dc, &m_info);
    print.OnPrint(dc, m_info);
    m_dc.reset();
    return m_info.m_bContinuePrinting != FALSE;
}

namespace {

ScriptPrintRunner& Runner()
{
    static ScriptPrintRunner runner;
    return runner;
}

} // namespace

ScriptPrintRunner SetScriptPrintRunner(ScriptPrintRunner runner)
{
    ScriptPrintRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

bool PrintScript(wxWindow* parent, CTaviDoc& doc, bool prompt, wxPrintData* data)
{
    CScriptPrintJob job(doc);
    CWinAppEx* app = GetWinAppEx();
    // Pages printed from the preview may become a locked draft: the question cannot be
    // escaped.
    job.lockQuestion = [parent, app] {
        if (!app)
            return false;
        CLockQueryDlg dlg(parent, *app);
        dlg.ShowModal();
        return dlg.GetChoice() == CLockQueryModel::LOCK;
    };
    CPrintInfo info;
    info.m_bDirect = TRUE; // the toolkit's dialog chooses the printer
    TPrint& print = doc.GetPrint();
    const bool fromPreview = app && app->m_printFromPreview;
    // A print from the preview prints the pages previewed, in the mode they were shown in.
    if (!fromPreview) {
        print.m_printOrigin = 0;
        print.SetPrintMode(print.GetDefaultPrintMode(doc.IsWhiteDraftShown()));
    }
    // A draft that prints scene numbers needs them sound first.
    if (!doc.MayPrintWithNumbers(print.GetPrintMode()))
        return false;
    if (!print.OnPreparePrinting(info))
        return false;
    // The spooled document is named after the script and the job.
    wxString title = ToWx(doc.GetTitle());
    if (CWinAppEx* app = GetWinAppEx(); app && !app->GetPrintJobName().IsEmpty())
        title += " (" + ToWx(app->GetPrintJobName()) + ")";
    if (fromPreview) {
        info.SetFromPage(UINT(std::max(app->m_previewFirstPage, 0)));
        info.SetToPage(UINT(std::max(app->m_previewLastPage, app->m_previewFirstPage)));
    }
    CScriptPrintout printout(doc, info, title);
    if (Runner()) {
        const bool printed = Runner()(printout);
        if (!printed) {
            print.ReleaseJobPages();
            print.RestoreScreenLayout();
        }
        return printed;
    }
    wxPrintDialogData dialogData;
    if (data)
        dialogData.SetPrintData(*data);
    wxPrinter printer(&dialogData);
    const bool printed = printer.Print(parent, &printout, prompt);
    if (!printed) {
        // Cancelled before the job began: its pages go as after a print.
        print.ReleaseJobPages();
        print.RestoreScreenLayout();
    }
    return printed;
}

void BindPrintCommands(CCmdTarget& target, wxWindow* parent, CTaviDoc& doc)
{
    target.OnCommand(ID_FILE_PRINT, [parent, &doc] { PrintScript(parent, doc, true); });
    target.OnUpdate(ID_FILE_PRINT, [&doc](CCmdUI& ui) { ui.Enable(doc.GetFirstParagraph() != nullptr); });
}
