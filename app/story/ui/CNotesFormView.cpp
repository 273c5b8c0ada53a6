/*
 * Builds a form with one growing note edit under a row of buttons that print the notes or move to
 * the prior or next one. The buttons act on the document directly, and the edit is bound to it by
 * its row.
 */
#include "app/story/ui/CNotesFormView.h"

#include "app/ElementBinding.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/CTaviView.h"
#include "app/ui/ElementFormRows.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"

CNotesFormView::CNotesFormView(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1153) { SetHelpTopic(19); }

void CNotesFormView::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    BuildForm({
        IconButtonRow(IDC_PRINT, 403, "Print / Preview Paragraph Notes", [doc] { doc->ShowReport(10, 6); }),
        IconButtonRow(IDC_PRIOR, 334, "Prior Paragraph Note", [doc] { doc->GotoPrevNote(); }, FF_SAME_ROW),
        IconButtonRow(IDC_NEXT, 333, "Next Paragraph Note", [doc] { doc->GotoNextNote(); }, FF_SAME_ROW),
        IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); }, FF_SAME_ROW),
        ElementEditRow(IDC_NOTE, CString(), EF_NOTE_TEXT, BIND_NOTE, FF_WIDE | FF_GROW | FF_MULTILINE, doc),
    });
}

// The script view is looked up by window name below the same top-level window, so another frame's
// script is not scrolled. Without such a view the step is skipped.
void CNotesFormView::OnActivateView()
{
    CMyFormView::OnActivateView();
    TraceStep("CNotesFormView activated");
    // The script shows the paragraph whose note this is.
    if (auto* script = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", wxGetTopLevelParent(this))))
        script->ScrollToCaret();
}
