/*
 * Fills a list box with one line per scene, keeping each scene's page pointer as the line's client
 * data, so the selection is read and set by page and not by position.
 */
#include "app/story/ui/CSceneListBox.h"

#include "app/story/SceneLines.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

CSceneListBox::CSceneListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE), m_doc(doc)
{
}

// Clear also drops the selection; a caller that wants it back takes GetSelectedScene before and
// hands it to SelectScene after.
void CSceneListBox::Fill()
{
    Freeze();
    Clear();
    CTaviDoc* doc = m_doc ? m_doc : CTaviDoc::GetTheDocument();
    if (doc)
        for (const SCENE_LINE& line : GetSceneLines(*doc))
            Append(ToWx(line.label), static_cast<void*>(line.page));
    Thaw();
}

CBreakdownPage* CSceneListBox::GetSelectedScene() const
{
    const int index = GetSelection();
    return index == wxNOT_FOUND ? nullptr : static_cast<CBreakdownPage*>(GetClientData(unsigned(index)));
}

bool CSceneListBox::SelectScene(const CBreakdownPage* page)
{
    for (unsigned i = 0; i < GetCount(); i++)
        if (GetClientData(i) == page) {
            SetSelection(int(i));
            return true;
        }
    return false;
}
