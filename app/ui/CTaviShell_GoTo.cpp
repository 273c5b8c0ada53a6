// Edit/Go To: the document says where the caret stands, the Go To window asks where to
// go, the document goes there.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CFindWindow.h"

// Takes the caret's place from the document, lets the window fill a model, and hands the answer
// back through EndGoTo, whatever the result.
void CTaviShell::OnGoTo()
{
    CParagraph* caretPara = nullptr;
    // Null and -1 go to BeginGoTo when no script view is found.
    int caretOffset = -1;
    if (auto* view = dynamic_cast<IScriptView*>(m_doc->FindView("CTaviView", false)))
        caretPara = view->GetCaretParagraph(caretOffset);
    const CTaviDoc::GOTO_PLACE place = m_doc->BeginGoTo(caretPara, caretOffset);
    CGotoDlg model;
    model.m_currentPage = place.page;
    model.m_currentScene = place.scene;
    model.m_currentTime = place.minutes;
    model.m_currentPercent = place.percent;
    model.m_pagesAvailable = place.pagesAvailable;
    model.m_scenesAvailable = place.scenesAvailable;
    int result = 0;
    {
        CGotoWindow window(m_frame, model, *m_app);
        // A set goToRunner replaces ShowModal, and its return value is read as the same result
        // code.
        if (goToRunner)
            result = goToRunner(window);
        else
            result = window.ShowModal();
    }
    // A GO_TIME result, for example, passes m_page and m_time.
    CString text = result == CGotoDlg::GO_SCENE ? model.m_scene : model.m_page;
    const double value = result == CGotoDlg::GO_TIME ? model.m_time : model.m_percent;
    m_doc->EndGoTo(result, text, value, place.pagesAvailable);
}
