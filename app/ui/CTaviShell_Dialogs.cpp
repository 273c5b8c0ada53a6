// The document's editor commands that open dialogs: Go To, the spell-check run and the
// custom dictionary editor.
#include "app/ui/CTaviShell.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"
#include "editor/GotoCommand.h"
#include "editor/ui/CFindWindow.h"
#include "editor/ui/CSpellErrorWindow.h"
#include "resources/CommandIds.h"

// Go To and the dictionary editor each build a model, run a modal window over it and act on the
// result; the spell check is left to the document.
void CTaviShell::BindDialogCommands()
{
    m_docTarget.OnCommand(ID_EDIT_GOTO, [this] {
        CGotoDlg model;
        gotocmd::Prepare(*m_doc, model);
        int result = 0;
        {
            // The inner block destroys the window before Finish acts on the document, while the
            // model, declared outside, is still there for Finish.
            CGotoWindow window(m_frame, model, *m_app);
            result = window.ShowModal();
        }
        gotocmd::Finish(*m_doc, model, result);
    });
    m_docTarget.OnUpdate(ID_TOOLS_SPELLING, [this](CCmdUI& ui) { ui.Enable(m_doc->OnUpdateSpellCheck()); });
    m_docTarget.OnCommand(ID_TOOLS_SPELLING, [this] { m_doc->OnSpellCheck(); });
    m_docTarget.OnUpdate(ID_EDIT_CUSTOM_DICTIONARY, [this](CCmdUI& ui) { ui.Enable(m_app->GetSpelling().IsReady()); });
    m_docTarget.OnCommand(ID_EDIT_CUSTOM_DICTIONARY, [this] {
        CSpellChecker& spelling = m_app->GetSpelling();
        // Checked again before the dictionaries are fetched, not left to the update handler alone.
        if (!spelling.IsReady())
            return;
        CCustomDictionaryDlg model(spelling.GetCustom(), &spelling.GetMain(), m_doc.get());
        CCustomDictionaryWindow window(m_frame, model, *m_app);
        // Closing with anything but OK skips the write.
        if (window.ShowModal() == wxID_OK)
            spelling.WriteCustom();
    });
}
