/*
 * Builds the dialogue form and decides, hint by hint, how much of its list must be redone: one
 * line, all lines in place, or all lines from the top. Activation, selection and the deferred
 * rebuild are left to the base class.
 */
#include "app/story/ui/CDialogueFormView.h"

#include "app/story/ui/CParagraphListBox.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/ElementFormRows.h"
#include "content/CElement.h"
#include "content/CParagraph.h"
#include "document/HintCodes.h"

CDialogueFormView::CDialogueFormView(wxWindow* parent, CTaviDoc* doc)
    : CParagraphListForm(parent, doc, 1082, 17, "DialogueFormView activated")
{
}

void CDialogueFormView::OnCreateForm()
{
    BuildFormColumns({ElementLabelRow(IDC_LABEL, EF_NAME, HINT_CURRENT_CHARACTER, GetTaviDoc()),
                      IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); })},
                     {{ListRow()}}, {1});
    // The list has to exist before it can be filled, so this follows the form's building.
    Rebuild(false);
}

void CDialogueFormView::Fill(CParagraphListBox& list, bool keepTop) { list.FillDialogue(keepTop); }

void CDialogueFormView::OnListHint(CParagraphListBox& list, LPARAM hint, const CParagraph* para)
{
    const BYTE type = para ? para->GetType() : BYTE(0xFF);
    switch (hint) {
    case HINT_PARA_INSERTED:
    case HINT_PARA_REMOVING:
        // Only marked here; the base rebuilds at the next HINT_RETIMED, so a run of insertions
        // costs one rebuild.
        if (type == PT_DIALOGUE || type == PT_SCENE || type == PT_CUE)
            MarkOutOfDate();
        break;
    case HINT_PARA_TEXT:
        if (type == PT_DIALOGUE)
            list.RefreshLine(para);
        else if (type == PT_SCENE || type == PT_CUE)
            Rebuild(true);
        break;
    case HINT_PARA_TYPE_CHANGED: Rebuild(true); break;
    // The old scroll position is not kept for a changed document, nor for a change of character or
    // alias below.
    case HINT_DOCUMENT_CHANGED: Rebuild(false); break;
    case HINT_ALIAS_ADDED:
    case HINT_ALIAS_REMOVED:
    case HINT_CURRENT_CHARACTER: Rebuild(false); break;
    default: break;
    }
}
