/*
 * Lays out the current location's form from row descriptions: a head with the name and buttons,
 * and below it two columns. The rows get the document they edit, so no code here copies values
 * between controls and document; the brainstorm button runs its questions against the same
 * document.
 */
#include "app/story/ui/CLocationFormView.h"

#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/ElementFormRows.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"

CLocationFormView::CLocationFormView(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1096)
{
    SetHelpTopic(18);
}

void CLocationFormView::OnCreateForm()
{
    CTaviDoc* doc = GetTaviDoc();
    const int location = HINT_CURRENT_LOCATION;
    std::vector<FORM_ROW> head = {
        ElementLabelRow(IDC_LABEL, EF_NAME, location, doc),
        IconButtonRow(IDC_BRAINSTORM, 397, "Brainstorm Location",
                      [this, doc] { RunStoryQuestions(this, *doc, QS_LOCATION_BRAINSTORM); }),
        IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); }, FF_SAME_ROW),
    };
    const unsigned above = FF_LABEL_ABOVE;
    // The three type boxes fill the left column and the description the right, each with half the
    // width; the description takes up spare height through FF_GROW.
    std::vector<std::vector<FORM_ROW>> columns = {
        {
            ElementComboRow(IDC_TYPE1, "Location Type I:", 31, false, above, doc),
            ElementComboRow(IDC_TYPE2, "Location Type II:", 32, false, above, doc),
            ElementComboRow(IDC_TYPE3, "Location Type III:", 33, false, above, doc),
        },
        {ElementEditRow(IDC_DESCRIPTION, "Description:", 4, location, above | FF_GROW | FF_MULTILINE, doc)},
    };
    BuildFormColumns(std::move(head), std::move(columns), {50, 50});
}
