/*
 * Keeps a text as plain and bold runs beside the control that shows it. ShowRuns stores the runs
 * together with the text they produced, and GetRuns compares that text with the control's to see
 * whether the runs still hold. Saving, appending and printing all start from GetRuns, so bold is
 * lost once the user has changed the text. Print passes the runs to a printout that measures its
 * page starts before it draws.
 */
#include "format/ui/CRichEditCtrlEx.h"

#include "app/FileDialogs.h"
#include "app/ui/CMyPrintout.h"
#include "common/CWinAppEx.h"
#include "format/CRichTextPrinter.h"
#include "format/ui/CMyPrintDialog.h"
#include "format/ui/CPrintStatusDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/ui/WxStrings.h"

#include <wx/app.h>

#include <fstream>
#include <iterator>

namespace {

// 16 << 20 is 16,777,216 bytes; a file of exactly that size still loads.
constexpr size_t kMaxFileSize = 16 << 20;

// The pages of the text, laid out on the job's own device when it begins.
class CRichTextPrintout : public CMyPrintout {
public:
    CRichTextPrintout(const CRichTextPrinter& text, const wxString& title, CPrintStatusDlg* status)
        : CMyPrintout(title), m_text(text), m_status(status)
    {
        // One page stands in until OnPreparePrinting has counted them.
        SetPages(1, 1);
    }
    // The pages are counted before the toolkit asks for them (the device context is there).
    void OnPreparePrinting() override
    {
        // Where each page starts, measured on the printer itself.
        m_starts.assign(1, 0);
        if (CCairoDC* dc = PageDC()) {
            const DEVICE_CAPS caps = Caps();
            // FormatRange with false only measures and returns where the next page begins. If a
            // text of 5000 characters breaks at 2100 and 4300, m_starts becomes 0, 2100, 4300,
            // which is three pages.
            for (int at = 0; at < m_text.GetTextLength();) {
                const int next = m_text.FormatRange(dc, caps, at, false);
                // A page that takes nothing would never end the text.
                if (next <= at)
                    break;
                at = next;
                // Reaching the end of the text starts no page, otherwise each job would finish
                // with an empty one.
                if (at < m_text.GetTextLength())
                    m_starts.push_back(at);
            }
        }
        m_dc.reset();
        SetPages(1, UINT(m_starts.size()));
    }
    bool DrawJobPage(CCairoDC& dc, UINT page) override
    {
        if (m_status) {
            m_status->SetPageText(CString::Formatted("Page %u", page));
            // Lets the status window handle a click on Cancel while input to the other windows is
            // blocked. The abort flag is tested after this, so such a click already stops this
            // page.
            wxTheApp->SafeYield(m_status, false);
        }
        if (CPrintStatusDlg::UserAborted() || page < 1 || page > m_starts.size())
            return false;
        const DEVICE_CAPS caps = Caps();
        CRichTextPrinter::DrawFooter(&dc, caps, int(page));
        // Pages count from 1 and m_starts from 0, so page 3 begins at m_starts[2].
        m_text.FormatRange(&dc, caps, m_starts[page - 1], true);
        return true;
    }

private:
    DEVICE_CAPS Caps() const
    {
        const wxRect paper = const_cast<CRichTextPrintout*>(this)->GetPaperRectPixels();
        DEVICE_CAPS caps;
        caps.technology = DT_RASPRINTER;
        caps.logPixelsX = caps.logPixelsY = m_pagePpi;
        caps.physicalWidth = paper.width;
        caps.physicalHeight = paper.height;
        // The paper rectangle is measured from the corner of the printable area, so its origin is
        // zero or negative: an x of -75 becomes an offset of 75.
        caps.physicalOffsetX = -paper.x;
        caps.physicalOffsetY = -paper.y;
        int w = 0, h = 0;
        const_cast<CRichTextPrintout*>(this)->GetPageSizePixels(&w, &h);
        // Without a usable page size the whole paper counts as printable.
        caps.horzRes = w > 0 ? w : paper.width;
        caps.vertRes = h > 0 ? h : paper.height;
        return caps;
    }
    // Held by reference: the text in Print has to outlive the printout.
    const CRichTextPrinter& m_text;
    CPrintStatusDlg* m_status;
    std::vector<int> m_starts;
};

} // namespace

CRichEditCtrlEx::CRichEditCtrlEx(wxWindow* parent, wxWindowID id, long style)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 style | wxTE_MULTILINE | wxTE_RICH2 | wxTE_WORDWRAP)
{
}

void CRichEditCtrlEx::ShowRuns(const std::vector<LICENSE_RUN>& runs)
{
    Freeze();
    Clear();
    wxFont plain = GetFont();
    wxFont bold = plain.Bold();
    for (const LICENSE_RUN& run : runs) {
        SetDefaultStyle(wxTextAttr(GetForegroundColour(), wxNullColour, run.bold ? bold : plain));
        AppendText(ToWx(CString(run.text.c_str())));
    }
    // Back to plain, so text typed after a bold last run does not become bold.
    SetDefaultStyle(wxTextAttr(GetForegroundColour(), wxNullColour, plain));
    Thaw();
    m_runs = runs;
    // Read back from the control, not joined from the runs, because GetRuns compares it with what
    // the control returns.
    m_shown = GetValue();
    SetInsertionPoint(0);
}

bool CRichEditCtrlEx::LoadFile(const CString& path)
{
    std::ifstream in(OsPath(path), std::ios::binary);
    if (!in)
        return false;
    std::string bytes;
    char buffer[65536];
    // The last, short block makes read fail, but gcount still reports its bytes: a file of 70000
    // bytes arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, size_t(in.gcount()));
        if (bytes.size() > kMaxFileSize)
            return false;
    }
    CString ending = path.Right(4);
    ending.MakeLower();
    std::vector<LICENSE_RUN> runs;
    // The ending is compared in lower case. A file with another ending is parsed by LicenseRuns.
    if (ending == ".txt") {
        LICENSE_RUN run;
        // Dropping '\r' leaves '\n' as the line end; SaveFile writes the pair again.
        for (char c : bytes)
            if (c != '\r')
                run.text += c;
        runs.push_back(run);
    } else {
        runs = LicenseRuns(bytes);
    }
    ShowRuns(runs);
    return true;
}

std::vector<LICENSE_RUN> CRichEditCtrlEx::GetRuns() const
{
    if (GetValue() == m_shown)
        return m_runs;
    // Edited since: the text as it stands, plain.
    return {LICENSE_RUN{std::string(FromWx(GetValue()).GetString()), false}};
}

void CRichEditCtrlEx::AppendRun(const CString& text, bool bold)
{
    // If the user has edited the text, GetRuns returns it as one plain run, so earlier bold is
    // gone before the new run is added.
    std::vector<LICENSE_RUN> runs = GetRuns();
    runs.push_back({std::string(text.GetString()), bold});
    ShowRuns(runs);
}

bool CRichEditCtrlEx::SaveFile(const CString& path, bool rtf)
{
    std::string bytes;
    if (rtf) {
        bytes = RtfOfRuns(GetRuns());
    } else {
        for (const LICENSE_RUN& run : GetRuns())
            for (char c : run.text)
                bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    std::ofstream out(OsPath(path), std::ios::binary | std::ios::trunc);
    if (out)
        out.write(bytes.data(), std::streamsize(bytes.size()));
    // A stream that did not open stays failed, so one test covers both the open and the write.
    if (!out) {
        AfxMessageBox("Unable to create file: " + path, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CRichEditCtrlEx::SaveAs(const CString& defaultName)
{
    // The offered kinds go in and the chosen kind comes back in the same variable.
    DWORD kinds = FK_TXT | FK_RTF;
    const CString path = PromptExportFileName(false, "Save Edit Contents", defaultName, kinds, 2);
    if (!path.IsEmpty())
        SaveFile(path, kinds != FK_TXT);
}

bool CRichEditCtrlEx::Print(const CString& documentName)
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return false;
    PRINTER_SETUP setup;
    if (!GetPrinterSystem().GetDefaultPrinter(setup)) {
        PRINT_DIALOG_DATA data;
        data.setupOnly = true;
        CMyPrintDialog dlg(this, *app, data);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        setup = data.printer;
    }
    const CRichTextPrinter text(GetRuns());
    auto* status = new CPrintStatusDlg(wxGetTopLevelParent(this), *app, "TAVISTREL2", documentName,
                                       setup.printer.IsEmpty() ? CString("Virtual Printer") : setup.printer);
    status->Show();
    bool printed = false;
    {
        // The inner block ends the printout before the status window it points to is destroyed.
        CRichTextPrintout printout(text, ToWx(documentName), status);
        printed = RunPrintJob(this, printout, setup) && printout.IsComplete();
    }
    status->Destroy();
    // A job that was stopped, or went wrong, did not print.
    return printed && !CPrintStatusDlg::UserAborted();
}
