/*
 * Runs the print and printer setup dialogs on the caller's PRINT_DIALOG_DATA, which is changed in
 * place while the dialog is open. Both constructors go through Build, which lists the printers and
 * makes the form. A new printer or changed properties lead through PaperChanged to
 * OnPrinterChanged, which updates the page-range controls. Accepting the form limits the page
 * range and then asks for an output file if one is needed. ShowPrintDialogForKind connects all
 * this to the setup the application passes for a print kind.
 */
#include "format/ui/CMyPrintDialog.h"

#include "app/FileDialogs.h"
#include "common/CWinAppEx.h"
#include "format/PrintDialogs.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The printer as the list names it: the virtual printer has no name of its own.
CString PrinterLabel(const CString& name) { return name.IsEmpty() ? CString("Virtual Printer") : name; }

} // namespace

// Returns a reference to one shared hook, so a caller can install a dialog by assignment. While it
// is empty, the Properties button does nothing.
std::function<bool(wxWindow* parent, PRINTER_SETUP& setup)>& CMyPrintDialog::PropertiesDialog()
{
    static std::function<bool(wxWindow*, PRINTER_SETUP&)> dialog;
    return dialog;
}

CMyPrintDialog::CMyPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data)
    : CMyDialog(parent, 1538, data.setupOnly ? "Print Setup" : "Print", app), m_data(data)
{
    // Pages are offered only when the job has more than one.
    std::vector<FORM_ROW> range;
    // In setup-only mode the range rows stay empty, so the lookups of their controls further down
    // find nothing; hence the null tests.
    if (!data.setupOnly)
        range = {
            {.id = IDC_ALL, .kind = FK_RADIO, .bind = FormBind(m_data.range), .group = "Print range",
             .choices = {"&All", "&Selection", "Pa&ges"}},
            {.id = IDC_FROM, .kind = FK_EDIT, .label = "&from:", .bind = FormBind(m_data.fromPage), .group = "Print range",
             .width = 50},
            {.id = IDC_TO, .kind = FK_EDIT, .label = "&to:", .bind = FormBind(m_data.toPage), .group = "Print range",
             .flags = FF_SAME_ROW, .width = 50},
        };
    Build(std::move(range), data.setupOnly ? "OK" : "OK");
    // The print dialog never prints a selection.
    if (wxWindow* selection = FindWindow(IDC_SELECTION))
        selection->Hide();
    PRINT_RANGE_STATE state;
    // Zero size changes stand for "same paper": this call just works out whether the page controls
    // start enabled, from the job's page numbers and whether it has a single page.
    MyPrintPrinterChanged(0, 0, data.noPageNumbers, data.minPage == data.maxPage, data.noSelection, state);
    for (int id : {IDC_PAGES, IDC_FROM, IDC_TO})
        if (wxWindow* w = FindWindow(id))
            w->Enable(state.pagesEnabled);
    Fit();
    OnInitDialog();
}

// Takes the range rows from its caller. Unlike the first constructor, it neither sets the state of
// the page controls nor calls OnInitDialog.
CMyPrintDialog::CMyPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data, int dialogId,
                               std::vector<FORM_ROW> rangeRows, const char* okLabel)
    : CMyDialog(parent, dialogId, "Print", app), m_data(data)
{
    Build(std::move(rangeRows), okLabel);
}

void CMyPrintDialog::Build(std::vector<FORM_ROW> rangeRows, const char* okLabel)
{
    m_printers = GetPrinterSystem().GetPrinterNames();
    // The stored printer may no longer be installed. It is then put in front, so printers A and B
    // with a stored C give C, A, B, and the selection below always finds its entry.
    if (std::find(m_printers.begin(), m_printers.end(), m_data.printer.printer) == m_printers.end())
        m_printers.insert(m_printers.begin(), m_data.printer.printer);
    std::vector<CString> labels;
    for (const CString& name : m_printers)
        labels.push_back(PrinterLabel(name));
    std::vector<FORM_ROW> rows = {
        {.id = IDC_PRINTER, .kind = FK_CHOICE, .label = "&Name:", .group = "Printer", .choices = labels, .width = 240},
        {.id = IDC_PROPERTIES, .kind = FK_BUTTON, .label = "&Properties", .group = "Printer", .flags = FF_SAME_ROW,
         .action = [this] {
             auto& dialog = PropertiesDialog();
             if (dialog && dialog(this, m_data.printer))
                 PaperChanged();
         }},
    };
    if (!m_data.setupOnly) {
        rows.push_back({.kind = FK_STATIC, .label = "Type:", .group = "Print Job"});
        rows.push_back({.id = IDC_TYPE, .kind = FK_STATIC, .label = m_data.jobType, .group = "Print Job", .flags = FF_SAME_ROW});
        rows.push_back({.kind = FK_STATIC, .label = "Document:", .group = "Print Job"});
        rows.push_back(
            {.id = IDC_DOCUMENT, .kind = FK_STATIC, .label = m_data.document, .group = "Print Job", .flags = FF_SAME_ROW});
        for (FORM_ROW& row : rangeRows)
            rows.push_back(std::move(row));
        rows.push_back({.id = IDC_COPIES, .kind = FK_SPIN, .label = "Number of &copies:", .bind = FormBind(m_data.printer.copies),
                        .range = {1, 999}, .group = "Copies"});
        rows.push_back(
            {.id = IDC_COLLATE, .kind = FK_CHECK, .label = "C&ollate", .bind = FormBind(m_data.printer.collate), .group = "Copies"});
        rows.push_back({.id = IDC_PRINT_TO_FILE, .kind = FK_CHECK, .label = "Print to fi&le", .bind = FormBind(m_data.printToFile)});
    }
    std::vector<DLG_BUTTON> buttons = {{wxID_OK, okLabel}, {wxID_CANCEL}};
    // Inserting at position 1 puts Preview between the OK button and Cancel. It borrows
    // wxID_APPLY, and its click is bound to OnPreview below.
    if (!m_data.setupOnly && !m_data.noPreview)
        buttons.insert(buttons.begin() + 1, {wxID_APPLY, "Preview"});
    BuildForm(std::move(rows), buttons);
    if (auto* preview = dynamic_cast<wxButton*>(FindWindow(wxID_APPLY)))
        preview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreview(); });
    // The printer row has no binding, so its selection is set and read by hand. This relies on
    // m_printers and the labels having the same order.
    auto* printers = m_form.Find<wxChoice>(IDC_PRINTER);
    const auto at = std::find(m_printers.begin(), m_printers.end(), m_data.printer.printer);
    printers->SetSelection(int(at - m_printers.begin()));
    printers->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        if (e.GetSelection() >= 0 && e.GetSelection() < int(m_printers.size()))
            SelectPrinter(m_printers[size_t(e.GetSelection())]);
    });
    // Keeps the page extent at opening as the base that PaperChanged measures against.
    PageExtent(PrinterCaps(m_data.printer), m_extentWidth, m_extentHeight);
}

// Takes the new printer's own setup but carries over the copies, collation and orientation already
// chosen. followsDefault is cleared because a printer has now been named. If the printer cannot be
// fetched, m_data stays as it was.
void CMyPrintDialog::SelectPrinter(const CString& name)
{
    PRINTER_SETUP setup;
    if (!GetPrinterSystem().GetPrinter(name, setup))
        return;
    setup.copies = m_data.printer.copies;
    setup.collate = m_data.printer.collate;
    setup.orientation = m_data.printer.orientation;
    setup.followsDefault = 0;
    m_data.printer = setup;
    // Brings the list in line when the call did not come from it. SetSelection sends no choice
    // event, so this does not call back into SelectPrinter.
    if (auto* printers = m_form.Find<wxChoice>(IDC_PRINTER)) {
        const auto at = std::find(m_printers.begin(), m_printers.end(), name);
        if (at != m_printers.end())
            printers->SetSelection(int(at - m_printers.begin()));
    }
    PaperChanged();
}

// The difference is taken from the extent at opening, not from the previous paper: an opening
// width of 5000 and a present one of 4900 give -100, and going back to the first paper gives 0.
void CMyPrintDialog::PaperChanged()
{
    int width = 0, height = 0;
    PageExtent(PrinterCaps(m_data.printer), width, height);
    OnPrinterChanged(width - m_extentWidth, height - m_extentHeight);
}

void CMyPrintDialog::OnPrinterChanged(int dw, int dh)
{
    PRINT_RANGE_STATE state;
    // A form without these radio buttons, such as printer setup, has no range to update.
    auto* all = dynamic_cast<wxRadioButton*>(FindWindow(IDC_ALL));
    auto* pages = dynamic_cast<wxRadioButton*>(FindWindow(IDC_PAGES));
    if (!all || !pages)
        return;
    state.all = all->GetValue();
    state.pagesChecked = pages->GetValue();
    MyPrintPrinterChanged(dw, dh, m_data.noPageNumbers, m_data.minPage == m_data.maxPage, m_data.noSelection, state);
    // Checking All clears Pages with it, as they share a radio group; if state.all is false, the
    // user's choice is left alone.
    if (state.all)
        all->SetValue(true);
    for (int id : {IDC_PAGES, IDC_FROM, IDC_TO})
        if (wxWindow* w = FindWindow(id))
            w->Enable(state.pagesEnabled);
}

void CMyPrintDialog::OnPreview()
{
    // The flag must be set before the transfer, because AskOutputFile reads it to skip the file
    // prompt for a preview. It is taken back on failure so that a later OK prints. On success the
    // dialog ends with wxID_OK, and the flag alone tells preview from print.
    m_data.preview = true;
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
    else
        m_data.preview = false;
}

bool CMyPrintDialog::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Pages outside the job's range are not there to print.
    m_data.fromPage = std::clamp(m_data.fromPage, m_data.minPage, m_data.maxPage);
    // The upper end is limited after the lower one and against it, so the range cannot run
    // backwards: in a job of pages 1 to 10, "12 to 3" becomes 10 to 10. std::clamp needs minPage
    // to be no greater than maxPage.
    m_data.toPage = std::clamp(m_data.toPage, m_data.fromPage, m_data.maxPage);
    return AskOutputFile();
}

// Clears the output file first, so a name from an earlier print is not used again. A name is asked
// for when the user ticked "Print to file" or the printer itself writes files; leaving the prompt
// without one makes the whole transfer fail.
bool CMyPrintDialog::AskOutputFile()
{
    m_data.printer.outputFile.Empty();
    if (m_data.setupOnly || m_data.preview ||
        !(m_data.printToFile || GetPrinterSystem().WritesFile(m_data.printer.printer)))
        return true;
    DWORD kinds = FK_PDF;
    CString name = m_data.document;
    // Drops the last extension for the suggested name: "draft.one.txt" becomes "draft.one". A dot
    // in first position does not count, so the name cannot become empty this way.
    if (name.ReverseFind('.') > 0)
        name = name.Left(name.ReverseFind('.'));
    m_data.printer.outputFile = PromptExportFileName(false, "Print to File", name, kinds, 2);
    return !m_data.printer.outputFile.IsEmpty();
}

// The application supplies the setup and receives it back through the callback, with the wx result
// translated to IDOK or IDCANCEL. The printer is copied back on cancel too, so the return code is
// what tells the cases apart; preview is reported only with OK.
int ShowPrintDialogForKind(wxWindow* parent, CWinAppEx& app, int printKind, PRINT_DIALOG_DATA& data)
{
    return app.ShowPrintSetupDialog(printKind, [&](PRINTER_SETUP& setup, bool& preview) {
        data.printer = setup;
        CMyPrintDialog dlg(parent, app, data);
        const int result = dlg.ShowModal();
        setup = data.printer;
        preview = result == wxID_OK && data.preview;
        return result == wxID_OK ? IDOK : IDCANCEL;
    });
}
