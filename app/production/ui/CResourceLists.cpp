/*
 * Shows the resources of a breakdown page in two controls, one with check boxes and one plain,
 * both fed by a source function the owner sets. Fill rebuilds the rows and restores the selection
 * by element and the scroll position by row. OnDocUpdate only schedules a Fill, so a burst of
 * document changes costs one rebuild. User actions leave the lists as document commands, main
 * frame commands or, for a check box, an event to the owner. SetSource has to come before Fill, as
 * a list without its functions ends up empty and disabled.
 */
#include "app/production/ui/CResourceLists.h"

#include "app/ui/CMainFrame.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "production/CResource.h"
#include "resources/CommandIds.h"

#include <wx/menu.h>

namespace {

// The lists show a tab as a wider gap.
wxString Shown(const CString& text)
{
    wxString s = wxString::FromUTF8(text.Str());
    s.Replace("\t", "   ");
    return s;
}

// Does nothing while there is no main frame.
void RunFrameCommand(UINT id)
{
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->ExecuteCommand(id);
}

} // namespace

// ---- check list

CResCheckListBox::CResCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : CMyCheckListBox(parent, id, CHECKBOX), m_doc(doc)
{
    // The form's columns share the width: the list never asks for its widest line.
    SetMinSize(FromDIP(wxSize(100, 60)));
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // The box of an enabled line: the owner decides (EVT_CHECKLIST_CHANGE with the line).
        const int index = VirtualHitTest(e.GetY());
        // Skipped before the tests, so the base list still handles the click, whichever way this
        // handler ends.
        e.Skip();
        if (index == wxNOT_FOUND || index >= GetCount() || !IsEnabled() || !IsItemEnabled(index))
            return;
        const wxRect rect = GetItemRect(size_t(index));
        // Only the box and a margin of two pixels count. With a line starting at x 0 and a box 16
        // wide, 0 to 17 hit it and 18 does not.
        if (e.GetX() - rect.x >= GetCheckBoxWidth() + 2)
            return;
        // This handler sets no check itself; Fill takes the checks from the source's lines.
        wxCommandEvent note(EVT_CHECKLIST_CHANGE, GetId());
        note.SetEventObject(this);
        note.SetInt(index);
        ProcessWindowEvent(note);
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_DELETE) {
            e.Skip();
            return;
        }
        if (CElement* element = GetSelectedElement())
            m_doc->DoCmdDeleteResource(element);
        else
            PlayWaveSound(SOUND_ERROR);
    });
}

// Only stores the functions; the rows change with the next Fill. Both are called again later, so
// whatever they capture has to live as long as the list uses them.
void CResCheckListBox::SetSource(BREAKDOWN_SOURCE source, std::function<bool()> enabled)
{
    m_source = std::move(source);
    m_enabled = std::move(enabled);
}

void CResCheckListBox::Fill()
{
    // Cleared first, so that a direct Fill also settles a scheduled one: its callback then finds
    // nothing pending.
    m_pending = false;
    // Read before the rows go. The pointer is afterwards only compared with the new rows' data,
    // not followed, so it does no harm if the element has been deleted meanwhile.
    CElement* selected = GetSelectedElement();
    const int top = int(GetVisibleRowsBegin());
    ResetContent();
    if (m_source)
        for (const BREAKDOWN_LINE& line : m_source()) {
            const int i = AddString(line.text, line.element);
            SetCheck(i, line.check);
        }
    const bool on = m_enabled && m_enabled();
    if (IsEnabled() != on)
        wxWindow::Enable(on);
    // SelectElement may scroll to the selected row; the old top row is restored after it and so
    // has the last word. A top row of 25 is dropped when only 20 rows remain.
    SelectElement(selected);
    if (top > 0 && top < GetCount())
        ScrollToRow(size_t(top));
}

void CResCheckListBox::OnDocUpdate(LPARAM, void*)
{
    if (m_pending)
        return;
    m_pending = true;
    // Runs from the event loop, after the current document change has finished, so the source does
    // not read a half-changed document. The flag is tested again because a direct Fill may have
    // come first.
    CallAfter([this] {
        if (m_pending)
            Fill();
    });
}

CElement* CResCheckListBox::GetSelectedElement() const
{
    const int i = GetSelection();
    return i >= 0 && i < GetCount() ? static_cast<CElement*>(GetItemData(i)) : nullptr;
}

int CResCheckListBox::FindItemByData(const CElement* element) const
{
    // A null element ends the loop at once; otherwise it would match the first line that has no
    // element.
    for (int i = 0; element && i < GetCount(); i++)
        if (GetItemData(i) == element)
            return i;
    return -1;
}

void CResCheckListBox::SelectElement(const CElement* element)
{
    const int i = FindItemByData(element);
    // An element that is not found gives -1, which clears the selection.
    SetSelection(i);
    if (i >= 0 && !IsVisible(size_t(i)))
        ScrollToRow(size_t(i));
}

// ---- list of a page's resources

CResourceListBox::CResourceListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE), m_doc(doc)
{
    SetMinSize(FromDIP(wxSize(100, 60)));
    Bind(wxEVT_CONTEXT_MENU, &CResourceListBox::OnContextMenu, this);
    Bind(wxEVT_KEY_DOWN, &CResourceListBox::OnKeyDown, this);
}

void CResourceListBox::SetSource(BREAKDOWN_SOURCE source, std::function<bool()> enabled)
{
    m_source = std::move(source);
    m_enabled = std::move(enabled);
}

void CResourceListBox::Fill()
{
    m_pending = false;
    // Has to come before m_lines is replaced, because the selected index is looked up in the old
    // lines.
    CElement* selected = GetSelectedElement();
    const int top = GetTopItem();
    // Kept parallel to the rows: line i belongs to row i, and the selection, the menu and the
    // Delete key find their element through it.
    m_lines = m_source ? m_source() : std::vector<BREAKDOWN_LINE>{};
    wxArrayString texts;
    for (const BREAKDOWN_LINE& line : m_lines)
        texts.Add(Shown(line.text));
    Freeze();
    Set(texts);
    Thaw();
    const bool on = m_enabled && m_enabled();
    if (IsEnabled() != on)
        Enable(on);
    // The document's current resource is used only when nothing was selected. A selected element
    // that has left the list clears the selection instead.
    if (!selected)
        selected = m_doc->GetCurrentResource();
    SelectElement(selected);
    if (top > 0 && top < int(GetCount()))
        SetFirstItem(top);
}

void CResourceListBox::OnDocUpdate(LPARAM, void*)
{
    if (m_pending)
        return;
    m_pending = true;
    CallAfter([this] {
        if (m_pending)
            Fill();
    });
}

CElement* CResourceListBox::GetSelectedElement() const
{
    const int i = GetSelection();
    return i >= 0 && i < int(m_lines.size()) ? m_lines[size_t(i)].element : nullptr;
}

int CResourceListBox::FindItemByData(const CElement* element) const
{
    for (size_t i = 0; element && i < m_lines.size(); i++)
        if (m_lines[i].element == element)
            return int(i);
    return -1;
}

void CResourceListBox::SelectElement(const CElement* element)
{
    const int i = FindItemByData(element);
    if (i >= 0)
        SetSelection(i);
    else if (GetSelection() != wxNOT_FOUND)
        SetSelection(wxNOT_FOUND);
}

void CResourceListBox::OnContextMenu(wxContextMenuEvent& event)
{
    if (!m_menu)
        return;
    const wxPoint at = ScreenToClient(event.GetPosition());
    const int hit = HitTest(at);
    // A click on a resource makes it current and selects it before the menu is built, so the
    // entries that need a resource refer to the clicked line. Elsewhere the old selection stays.
    if (hit != wxNOT_FOUND && hit < int(m_lines.size()) && m_lines[size_t(hit)].element) {
        m_doc->SetCurrentResourceElement(this, m_lines[size_t(hit)].element);
        SetSelection(hit);
    }
    wxMenu menu;
    // Each item gets a fresh window id, and this table leads from it back to the command.
    std::vector<std::pair<int, UINT>> ids;
    auto add = [&](UINT command, const char* text) {
        const int wxId = wxWindow::NewControlId();
        ids.push_back({wxId, command});
        menu.Append(wxId, text);
    };
    if (GetSelectedElement()) {
        add(ID_RESOURCE_PROPERTIES, "Properties...   \tShift+F4");
        add(ID_EXPLORER_RENAME, "Rename...    \tF2");
        menu.AppendSeparator();
    }
    add(ID_SPLIT_PRIMARY, "Split View    \tF10");
    add(ID_BREAKDOWN_VIEW, "Breakdown View    \tShift+F10");
    add(ID_DETAIL_VIEW, "Detail View    \tCtrl+F10");
    menu.AppendSeparator();
    add(ID_VIEW_FONT, "Font...");
    // A menu closed without a choice returns an id that matches no entry, so no command runs.
    const int chosen = GetPopupMenuSelectionFromUser(menu, at);
    for (const auto& [wxId, command] : ids)
        if (wxId == chosen)
            RunFrameCommand(command);
}

void CResourceListBox::OnKeyDown(wxKeyEvent& event)
{
    // Without m_menu the list leaves Delete to others, just as it shows no context menu.
    if (event.GetKeyCode() != WXK_DELETE || !m_menu) {
        event.Skip();
        return;
    }
    // The cast gives null for no selection and for an element that is not a CResource; both end in
    // the error sound. Unlike the check list, which deletes the resource, this takes it out of the
    // scene and needs a current breakdown page.
    auto* resource = dynamic_cast<CResource*>(GetSelectedElement());
    if (resource && m_doc->GetCurrentBreakdownPage())
        m_doc->DoCmdRemoveSceneResource(resource->GetCategory(), resource->GetName());
    else
        PlayWaveSound(SOUND_ERROR);
}
