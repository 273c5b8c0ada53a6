// The document's menu commands on the whole script: revision tracking, automatic numbering
// and omitted scenes, stepping through revised scenes and bookmarks, clearing the
// bookmarks, and mailing the script, each gated by its update handler.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <wx/utils.h>

void CTaviShell::BindScriptCommands()
{
    // The script view shows the new state in the revision pane.
    m_docTarget.OnCommand(ID_REVISION_TRACKING, [this] { m_doc->OnRevisionTrackingMode(); });
    m_docTarget.OnUpdate(ID_REVISION_TRACKING, [this](CCmdUI& ui) { ui.SetCheck(m_doc->IsTrackingMode() ? 1 : 0); });
    m_docTarget.OnCommand(ID_AUTO_NUMBER, [this] { m_doc->OnToggleAutoNumber(); });
    m_docTarget.OnUpdate(ID_AUTO_NUMBER, [this](CCmdUI& ui) {
        bool checked = false;
        ui.Enable(m_doc->OnUpdateAutoNumber(checked));
        ui.SetCheck(checked ? 1 : 0);
    });
    m_docTarget.OnCommand(ID_OMIT_RESTORE_SCENE, [this] { m_doc->DoCmdOmit(); });
    m_docTarget.OnUpdate(ID_OMIT_RESTORE_SCENE, [this](CCmdUI& ui) {
        bool checked = false;
        ui.Enable(m_doc->OnUpdateOmitScene(checked));
        ui.SetCheck(checked ? 1 : 0);
    });

    // Stepping through the revised scenes and the bookmarks.
    const struct {
        UINT id;
        bool next;
    } revised[] = {{ID_NEXT_REVISED_SCENE, true}, {ID_PRIOR_REVISED_SCENE, false}};
    for (const auto& r : revised) {
        m_docTarget.OnCommand(r.id, [this, next = r.next] { m_doc->GotoRevision(next, true); });
        m_docTarget.OnUpdate(r.id, [this](CCmdUI& ui) { ui.Enable(m_doc->IsRevisionNavigable()); });
    }
    // The budget window (F12 opens and closes it) and the budget report of its unit.
    m_appTarget.OnCommand(ID_BUDGET_WINDOW, [this] { m_doc->ToggleBudgetWindow(); });
    m_appTarget.OnUpdate(ID_BUDGET_WINDOW, [this](CCmdUI& ui) { ui.SetCheck(m_doc->GetBudgetWindow() ? 1 : 0); });
    m_docTarget.OnCommand(ID_PREVIEW_BUDGET, [this] {
        auto* window = dynamic_cast<CBudgetPropSheet*>(m_doc->GetBudgetWindow());
        CUnit* unit = window && window->GetBudgetUnit() ? window->GetBudgetUnit() : m_doc->GetUnit(0);
        if (unit)
            m_doc->ShowBudgetReport(unit);
    });
    m_docTarget.OnUpdate(ID_PREVIEW_BUDGET,
                         [this](CCmdUI& ui) { ui.Enable(m_doc->GetUnitCount() > 0 && !m_frame->GetPreview()); });
    m_docTarget.OnCommand(ID_BOOKMARK_NEXT, [this] { m_doc->GotoAdjacentBookmark(true); });
    m_docTarget.OnCommand(ID_BOOKMARK_PRIOR, [this] { m_doc->GotoAdjacentBookmark(false); });
    m_docTarget.OnCommand(ID_BOOKMARK_CLEAR_ALL, [this] { m_doc->DoCmdBMClearAll(); });
    m_docTarget.OnUpdate(ID_BOOKMARK_CLEAR_ALL, [this](CCmdUI& ui) { ui.Enable(m_doc->GetBookmarkCount() != 0); });

    m_docTarget.OnCommand(ID_FILE_SEND_MAIL, [this] {
        wxBusyCursor busy;
        m_doc->OnFileSendMail();
    });
    m_docTarget.OnUpdate(ID_FILE_SEND_MAIL, [this](CCmdUI& ui) { ui.Enable(m_app->CanSendMail()); });
}
