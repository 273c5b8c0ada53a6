/*
 * Connects the bar of the report preview to its model, which holds the chosen report, builds it
 * and draws it. A change on the bar goes to the model first, then the controls that depend on it
 * are filled from the model, and PagesChanged comes last so that the preview takes up the finished
 * pages. The dialogs behind the custom buttons come from one shared table of functions, looked up
 * at each use.
 */
#include "reports/ui/CReportPreviewView.h"

#include "app/CTaviApp.h"
#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviWxApp.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// One table serves every preview. It is made on the first call, so a window can register its
// dialog before any preview exists; the reference lets callers fill it in place.
REPORT_PREVIEW_DIALOGS& ReportPreviewDialogs()
{
    static REPORT_PREVIEW_DIALOGS dialogs;
    return dialogs;
}

// The model works on the base class's m_pages, which exists by then because bases are constructed
// before members.
CReportPreviewView::CReportPreviewView(wxWindow* host, CTaviDoc* doc)
    : CMyPreview(host, doc, BAR_REPORT), m_model(*doc, m_pages)
{
    if (auto* kind = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_KIND)))
        kind->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnKindChanged(); });
    if (auto* subtype = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_SUBTYPE)))
        subtype->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSubtypeChanged(); });
    for (UINT id : {ID_PREVIEW_FONT, ID_PREVIEW_SIZE})
        if (auto* combo = dynamic_cast<wxComboBox*>(GetBarControl(id))) {
            const bool size = id == ID_PREVIEW_SIZE;
            combo->Bind(wxEVT_COMBOBOX, [this, size](wxCommandEvent&) { OnFontChanged(size); });
            combo->Bind(wxEVT_TEXT_ENTER, [this, size](wxCommandEvent&) { OnFontChanged(size); });
            // Typed text also counts when the user leaves the box without Enter. This fires on
            // each leaving, so OnFontChanged has to ignore an unchanged value.
            combo->Bind(wxEVT_KILL_FOCUS, [this, size](wxFocusEvent& e) {
                OnFontChanged(size);
                // Lets the combo box do its own focus handling, which wxWidgets requires for focus
                // events.
                e.Skip();
            });
        }
    // Custom buttons: the first and second of the kind.
    OnCommand(ID_PREVIEW_CUSTOM1, [this] {
        REPORT_PREVIEW_DIALOGS& d = ReportPreviewDialogs();
        const int kind = m_model.GetKind(), subtype = m_model.GetSubtype();
        // For sheets, subtype 2 asks for the call date and any other subtype for the page style;
        // the remaining kinds fall to the manual days.
        const auto& dialog = kind == RK_SHEETS ? (subtype == 2 ? d.callDate : d.pageStyle) : d.manualDays;
        if (dialog && dialog(*m_doc))
            Rebuilt();
    });
    OnUpdate(ID_PREVIEW_CUSTOM1, [this](CCmdUI& ui) {
        REPORT_PREVIEW_DIALOGS& d = ReportPreviewDialogs();
        const int kind = m_model.GetKind(), subtype = m_model.GetSubtype();
        // Needed because the choice of dialog below gives manualDays for every kind but sheets;
        // without this test the command would be enabled for reports that have no such button.
        const bool shown = kind == RK_SHEETS || kind == RK_DOOD;
        const auto& dialog = kind == RK_SHEETS ? (subtype == 2 ? d.callDate : d.pageStyle) : d.manualDays;
        ui.Enable(shown && dialog != nullptr);
    });
    OnCommand(ID_PREVIEW_CUSTOM2, [this] {
        if (m_model.GetKind() == RK_SHEETS) {
            if (ReportPreviewDialogs().callTimes && ReportPreviewDialogs().callTimes(*m_doc))
                Rebuilt();
            return;
        }
        // No-Shoot Days: the document's own command.
        if (CMainFrame* frame = CMainFrame::GetMainFrame(); frame && frame->GetRouter().Execute(33145))
            Rebuilt();
    });
    // The handler doesn't look at the subtype, so this is what keeps the call times to subtype 2
    // of the sheets. For RK_DOOD the state is that of the frame's own command, and without a frame
    // it is disabled.
    OnUpdate(ID_PREVIEW_CUSTOM2, [this](CCmdUI& ui) {
        const int kind = m_model.GetKind(), subtype = m_model.GetSubtype();
        if (kind == RK_SHEETS && subtype == 2)
            ui.Enable(ReportPreviewDialogs().callTimes != nullptr);
        else if (kind == RK_DOOD)
            ui.Enable(CMainFrame::GetMainFrame() && CMainFrame::GetMainFrame()->GetRouter().Update(33145).m_enabled);
        else
            ui.Enable(FALSE);
    });
    OnCommand(ID_PREVIEW_REPORT_STRINGS, [this] {
        if (ReportPreviewDialogs().reportStrings && ReportPreviewDialogs().reportStrings(*m_doc)) {
            m_model.Rebuild(true);
            PagesChanged();
        }
    });
    OnUpdate(ID_PREVIEW_REPORT_STRINGS,
             [](CCmdUI& ui) { ui.Enable(ReportPreviewDialogs().reportStrings != nullptr); });
    OnCommand(ID_PREVIEW_OPTIONS, [this] {
        // The options dialog opens on the page that belongs to the report shown.
        const int page = CReportPreviewModel::OptionsPage(m_model.GetKind(), m_model.GetSubtype());
        if (ReportPreviewDialogs().options && ReportPreviewDialogs().options(*m_doc, page))
            Rebuilt();
    });
    OnUpdate(ID_PREVIEW_OPTIONS, [this](CCmdUI& ui) {
        ui.Enable(CReportPreviewModel::HasOptions(m_model.GetKind()) && ReportPreviewDialogs().options != nullptr);
    });
    // The page setup of the reports: the report's margins, the paper and orientation.
    OnCommand(ID_PREVIEW_SETUP, [this] { OnPageSetup(); });
    TraceStep("CReportPreviewView activated");
}

CReportPreviewView::~CReportPreviewView() = default;

// SetReport comes first because kind and subtype may be -1: the lists, buttons and fonts are then
// filled from what the model settled on, not from the arguments.
void CReportPreviewView::ShowReport(int kind, int subtype, bool quiet)
{
    wxBusyCursor busy;
    m_model.SetReport(kind, subtype, quiet);
    FillKindCombo();
    FillSubtypeCombo();
    SetCustomButtons();
    FillFontCombo(m_model.GetFace(), m_model.GetSize());
    PagesChanged();
}

void CReportPreviewView::OnPageSetup()
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return;
    CReport& report = m_model.GetReport();
    // The dialog works on the report's own margin members, and a cancelled one leaves before
    // anything is saved or rebuilt.
    if (!app->DoPageSetup(1, report.m_topMargin, report.m_bottomMargin, report.m_leftMargin, report.m_rightMargin))
        return;
    report.SaveMargins();
    wxBusyCursor busy;
    m_model.PrinterChanged();
    if (!FillFontCombo(m_model.GetFace(), m_model.GetSize()))
        AfxMessageBox("Warning: The selected printer can't print TrueType fonts.", MB_ICONEXCLAMATION);
    PagesChanged();
}

// Used after a dialog changed the document's data: it sets the same kind and subtype again,
// quietly, so the report is made from the new data. The bar stays as it is, since the choice
// hasn't changed.
void CReportPreviewView::Rebuilt()
{
    m_model.SetReport(m_model.GetKind(), m_model.GetSubtype(), true);
    PagesChanged();
}

void CReportPreviewView::FillKindCombo()
{
    auto* kind = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_KIND));
    if (!kind)
        return;
    kind->Clear();
    for (const CString& name : CReportPreviewModel::KindNames())
        kind->Append(ToWx(name));
    // A row's index is the kind number itself, so KindNames must keep the order of the kinds.
    // SetSelection sends no wxEVT_CHOICE, so filling the list from OnKindChanged doesn't call it
    // again.
    kind->SetSelection(m_model.GetKind());
}

void CReportPreviewView::FillSubtypeCombo()
{
    auto* subtype = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_SUBTYPE));
    if (!subtype)
        return;
    subtype->Clear();
    // If no item has the model's subtype, the first row is selected.
    int selected = 0;
    for (const auto& [text, code] : m_model.SubtypeItems(m_model.GetKind())) {
        // Subtype codes need not match row numbers, so each row carries its code as client data. A
        // code of 2 in row 0 is stored as the pointer value 2 and read back as 2 by
        // OnSubtypeChanged; nothing is allocated, so nothing has to be freed.
        const int at = subtype->Append(ToWx(text), reinterpret_cast<void*>(intptr_t(code)));
        if (code == m_model.GetSubtype())
            selected = at;
    }
    // An empty list has no row 0 to select.
    if (subtype->GetCount())
        subtype->SetSelection(selected);
}

void CReportPreviewView::SetCustomButtons()
{
    CString first, second;
    CReportPreviewModel::CustomButtons(m_model.GetKind(), m_model.GetSubtype(), first, second);
    const std::pair<UINT, CString> buttons[] = {{ID_PREVIEW_CUSTOM1, first}, {ID_PREVIEW_CUSTOM2, second}};
    for (const auto& [id, text] : buttons)
        if (wxControl* button = GetBarControl(id)) {
            button->SetLabel(ToWx(text));
            // An empty caption means that the report has no such button.
            button->Show(!text.IsEmpty());
        }
    if (wxControl* options = GetBarControl(ID_PREVIEW_OPTIONS))
        options->Show(CReportPreviewModel::HasOptions(m_model.GetKind()));
    // Labels and visibility have changed, so the bar must place its controls anew.
    m_bar->Layout();
}

void CReportPreviewView::OnKindChanged()
{
    auto* kind = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_KIND));
    if (!kind || kind->GetSelection() < 0)
        return;
    // The old subtype belongs to the old kind, so it is not carried over.
    ShowReport(kind->GetSelection(), -1);
    SetFocus();
}

// Does the work of ShowReport without refilling the kind and subtype lists, as the kind, and with
// it the list of subtypes, stays the same.
void CReportPreviewView::OnSubtypeChanged()
{
    auto* subtype = dynamic_cast<wxChoice*>(GetBarControl(ID_PREVIEW_SUBTYPE));
    if (!subtype || subtype->GetSelection() < 0)
        return;
    const int code = int(intptr_t(subtype->GetClientData(unsigned(subtype->GetSelection()))));
    wxBusyCursor busy;
    m_model.SetReport(m_model.GetKind(), code, false);
    SetCustomButtons();
    FillFontCombo(m_model.GetFace(), m_model.GetSize());
    PagesChanged();
    SetFocus();
}

// Serves picks, Enter and loss of focus. Unlike the handlers of the other lists it doesn't call
// SetFocus, which would pull the focus back from the control the user is moving to.
void CReportPreviewView::OnFontChanged(bool size)
{
    auto* combo = dynamic_cast<wxComboBox*>(GetBarControl(size ? ID_PREVIEW_SIZE : ID_PREVIEW_FONT));
    if (!combo)
        return;
    const CString text = FromWx(combo->GetValue());
    // The comparison stands first, so an unchanged value never reaches the model. With size 10,
    // the text "10" ends here, while "12" calls SetSize(12) and the report is rebuilt only if the
    // model accepts it.
    const bool taken = size ? (text != CString::Formatted("%d", m_model.GetSize()) && m_model.SetSize(std::atoi(text)))
                            : (text != m_model.GetFace() && m_model.SetFace(text));
    if (!taken)
        return;
    wxBusyCursor busy;
    m_model.Rebuild(true);
    PagesChanged();
}

void CReportPreviewView::Export()
{
    const REPORT_EXPORT_OFFER offer = ReportExportOffer(m_model.GetKind(), m_model.GetSubtype());
    // Holds all kinds on offer when the prompt opens and the chosen one when it returns.
    DWORD chosen = offer.kinds;
    const CString path = PromptExportFileName(false, "Export " + offer.label,
                                              m_doc->GetScriptTitle() + " " + offer.label, chosen,
                                              offer.folderKind);
    if (path.IsEmpty())
        return;
    bool split = false;
    CReport& report = m_model.GetReport();
    // Only the table formats can be split, and the question is put only when the report has
    // several titled tables. Cancel gives up the export before any file is written.
    if ((chosen == FK_HTM || chosen == FK_CSV || chosen == FK_TDF) && report.HasSeveralTitledTables()) {
        const int answer = AfxMessageBox(
            CString::Formatted("Create in multiple files?\r\nIf you select Yes, the report will be split into %d files. "
                               "If you select No, all tables will be combined into a single file.",
                               report.CountTitledTables()),
            MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        split = answer == IDYES;
    }
    wxBusyCursor busy;
    if (!m_model.Export(path, chosen, split)) {
        // A split export writes several files, so its message can't name a single path.
        AfxMessageBox(split ? CString("Not all files were created successfully") : "Can't write to the file " + path,
                      MB_ICONEXCLAMATION);
        return;
    }
    Refresh(false);
    // Only a combined export leaves one file at this path to open.
    if (!split)
        OpenExportedFile(path, true);
}

void CReportPreviewView::OnHelp()
{
    auto* app = dynamic_cast<CTaviWxApp*>(wxTheApp);
    if (!app || !app->GetShell())
        return;
    // Help with what? The report's own page unless the preview window's is asked.
    app->GetShell()->ShowHelp(CReportPreviewModel::HelpTopic(m_model.GetKind(), m_model.GetSubtype()));
}

// Both checks come before the panel is made, so a refusal leaves nothing to undo. The panel is a
// child of the frame, which destroys it with its other children at the latest.
bool PreviewReport(CTaviDoc& doc, int kind, int subtype)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame)
        return false;
    wxBusyCursor busy;
    if (doc.CheckIntegrity(true))
        return false;
    auto* host = new wxPanel(frame, wxID_ANY);
    auto* preview = new CReportPreviewView(host, &doc);
    frame->BeginPreview(host, preview);
    // A subtype means nothing without its kind, so kind -1 with subtype 2 is passed on as -1 and
    // -1. The report is built after BeginPreview, when the view is already in the frame.
    preview->ShowReport(kind, kind < 0 ? -1 : subtype);
    return true;
}
