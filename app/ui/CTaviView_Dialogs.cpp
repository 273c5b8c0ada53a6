// The script view's editor dialogs: Find, Replace, the special character, the locked
// paragraph's editor, the paste-text dialog of outside text, and the type box following
// the caret.
#include "app/ui/CTaviView.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "document/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CEditorWindows.h"
#include "editor/ui/CFindWindow.h"
#include "editor/ui/CReplaceWindow.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "resources/CommandIds.h"

void CTaviView::BindDialogCommands()
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return;
    auto searchDialog = [this, app](auto* window) {
        m_editor.SetFindDialogOpen(true);
        window->ShowModal();
        m_editor.SetFindDialogOpen(false);
        delete window;
        ScrollToCaret();
        Refresh(false);
    };
    OnCommand(ID_EDIT_FIND, [this, app, searchDialog] { searchDialog(new CFindWindow(wxGetTopLevelParent(this), m_doc, *app)); });
    OnCommand(ID_EDIT_REPLACE,
              [this, app, searchDialog] { searchDialog(new CReplaceWindow(wxGetTopLevelParent(this), m_doc, *app)); });

    CCmdTarget::OnUpdate(ID_SPECIAL_CHARACTER, [this](CCmdUI& ui) { ui.Enable(m_editor.GetCaretPara() && HasFocus()); });
    OnCommand(ID_SPECIAL_CHARACTER, [this, app] {
        CSpecialCharDlg model;
        int size = 0;
        model.m_typeface = app->LoadFontInfo(m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT ? 1 : 0, size);
        CSpecialCharWindow window(wxGetTopLevelParent(this), model, *app);
        if (window.ShowModal() != wxID_OK || !model.m_selected)
            return;
        SetFocus();
        m_editor.TypeCharacter(char(model.m_selected), false);
        m_editor.CaretMoved(true);
        AfterKey();
    });

    CCmdTarget::OnUpdate(ID_EDIT_LOCKED_PARAGRAPH, [this](CCmdUI& ui) {
        const CParagraph* para = m_editor.GetCaretPara();
        ui.Enable(para && (para->GetFlags() & PARA_SCENE_LOCKED) && !para->IsOmitted());
    });
    OnCommand(ID_EDIT_LOCKED_PARAGRAPH, [this, app] {
        CEditLockedParaDlg model(m_doc, m_editor.GetCaretPara());
        CEditLockedParaWindow window(wxGetTopLevelParent(this), model, *app);
        window.ShowModal();
        Refresh(false);
    });

    m_editor.pasteTextDialog = [this, app](CClipboardDlg& dialog, bool& preserveBreaks) {
        CClipboardWindow window(wxGetTopLevelParent(this), dialog, *app);
        const bool ok = window.ShowModal() == wxID_OK;
        preserveBreaks = window.IsPreserveBreaks();
        return ok;
    };
    m_editor.onCaretMoved = [this] { UpdateTypeCombo(true); };
}

void CTaviView::UpdateTypeCombo(bool enable)
{
    auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
    CTypeComboWindow* box = frame ? frame->GetTypeBox() : nullptr;
    if (!box)
        return;
    // Only the active script view with the focus drives the box.
    if (frame->GetActiveView() != this || !HasFocus())
        enable = false;
    box->Update(m_doc, enable, m_editor.IsMultiParagraphSelection());
}
