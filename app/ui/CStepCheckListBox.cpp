/*
 * Mirrors the current scene's steps from the document's outline into a check list, keeping each
 * CStep pointer as its line's item data. OnDocUpdate picks the hints that can change the lines and
 * calls Fill, which rebuilds only on a difference. ApplyCheck goes the other way, sending a box's
 * state to the document as a command.
 */
#include "app/ui/CStepCheckListBox.h"

#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "story/CStep.h"

#include <vector>

CStepCheckListBox::CStepCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : CMyCheckListBox(parent, id, AUTOCHECKBOX), m_doc(doc)
{
}

// A list created without a document follows the global one, looked up at each call.
CTaviDoc* CStepCheckListBox::Doc() const { return m_doc ? m_doc : CTaviDoc::GetTheDocument(); }

void CStepCheckListBox::Fill()
{
    CTaviDoc* d = Doc();
    CElement* scene = d ? d->GetSceneDetail() : nullptr;
    const CElementList* outline = d ? &d->GetScriptOrderList() : nullptr;
    // A scene implies a document, so outline is not null whenever it is used here.
    const ELEMENT_NODE* node = scene ? outline->FindNode(scene) : nullptr;
    struct LINE {
        CStep* step;
        CString text;
        int check;
        bool operator==(const LINE&) const = default;
    };
    std::vector<LINE> lines;
    // Starts after the scene's own node and stops at the first other element: scene, step, step,
    // scene gives two lines.
    if (node)
        for (node = outline->GetNextNode(node); node && node->element->GetType() == ET_STEP;
             node = outline->GetNextNode(node)) {
            auto* step = static_cast<CStep*>(node->element);
            lines.push_back({step, step->GetName(), step->GetImplemented() ? 1 : 0});
        }
    const bool enabled = scene && outline->FindNode(scene);
    // The scene's steps as they stand: nothing to draw again (moving between scenes
    // without steps costs nothing).
    std::vector<LINE> shown;
    for (int i = 0; i < GetCount(); i++)
        shown.push_back({GetStepAt(i), GetText(i), GetCheck(i)});
    // The comparison covers pointer, text and check, so a box clicked but not yet applied counts
    // as a difference and is reset to the step's own mark.
    if (shown == lines && IsEnabled() == enabled)
        return;
    ResetContent();
    for (const LINE& line : lines)
        SetCheck(AddString(line.text, line.step), line.check);
    wxWindow::Enable(enabled);
    Refresh();
}

void CStepCheckListBox::OnDocUpdate(LPARAM hint, void* object)
{
    switch (hint) {
    case HINT_THREAD_COLOURS:
    case HINT_OUTLINE_INSERTED:
    case HINT_OUTLINE_REMOVED:
    case HINT_STEP_THREAD:
    case HINT_STEP_IMPLEMENTED:
    case HINT_CURRENT_SCENE:
    // A document read or emptied, or steps swapped: the lines name other steps now.
    case HINT_DOCUMENT_CHANGED:
    case HINT_DOCUMENT_EMPTIED:
    case HINT_DEFERRED_OUTLINE_ORDER: Fill(); break;
    case HINT_STRING_CHANGED:
        // The object is read as an element only under this hint; renaming another kind leaves the
        // list alone.
        if (object && static_cast<CElement*>(object)->GetType() == ET_STEP)
            Fill();
        break;
    default: break;
    }
}

CStep* CStepCheckListBox::GetStepAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CStep*>(GetItemData(index));
}

void CStepCheckListBox::ApplyCheck(int index)
{
    CTaviDoc* d = Doc();
    CStep* step = GetStepAt(index);
    // There is no step to change, so the list is brought back in line with the document.
    if (!d || !step) {
        Fill();
        return;
    }
    d->DoCmdSetStepImplemented(static_cast<wxWindow*>(this), step, GetCheck(index), d->GetCurrentScene());
}
