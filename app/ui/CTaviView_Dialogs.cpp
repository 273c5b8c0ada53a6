// The script view's editor dialogs: Find, Replace, the special character, the locked
// paragraph's editor, the paste-text dialog of outside text, and the type box following
// the caret.
#include "app/ui/CTaviView.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CEditorWindows.h"
#include "editor/ui/CFindWindow.h"
#include "editor/ui/CReplaceWindow.h"
#include "editor/ui/CScenePopupWindow.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "editor/ui/CThesWindow.h"
#include "common/Diagnostics.h"
#include "common/Folders.h"
#include "common/SoundCodes.h"
#include "document/UndoGroupCodes.h"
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

    // The thesaurus on the word at the caret; its choice replaces the word.
    OnCommand(ID_THESAURUS, [this, app] {
        const CString word = m_editor.SelectWordAtCaret();
        int from = 0, to = 0;
        CParagraph* para = m_editor.GetSelectionInParagraph(from, to);
        if (!word.IsEmpty())
            ScrollScriptLines(m_editor.GetCaret().GetScriptLine() - GetLinesPerPage() / 2 - m_topLine);
        Refresh(false);
        CThesDlg model(GetCommonDataFolder(), word);
        CThesWindow window(wxGetTopLevelParent(this), model, *app);
        if (!window.IsOpen() || window.ShowModal() != CThesDlg::RESULT_REPLACE || word.IsEmpty() ||
            model.GetResultText().IsEmpty())
            return;
        // Cues and headings are kept whole by their own rules: no word of theirs is replaced.
        if (!para || !m_doc->IsParagraphInScript(para) || para->GetType() == PT_CUE || para->GetType() == PT_SCENE) {
            PlayWaveSound(SOUND_ERROR);
            return;
        }
        // The dialog took the focus, and the view's selection with it: the word again.
        m_editor.HilightSet(para, from, to);
        ReplaceSelection(UG_THESAURUS_REPLACE, model.GetResultText());
    });

    m_editor.pasteTextDialog = [this, app](CClipboardDlg& dialog, bool& preserveBreaks) {
        CClipboardWindow window(wxGetTopLevelParent(this), dialog, *app);
        const bool ok = window.ShowModal() == wxID_OK;
        preserveBreaks = window.IsPreserveBreaks();
        return ok;
    };
    m_editor.onCaretMoved = [this] { UpdateTypeCombo(true); };
    // The scene number and its extension are typed in their popups beside the paragraph.
    askText = [this](const CString& caption, CString& text, const wxPoint& where) {
        return CScenePopupWindow::Ask(wxGetTopLevelParent(this),
                                      caption == "Scene Number" ? CScenePopupWindow::SCENE_NUMBER
                                                                : CScenePopupWindow::EXTENSION,
                                      where, text);
    };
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
