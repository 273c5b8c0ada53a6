// The commands that open the options dialog (Tools > Options, Report Options, a view's
// Font... and Options...) and the production checklist, the report preview's Options
// button, and the breakdown grid's windows that the options and the preview open.
#include "app/ui/CTaviShell.h"

#include "app/OptionsDialog.h"
#include "app/production/ui/CBreakdownWnd.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptDialog.h"
#include "app/ui/CProdChecklistDlg.h"
#include "document/CTaviDoc.h"
#include "format/ScreenMargins.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/WxStrings.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"

namespace {

// The class of the frame's active view (its window's name); empty when there is none.
CString ActiveViewClass(CMainFrame* frame)
{
    CWxView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? FromWx(view->GetName()) : CString();
}

} // namespace

void CTaviShell::BindOptionsCommands()
{
    m_appTarget.OnCommand(ID_TOOLS_OPTIONS, [] { ShowOptionsDialog(-1); });
    m_docTarget.OnCommand(ID_REPORT_OPTIONS, [] { ShowOptionsDialog(OPT_REPORTS); });
    // A view without a handler of its own opens the font page of its kind.
    m_docTarget.OnCommand(ID_VIEW_FONT, [this] {
        const int page = FontPageOfView(ActiveViewClass(m_frame), m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT);
        ShowOptionsDialog(page >= 0 ? page : OPT_SCREEN_FONTS);
    });
    m_docTarget.OnCommand(ID_VIEW_OPTIONS, [this] { ShowOptionsDialog(OptionsPageOfView(ActiveViewClass(m_frame))); });
    // The checklist opens, or closes when it is open.
    m_docTarget.OnCommand(ID_PRODUCTION_CHECKLIST, [this] {
        if (auto* open = dynamic_cast<CProdChecklistDlg*>(m_doc->GetAuxWindow())) {
            m_doc->SetAuxWindow(nullptr);
            open->DestroyDocWindow();
            return;
        }
        if (!m_frame)
            return;
        m_doc->CloseAuxWindows();
        auto* checklist = new CProdChecklistDlg(m_frame, *m_app, *m_doc);
        m_doc->SetAuxWindow(checklist);
        checklist->Show();
    });
    m_docTarget.OnUpdate(ID_PRODUCTION_CHECKLIST,
                         [this](CCmdUI& ui) { ui.SetCheck(dynamic_cast<CProdChecklistDlg*>(m_doc->GetAuxWindow()) != nullptr); });
    ReportPreviewDialogs().options = [](CTaviDoc&, int page) { return ShowOptionsDialog(page) == wxID_OK; };
    // The breakdown sheet's grid: from the options' breakdown page and the sheets' preview.
    OptionsDialogHooks().customizeGrid = [this](wxWindow* parent) { RunBreakdownGridEditor(parent, *m_doc); };
    ReportPreviewDialogs().pageStyle = [this](CTaviDoc& doc) { return RunBreakdownStyleDialog(m_frame, doc); };
}

void CTaviShell::RemoveOptionsHooks()
{
    OptionsDialogHooks().customizeGrid = nullptr;
    ReportPreviewDialogs().pageStyle = nullptr;
}
