/*
 * Keeps a paragraph list current for its subclasses, which supply the filling and the reaction to
 * most hints. Hints are dropped for the list while the form is hidden, and activation makes up for
 * that with a full rebuild.
 */
#include "app/story/ui/CParagraphListForm.h"

#include "app/story/ui/CParagraphListBox.h"
#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "document/HintCodes.h"

CParagraphListForm::CParagraphListForm(wxWindow* parent, CTaviDoc* doc, int dialogId, int helpTopic,
                                       const char* activatedTrace)
    : CMyFormView(parent, doc, dialogId), m_trace(activatedTrace)
{
    SetHelpTopic(helpTopic);
}

FORM_ROW CParagraphListForm::ListRow()
{
    CTaviDoc* doc = GetTaviDoc();
    return {.id = IDC_LIST, .kind = FK_LIST, .flags = FF_WIDE | FF_GROW, .width = 200, .height = 120,
            .make = [doc](wxWindow* p, const FORM_ROW& r) { return new CParagraphListBox(p, r.id, doc); }};
}

CParagraphListBox* CParagraphListForm::GetList() const
{
    return const_cast<CParagraphListForm*>(this)->GetForm().Find<CParagraphListBox>(IDC_LIST);
}

void CParagraphListForm::Rebuild(bool keepTop)
{
    // Cleared before filling, since a rebuild for whatever reason also settles a deferred one.
    m_outOfDate = false;
    if (CParagraphListBox* list = GetList())
        Fill(*list, keepTop);
}

void CParagraphListForm::OnActivateView()
{
    CMyFormView::OnActivateView();
    TraceStep(m_trace);
    Rebuild(true);
}

void CParagraphListForm::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CParagraphListBox* list = GetList();
    if (list && IsShownOnScreen()) {
        if (hint == HINT_RETIMED) {
            // Without a pending mark a retiming leaves the list as it is.
            if (m_outOfDate)
                Rebuild(true);
        } else if (hint == HINT_CURRENT_PARAGRAPH) {
            list->SyncSelection();
        } else {
            OnListHint(*list, hint, static_cast<const CParagraph*>(object));
        }
    }
    // Reached for hidden forms too, so the form's other rows still get the hints.
    CMyFormView::OnUpdate(sender, hint, object);
}
