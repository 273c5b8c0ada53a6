/*
 * Maps a page of PageSize by PageSize logical units onto a window or a printer and keeps the fonts
 * that suit each. PrepareDrawing sets the mapping, makes and measures missing fonts and points
 * m_fonts at them; DrawPage builds a print set, calls OnDraw and discards the set. Mapping must
 * come before fonts, because their heights are computed from the device context's extents. Both
 * sets share the measures X1 to H3, so the set measured last determines them.
 */
#include "reports/CSinglePageView.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "reports/export/PreviewExport.h"

#include <algorithm>

// Keeps viewClass as a bare pointer and builds the settings keys from it, so the string must
// outlive the view.
CSinglePageView::CSinglePageView(CTaviDoc* doc, const char* viewClass) : m_doc(doc), m_viewClass(viewClass) {}

CSinglePageView::~CSinglePageView() = default;

CString CSinglePageView::Key(const char* word) const { return CString(word) + m_viewClass; }

void CSinglePageView::LoadFontSettings()
{
    CWinAppEx* app = GetWinAppEx();
    m_pointSize = app ? app->GetSettingInt(Key("PagePoint"), GetDefaultPointSize()) : GetDefaultPointSize();
    if (m_pointSize < 1 || m_pointSize > 200)
        m_pointSize = GetDefaultPointSize();
    m_face = app ? app->GetSettingString(Key("PageFace"), "Arial") : CString("Arial");
    if (m_face.IsEmpty())
        m_face = "Arial";
}

void CSinglePageView::SaveFontSettings()
{
    if (CWinAppEx* app = GetWinAppEx()) {
        app->WriteSettingInt(Key("PagePoint"), m_pointSize);
        app->WriteSettingString(Key("PageFace"), m_face);
    }
}

// Changes only the fields: screen fonts already made stay until they are deleted. DrawPage reads
// the settings again, so a choice that was not saved is not printed.
void CSinglePageView::SetFont(const char* face, int size)
{
    if (!face && size == -1) {
        LoadFontSettings();
        return;
    }
    if (size != -1)
        m_pointSize = size;
    if (face)
        m_face = face;
}

void CSinglePageView::LoadMargins()
{
    if (CWinAppEx* app = GetWinAppEx()) {
        m_top = app->GetSettingDouble(Key("ptop"), 0.5);
        m_bottom = app->GetSettingDouble(Key("pbottom"), 0.5);
        m_left = app->GetSettingDouble(Key("pleft"), 0.5);
        m_right = app->GetSettingDouble(Key("pright"), 0.5);
    }
    // Margins that leave too little paper (or are negative) fall back to an inch.
    if (m_left + m_right > 4 || m_left < 0 || m_right < 0)
        m_left = m_right = 1;
    // The pairs are judged apart: 2.5 at the top and 2 at the bottom make 4.5, so both become 1,
    // whatever left and right are.
    if (m_top + m_bottom > 4 || m_top < 0 || m_bottom < 0)
        m_top = m_bottom = 1;
}

void CSinglePageView::SaveMargins()
{
    if (CWinAppEx* app = GetWinAppEx()) {
        app->WriteSettingDouble(Key("ptop"), m_top);
        app->WriteSettingDouble(Key("pbottom"), m_bottom);
        app->WriteSettingDouble(Key("pleft"), m_left);
        app->WriteSettingDouble(Key("pright"), m_right);
    }
}

// An unchanged size keeps the fonts. A new one drops them, because their logical height depends on
// the height of the viewport.
void CSinglePageView::SetClientSize(CSize size)
{
    size.cx = std::max(size.cx, 1);
    size.cy = std::max(size.cy, 1);
    if (size == m_client)
        return;
    m_client = size;
    DeleteFonts();
}

void CSinglePageView::SetUpPageMapping(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(PageSize, PageSize);
    if (!dc.IsPrinting()) {
        dc.SetViewportExt(m_client.cx, std::max(1, m_client.cy - m_pageTop));
        dc.SetViewportOrg(0, m_pageTop);
        return;
    }
    const int px = dc.GetDeviceCaps(LOGPIXELSX), py = dc.GetDeviceCaps(LOGPIXELSY);
    CRect unprintable;
    GetPrinterMargins(&dc, unprintable, FALSE);
    // Inches become device pixels, raised to the printer's own limit: 0.1 inch at 600 dpi is 60,
    // so an unprintable edge of 100 wins.
    const int left = std::max(int(m_left * px), int(unprintable.left));
    const int right = std::max(int(m_right * px), int(unprintable.right));
    const int top = std::max(int(m_top * py), int(unprintable.top));
    const int bottom = std::max(int(m_bottom * py), int(unprintable.bottom));
    dc.SetViewportExt(std::max(1, dc.GetDeviceCaps(PHYSICALWIDTH) - right - left),
                      std::max(1, dc.GetDeviceCaps(PHYSICALHEIGHT) - bottom - top));
    // A printer context has its origin at the corner of the printable area, not of the paper. A
    // margin of 300 with a physical offset of 100 therefore puts the origin at 200.
    dc.SetViewportOrg(left - dc.GetDeviceCaps(PHYSICALOFFSETX), top - dc.GetDeviceCaps(PHYSICALOFFSETY));
}

void CSinglePageView::MakeFonts(std::unique_ptr<CFont>* set, int size, const char* face, CDC& dc)
{
    const CSize window = dc.GetWindowExt(), viewport = dc.GetViewportExt();
    const int extra[3] = {0, 3, 7};
    for (int i = 0; i < 3; i++) {
        LOGFONT lf;
        // Points become pixels and then logical units: size 10 at 96 dpi with a viewport 1000 high
        // gives 10 * 10000 * 96 / 72000, about 133, or some 13 pixels. The minus sign asks for
        // character height instead of cell height; 0 would mean a default height, hence the -1
        // below.
        lf.lfHeight = -MulDiv((size + extra[i]) * window.cy, dc.GetDeviceCaps(LOGPIXELSY),
                              std::max(1, int(viewport.cy) * 72));
        if (lf.lfHeight == 0)
            lf.lfHeight = -1;
        lf.lfWeight = i == 2 ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.SetFaceName(face && *face ? face : "Arial");
        set[i] = std::make_unique<CFont>();
        set[i]->CreateFontIndirect(lf);
    }
}

void CSinglePageView::CreateFonts(int size, const char* face, CDC& dc) { MakeFonts(m_screenFonts, size, face, dc); }

void CSinglePageView::CreatePrintFonts(int size, const char* face, CDC& dc) { MakeFonts(m_printFonts, size, face, dc); }

void CSinglePageView::DeleteFonts()
{
    for (auto& f : m_screenFonts)
        f.reset();
}

void CSinglePageView::DeletePrintFonts()
{
    for (auto& f : m_printFonts)
        f.reset();
}

// The former font is selected back before OnFontsMeasured runs, and each measure is at least 1.
void CSinglePageView::Measure(std::unique_ptr<CFont>* set, CDC& dc)
{
    int* measures[3][2] = {{&X1, &H1}, {&X2, &H2}, {&X3, &H3}};
    CFont* old = dc.GetCurrentFont();
    for (int i = 0; i < 3; i++) {
        if (!set[i])
            continue;
        dc.SelectObject(set[i].get());
        const CSize s = dc.GetTextExtent("X", 1);
        *measures[i][0] = std::max(1, s.cx);
        *measures[i][1] = std::max(1, s.cy);
    }
    if (old)
        dc.SelectObject(old);
    OnFontsMeasured();
}

void CSinglePageView::MeasurePrimaryFont(CDC& dc) { Measure(m_screenFonts, dc); }

void CSinglePageView::MeasureSecondaryFont(CDC& dc) { Measure(m_printFonts, dc); }

void CSinglePageView::PrepareDrawing(CDC& dc)
{
    SetUpPageMapping(dc);
    if (dc.IsPrinting()) {
        if (!m_printFonts[0]) {
            CreatePrintFonts(m_pointSize, m_face, dc);
            MeasureSecondaryFont(dc);
        }
        for (int i = 0; i < 3; i++)
            m_fonts[i] = m_printFonts[i].get();
    } else {
        if (!m_screenFonts[0]) {
            // An empty face means that the settings have not been read yet.
            if (m_face.IsEmpty())
                LoadFontSettings();
            CreateFonts(m_pointSize, m_face, dc);
            MeasurePrimaryFont(dc);
        }
        for (int i = 0; i < 3; i++)
            m_fonts[i] = m_screenFonts[i].get();
    }
}

void CSinglePageView::DrawPage(CDC* dc, CPrintInfo& info)
{
    m_printing = true;
    LoadMargins();
    LoadFontSettings();
    OnBeginPrinting();
    // Must precede SetUpPageMapping, which picks the paper or the window by IsPrinting.
    dc->SetPrinting(TRUE);
    SetUpPageMapping(*dc);
    DeletePrintFonts();
    CreatePrintFonts(m_pointSize, m_face, *dc);
    MeasureSecondaryFont(*dc);
    OnDraw(*dc);
    OnEndPrinting();
    DeletePrintFonts();
    // These pointers own nothing and may refer to the print set just deleted. The screen set goes
    // as well because PrepareDrawing measures only when it makes fonts; otherwise X1 to H3 would
    // keep the printer's values.
    for (auto& f : m_fonts)
        f = nullptr;
    // The screen measures come back with the next paint.
    DeleteFonts();
    m_printing = false;
}

void CSinglePageView::SetUpPreview(CPreviewPages& pages)
{
    pages.SetPrinter(pages.GetPrinter(), 2);
    pages.SetPageRange(1, 1);
    pages.SetCurrentPage(1);
}

bool CSinglePageView::ExportPdf(const CString& path)
{
    CPreviewPages pages;
    SetUpPreview(pages);
    return ExportPreviewPdf(pages, *this, GetPrintJobName(), path, "Page", false, false);
}

// Inverts the screen mapping: in a client area of 800 x 650 with m_pageTop 50, the point (400,
// 350) becomes (5000, 5000). A point above the page gives a negative y.
CPoint CSinglePageView::ScreenToPage(CPoint point) const
{
    return CPoint(MulDiv(point.x, PageSize, std::max(1, m_client.cx)),
                  MulDiv(point.y - m_pageTop, PageSize, std::max(1, m_client.cy - m_pageTop)));
}

void CSinglePageView::AddCommand(UINT id, std::function<void()> run, std::function<void(PAGE_CMD_UI&)> update)
{
    m_commands.Add(id, std::move(run), std::move(update));
}

void CSinglePageView::RunCommand(UINT id) { m_commands.Run(id); }

void CSinglePageView::UpdateCommand(UINT id, PAGE_CMD_UI& ui) const { m_commands.Update(id, ui); }

void CSinglePageView::Invalidate() const
{
    if (m_window)
        m_window->InvalidatePage();
}

void CSinglePageView::ErrorSound() const { PlayWaveSound(SOUND_ERROR); }
