/*
 * Builds one form for each kind of card from the values in m_spec, then answers its controls.
 * OnCreateForm puts together the row descriptions, has the windows made from them, and only then
 * binds events, since the controls do not exist before. The buttons call Walk, Brainstorm,
 * PrintCards and RenameSet, which pass a value of the spec or the view itself on to the document
 * or a helper. Ticks in either checklist arrive at OnCheckChange.
 */
#include "app/story/ui/CStoryCardView.h"

#include "app/story/StoryFormCommands.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/CDetailCheckList.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStepCheckListBox.h"
#include "app/ui/ElementFormRows.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"

#include <wx/scrolwin.h>

// The spec is copied into m_spec, so a caller may pass a temporary, as CSequenceFormView does with
// its braced list.
CStoryCardView::CStoryCardView(wxWindow* parent, CTaviDoc* doc, const CARD_SPEC& spec)
    : CMyFormView(parent, doc, spec.dialogId), m_spec(spec)
{
    SetHelpTopic(spec.helpTopic);
}

void CStoryCardView::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    const CString kind = m_spec.kind;
    std::vector<FORM_ROW> head = {ElementLabelRow(IDC_LABEL, EF_NAME, m_spec.hint, doc)};
    // Only this button lacks FF_SAME_ROW; it starts the row that the later ones join.
    head.push_back(IconButtonRow(IDC_PRIOR, 326, "Prior " + kind, [this] { Walk(false, false); }));
    head.push_back(IconButtonRow(IDC_NEXT, 327, "Next " + kind, [this] { Walk(true, false); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_PRIOR_NOTE, 334, "Prior With Note", [this] { Walk(false, true); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_NEXT_NOTE, 333, "Next With Note", [this] { Walk(true, true); }, FF_SAME_ROW));
    if (m_spec.brainstorm)
        head.push_back(IconButtonRow(IDC_BRAINSTORM, 397, "Brainstorm " + kind, [this] { Brainstorm(); }, FF_SAME_ROW));
    // printButton is both the switch and the control's id: 0 leaves the button out.
    if (m_spec.printButton)
        head.push_back(IconButtonRow(m_spec.printButton, 403, "Print / Preview " + kind + " Cards", [this] { PrintCards(); },
                                     FF_SAME_ROW));
    if (m_spec.steps)
        head.push_back(IconButtonRow(IDC_RENAME_SET, 477, "Rename Set", [this] { RenameSet(); }, FF_SAME_ROW));
    head.push_back(IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); }, FF_SAME_ROW));

    const int hint = m_spec.hint;
    std::vector<std::vector<FORM_ROW>> columns;
    columns.push_back({{.id = IDC_CHECKLIST, .kind = FK_LIST, .label = "Structural Checklist:",
                        .flags = FF_LABEL_ABOVE | FF_GROW, .width = 120,
                        .make = [doc, hint](wxWindow* p, const FORM_ROW& r) {
                            return new CDetailCheckList(p, r.id, doc, hint);
                        }}});
    if (m_spec.steps)
        columns.push_back({{.id = IDC_STEPS, .kind = FK_LIST, .label = "Step Checklist:",
                            .flags = FF_LABEL_ABOVE | FF_GROW, .width = 120,
                            .make = [doc](wxWindow* p, const FORM_ROW& r) { return new CStepCheckListBox(p, r.id, doc); }}});
    columns.push_back({ElementEditRow(IDC_NOTES, kind + " Notes:", DF_NOTES, hint,
                                      FF_LABEL_ABOVE | FF_GROW | FF_MULTILINE, doc)});
    // The widths must match the columns pushed above: three with the steps column, two without it,
    // adding up to 100 each time.
    BuildFormColumns(std::move(head), std::move(columns), m_spec.steps ? std::vector<int>{33, 33, 34} : std::vector<int>{33, 67});

    wxWindow* form = GetFormWindow();
    // Bound on the form window, which the command events of both checklists reach on their way up
    // from the child windows.
    form->Bind(EVT_CHECKLIST_CHANGE, &CStoryCardView::OnCheckChange, this);
    // Find gives null on a card without steps, so neither handler is bound there.
    if (auto* steps = GetForm().Find<CStepCheckListBox>(IDC_STEPS)) {
        steps->Bind(wxEVT_LISTBOX, [this, steps](wxCommandEvent&) {
            if (CStep* step = steps->GetStepAt(steps->GetSelection()))
                GetTaviDoc()->SelectElement(static_cast<wxWindow*>(steps), step);
        });
        // The step is not selected here, as the handler above does that on the selection; this one
        // only changes the tab.
        steps->Bind(wxEVT_LISTBOX_DCLICK, [steps](wxCommandEvent&) {
            if (steps->GetStepAt(steps->GetSelection()))
                if (CMainFrame* frame = CMainFrame::GetMainFrame())
                    frame->ActivateViewTab("CStepView");
        });
    }
}

void CStoryCardView::OnCheckChange(wxCommandEvent& event)
{
    if (auto* checks = dynamic_cast<CDetailCheckList*>(event.GetEventObject()))
        checks->ApplyCheck(event.GetInt());
    else if (auto* steps = dynamic_cast<CStepCheckListBox*>(event.GetEventObject()))
        steps->ApplyCheck(event.GetInt());
}

// Walk(false, true) on the sequence card, for example, ends in
// GotoPrevHeadingWithNote(PT_SEQUENCE).
void CStoryCardView::Walk(bool next, bool withNote)
{
    CTaviDoc* doc = GetTaviDoc();
    if (withNote)
        next ? doc->GotoNextHeadingWithNote(m_spec.headingType) : doc->GotoPrevHeadingWithNote(m_spec.headingType);
    else
        next ? doc->GotoNextHeading(m_spec.headingType) : doc->GotoPrevHeading(m_spec.headingType);
}

void CStoryCardView::Brainstorm() { RunStoryQuestions(this, *GetTaviDoc(), m_spec.questions); }

void CStoryCardView::PrintCards() { GetTaviDoc()->ShowReport(m_spec.reportGroup, -1); }

void CStoryCardView::RenameSet() { AskRenameSceneSet(*GetTaviDoc(), static_cast<CView*>(this)); }
