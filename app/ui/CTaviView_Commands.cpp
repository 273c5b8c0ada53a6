// The script view's commands, its context menu, the margin's double click, dragging a
// selection (drop caret and cursors) and horizontal scrolling. The decisions are the
// editor's; this file binds them to the window.
#include "app/ui/CTaviView.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandMenus.h"
#include "app/ui/DragCursors.h"
#include "app/ui/CNestedSplitter.h"
#include "common/CAppSettings.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/UndoGroupCodes.h"
#include "format/ScreenMargins.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textdlg.h>

#include <algorithm>

// Commands are bound by id to handlers that let the editor or the document do the work, after
// which the view usually scrolls to the caret and repaints. The context menu is built by the
// editor from the spelling and mode input gathered here, and spelling picks then act on that same
// caret word. A drag runs from BeginDrag through TrackDrop to EndDrag, which share the drop place
// and the flag for the pointer being over the selection. Horizontal scrolling keeps m_scrollX
// between 0 and the width by which the page exceeds the client area; mouse positions need it added
// before they are matched against the script.
CMainFrame* CTaviView::GetMainFrame() const { return dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<CTaviView*>(this))); }

void CTaviView::BindCommands()
{
    // Captures only the view and is copied into each handler, so the handlers can still call it
    // after this function has returned.
    auto afterCommand = [this] {
        ScrollToCaret();
        Refresh(false);
    };
    for (UINT id : CScriptEditor::GetCommandIds()) {
        // Gets its own handler below, because what it does depends on automatic numbering.
        if (id == ID_NUMBER_PARAGRAPH)
            continue;
        OnCommand(id, [this, id, afterCommand] {
            EnsureLayout();
            m_editor.RunCommand(id);
            afterCommand();
        });
        // Qualified because the view's own OnUpdate, the document notification, hides the overload
        // that takes a command id.
        CCmdTarget::OnUpdate(id, [this, id](CCmdUI& ui) {
            COMMAND_STATE state;
            m_editor.GetCommandState(id, state);
            ui.Enable(state.enabled);
            ui.SetCheck(state.check);
        });
    }
    // With automatic numbering off the number is asked for.
    OnCommand(ID_NUMBER_PARAGRAPH, [this, afterCommand] {
        if (m_doc->GetAutoNumber())
            m_editor.RunCommand(ID_NUMBER_PARAGRAPH);
        else
            EditSceneNumber();
        afterCommand();
    });
    CCmdTarget::OnUpdate(ID_NUMBER_PARAGRAPH, [this](CCmdUI& ui) {
        COMMAND_STATE state;
        m_editor.GetCommandState(ID_NUMBER_PARAGRAPH, state);
        ui.Enable(state.enabled);
        ui.SetCheck(state.check);
    });
    OnCommand(ID_EDIT_NUMBER_EXTENSION, [this, afterCommand] {
        EditNumberExtension();
        afterCommand();
    });

    // Next and Prior Revised Paragraph, while a locked draft exists.
    const struct {
        UINT id;
        bool next;
    } revised[] = {{ID_NEXT_REVISED_PARA, true}, {ID_PRIOR_REVISED_PARA, false}};
    for (const auto& r : revised) {
        // The direction is copied into the handler: r refers to a local array that is gone by the
        // time the command runs.
        OnCommand(r.id, [this, next = r.next, afterCommand] {
            if (m_doc->GotoRevision(next, false))
                afterCommand();
        });
        CCmdTarget::OnUpdate(r.id, [this](CCmdUI& ui) { ui.Enable(m_doc->IsRevisionNavigable()); });
    }
    // Enlarge and Reduce font: the screen font of the page layout there, else the script's.
    for (UINT id : {ID_FONT_ENLARGE, ID_FONT_REDUCE})
        OnCommand(id, [this, id] {
            if (CTaviApp* app = GetTaviApp())
                app->StepFontSize(m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT ? 1 : 0, id == ID_FONT_ENLARGE ? 1 : -1);
        });

    // Spelling corrections of the context menu, from the application's stores.
    OnCommandRange(ID_SPELL_SUGGESTION_FIRST, ID_SPELL_SUGGESTION_LAST, [this, afterCommand](UINT id) {
        // The id's distance from the first suggestion id is the index into the checker's list:
        // first id + 2 takes suggestion 2. ContextMenuInput filled that list for the caret word,
        // so it must still be the same list when the pick arrives.
        CTaviApp* app = GetTaviApp();
        CParagraph* para = m_doc->GetCaretWordParagraph();
        if (!app || !para)
            return;
        const CString word = app->GetSpelling().GetMain().GetSuggestion(int(id - ID_SPELL_SUGGESTION_FIRST));
        if (word.IsEmpty())
            return;
        // The word is replaced through the document, not the editor, so the editor's caret is
        // refreshed before afterCommand scrolls to it.
        m_doc->DoCmdReplaceWord(para, m_doc->GetCaretWordStart(), word);
        m_editor.RefreshCaret();
        afterCommand();
    });
    OnCommand(ID_SPELL_ADD_CUSTOM, [this] {
        if (CTaviApp* app = GetTaviApp()) {
            app->SpellCheckCustom(m_doc->GetCaretWord());
            app->GetSpelling().GetCustom().WriteFile("Custom.dct");
        }
        Refresh(false);
    });
    OnCommand(ID_SPELL_IGNORE, [this] {
        if (CTaviApp* app = GetTaviApp())
            app->SpellCheckText(m_doc->GetCaretWord());
        Refresh(false);
    });
    // Builds the entry's text around the caret word in capitals: "colour" gives "Add COLOUR to
    // custom dictionary". With no caret word the entry is disabled and shows the plain text.
    auto spellText = [this](CCmdUI& ui, const char* before, const char* after, const char* none) {
        CString word = m_doc->GetCaretWord();
        ui.Enable(!word.IsEmpty());
        word.MakeUpper();
        ui.SetText(word.IsEmpty() ? CString(none) : CString(before) + word + after);
    };
    CCmdTarget::OnUpdate(ID_SPELL_ADD_CUSTOM, [spellText](CCmdUI& ui) {
        spellText(ui, "Add ", " to custom dictionary", "Add to custom dictionary");
    });
    CCmdTarget::OnUpdate(ID_SPELL_IGNORE, [spellText](CCmdUI& ui) {
        spellText(ui, "Ignore ", " for this session", "Ignore for this session");
    });

    Bind(wxEVT_CONTEXT_MENU, &CTaviView::OnContextMenu, this);
    Bind(wxEVT_RIGHT_DOWN, &CTaviView::OnRightDown, this);
    Bind(wxEVT_SET_CURSOR, &CTaviView::OnSetCursor, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CTaviView::OnHorizontalScroll, this);
}

// Scrolls and repaints only when the editor reports that it replaced something.
void CTaviView::ReplaceSelection(int groupCode, const CString& text)
{
    if (m_editor.ReplaceSelection(groupCode, text)) {
        ScrollToCaret();
        Refresh(false);
    }
}

// ---- scene numbers

wxPoint CTaviView::GetDialogPosition(const CParagraph* para, int lineOffset) const
{
    const int top = DocPos(const_cast<CParagraph*>(para), 0).GetLineBase() - m_topLine;
    const int k = std::max(0, lineOffset + top);
    return ClientToScreen(wxPoint(0, std::min(GetLinesPerPage() - 1, k) * m_lineHeight));
}

void CTaviView::EditSceneNumber()
{
    CParagraph* n = m_editor.GetNumberedParagraph();
    if (!n)
        return;
    // Must come before the dialog position is worked out, which depends on the top line.
    ScrollToCaret();
    // A paragraph without a scene record can still be given a number; the text then starts empty.
    CString text = n->HasSceneRecord() ? n->GetSceneRecord()->number : CString();
    if (askText && askText("Scene Number", text, GetDialogPosition(n, 2)))
        m_editor.ApplySceneNumberEdit(text);
}

// Unlike the number, the extension can be edited only where the caret paragraph already has a
// scene record. Cancel, or no askText set, leaves it as it was.
void CTaviView::EditNumberExtension()
{
    CParagraph* para = m_editor.GetCaretPara();
    if (!para || !para->HasSceneRecord())
        return;
    ScrollToCaret();
    CString text = para->GetSceneRecord()->extension;
    if (askText && askText("Number Extension", text, GetDialogPosition(para, 1)))
        m_editor.ApplyExtensionEdit(text);
}

// ---- context menu

void CTaviView::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    EnsureLayout();
    // A right click places the caret unless it keeps a selection for the menu.
    if (!m_editor.GetCaret().IsEmpty() && !m_editor.HasSelection() && m_lineHeight > 2) {
        m_editor.MoveCaretToLine(LineAt(event.GetY()), event.GetX() + m_scrollX);
        Refresh(false);
    }
    // Skipped so that the toolkit's own handling goes on, from which the context menu event can
    // follow.
    event.Skip();
}

void CTaviView::OnContextMenu(wxContextMenuEvent& event)
{
    // The default position marks a menu asked for by key and is passed on unconverted;
    // ScreenToClient would turn it into an ordinary point that ShowContextMenu could not
    // recognise.
    wxPoint client = event.GetPosition() == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(event.GetPosition());
    ShowContextMenu(client);
}

CONTEXT_MENU_INPUT CTaviView::ContextMenuInput()
{
    CONTEXT_MENU_INPUT input;
    CMainFrame* frame = GetMainFrame();
    CTaviApp* app = GetTaviApp();
    CSpellChecker* spelling = app ? &app->GetSpelling() : nullptr;
    input.spellingOn = g_Settings.ShowSpellErr && spelling && spelling->IsReady() && !spelling->AreMarksSuppressed();
    input.breakdownMode = frame && frame->GetModeFlag(CNestedSplitter::MODE_BREAKDOWN) != 0;
    if (input.spellingOn) {
        // The caret word is brought up to date first, since the suggestions here and the later
        // replace, add and ignore commands all read it from the document.
        m_doc->UpdateCaretWord(&m_editor.GetCaret());
        const CString word = m_doc->GetCaretWord();
        const int count = word.IsEmpty() ? 0 : spelling->GetMain().GetSuggestions(word);
        for (int i = 0; i < count; i++)
            input.suggestions.push_back(spelling->GetMain().GetSuggestion(i));
    }
    return input;
}

// Lists what the menu would offer without showing it, and leaves m_lastMenu alone. It is empty in
// the same mouse and drag states in which ShowContextMenu refuses to open.
std::vector<UINT> CTaviView::GetContextMenuCommands()
{
    std::vector<UINT> ids;
    if (HasCapture() || m_editor.IsMouseSelecting() || m_dragging || !m_editor.GetCaretPara())
        return ids;
    EnsureLayout();
    for (const MENU_ITEM& item : m_editor.BuildContextMenu(ContextMenuInput()))
        if (item.id > 1 && !item.submenu)
            ids.push_back(item.id);
    return ids;
}

void CTaviView::ShowContextMenu(const wxPoint& at)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame || HasCapture() || m_editor.IsMouseSelecting() || m_dragging || !m_editor.GetCaretPara())
        return;
    EnsureLayout();
    wxPoint client = at;
    if (client == wxDefaultPosition) {
        // The menu key: at the caret.
        DocPos caret = m_editor.GetCaret();
        client = wxPoint(caret.GetLineX(CScriptEditor::GetMetrics()) - m_scrollX,
                         (caret.GetScriptLine() - m_topLine + 1) * m_lineHeight);
    }
    m_lastMenu = m_editor.BuildContextMenu(ContextMenuInput());
    Refresh(false);

    wxMenu menu;
    // The resource entry is checked only by the editor's own item.
    FillContextMenu(menu, m_lastMenu, ID_ADD_RESOURCE_TO_SCENE);
    // Picks travel up to the frame, which routes them to the active view.
    frame->SetActiveView(this);
    // GTK takes the focus for the menu; the view keeps its selection and state meanwhile.
    m_inContextMenu = true;
    // Returns only once the menu is closed, so m_inContextMenu stays set for as long as it is
    // open.
    PopupMenu(&menu, client);
    m_inContextMenu = false;
}

// ---- margin, drag and cursors

bool CTaviView::IsInMargin(int x) const
{
    // Expects x with the horizontal scroll already added. With a page margin of 20 and a scroll
    // width of 800, x below 20 or above 780 is margin.
    if (m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT) {
        const int margin = m_doc->GetPageMargin();
        return x < margin || x > GetScrollWidth() - margin;
    }
    return x <= 16;
}

bool CTaviView::OpenMarginFormView()
{
    CMainFrame* frame = GetMainFrame();
    const CString view = m_editor.GetMarginFormView(m_editor.GetCaretPara());
    return frame && !view.IsEmpty() && frame->ActivateViewTab(view) > 0;
}

bool CTaviView::CanDragSelection() const
{
    return m_editor.HasSelection() && HasFocus() && !m_doc->IsRevisedDraft() &&
           !m_editor.SelectionHasSceneWithSteps(false);
}

void CTaviView::OnSetCursor(wxSetCursorEvent& event)
{
    // Cleared first, so that the early return for the margin does not leave the answer from an
    // earlier pointer position.
    m_overSelection = false;
    const int x = event.GetX() + m_scrollX;
    if (IsInMargin(x)) {
        event.SetCursor(*wxSTANDARD_CURSOR);
        return;
    }
    if (CanDragSelection() && !HasCapture()) {
        DocPos pos;
        m_overSelection = m_editor.GetPointPos(LineAt(event.GetY()), x, pos);
    }
    event.SetCursor(m_overSelection ? DragCursor(DRAG_CURSOR_OVER) : wxCursor(wxCURSOR_IBEAM));
}

// Starts without a drop place, so nothing is moved if the button is released before TrackDrop has
// found one.
void CTaviView::BeginDrag()
{
    m_dropShown = false;
    m_dragging = true;
    m_drop.Clear();
    SetCursor(DragCursor(DRAG_CURSOR_OVER));
}

void CTaviView::TrackDrop(int x, int y)
{
    // Here and in EndDrag x is used as a script position, with m_scrollX already in it; y is still
    // a client position.
    const bool outside = x <= 0 || x >= GetScrollWidth();
    const int h = std::max(1, m_lineHeight);
    DocPos drop;
    bool onSelection = false;
    if (!outside) {
        // Rows are taken a quarter line lower than drawn: at 16 pixels a line, y 18 still gives
        // the top line and y 20 the next one. Above the window the top line is used, below the
        // script its last line.
        const int line = std::min(m_topLine + std::max(0, y - h / 4) / h, m_doc->GetScriptLineCount() - 1);
        onSelection = m_editor.GetPointPos(line, x, drop);
    }
    m_overSelection = onSelection;
    bool valid = !outside && drop.GetParagraph() && !onSelection;
    if (valid) {
        // Only the paragraph where the selection ends is tested: if it is a cue, the paragraph
        // right after it is refused as a drop place.
        DocPos start, end;
        m_editor.GetSelectionRange(start, end);
        // A speech stays with its cue.
        if (end.GetParagraph() && end.GetParagraph()->GetType() == PT_CUE && drop.GetParagraph() == end.GetParagraph()->GetNext())
            valid = false;
    }
    // Compared before both members are overwritten below. While the pointer stays at the same
    // valid place, mouse moves cause no repaint.
    const bool moved = !(drop == m_drop) || valid != m_dropShown;
    m_drop = valid ? drop : DocPos();
    m_dropShown = valid;
    SetCursor(DragCursor(valid ? DRAG_CURSOR_DROP : DRAG_CURSOR_NONE));
    if (moved)
        Refresh(false);
}

void CTaviView::EndDrag(int x, int y)
{
    m_dragging = false;
    SetCursor(wxNullCursor);
    // A shown drop place moves the text, and a release over the selection counts as a click. A
    // release anywhere else, such as outside the page, does neither and keeps the selection.
    // m_drop is cleared only afterwards, as the move still needs it.
    if (m_dropShown) {
        m_dropShown = false;
        m_editor.MoveDraggedText(m_drop);
    } else if (m_overSelection) {
        // Let go over the selection: the click places the caret there.
        m_editor.EndSelection(2);
        m_editor.MoveCaretToLine(LineAt(y), x);
    }
    m_overSelection = false;
    m_drop.Clear();
    ScrollToCaret();
    Refresh(false);
}

// ---- horizontal scrolling (the page layout's page may be wider than the window)

void CTaviView::UpdateHorizontalScrollBar()
{
    const int client = ClientSize().GetWidth();
    const int width = GetScrollWidth();
    // A page 900 wide in a client 700 wide can scroll by 0 to 200. If the window grows to 850, the
    // range shrinks to 50 and a larger m_scrollX is pulled back.
    const int range = std::max(0, width - client);
    const int x = std::clamp(m_scrollX, 0, range);
    if (x != m_scrollX) {
        m_scrollX = x;
        Refresh(false);
    }
    if (range == 0) {
        // Hidden: the toolkit keeps a range of 1 with a thumb of 1, never 0; the bar is set
        // again only while it shows, not at every paint (each setting made the toolkit
        // redraw more of the window than the view).
        if (GetScrollRange(wxHORIZONTAL) > GetScrollThumb(wxHORIZONTAL)) {
            SetScrollbar(wxHORIZONTAL, 0, 0, 0);
            ForgetClientSize();
        }
        return;
    }
    // The bar is set only when position, range or thumb differ. Setting it can change the client
    // area, so the remembered size is dropped each time.
    if (GetScrollPos(wxHORIZONTAL) != m_scrollX || GetScrollRange(wxHORIZONTAL) != width ||
        GetScrollThumb(wxHORIZONTAL) != client) {
        SetScrollbar(wxHORIZONTAL, m_scrollX, client, width);
        ForgetClientSize();
    }
}

void CTaviView::ScrollHorizontallyBy(int pixels)
{
    if (pixels == 0)
        return;
    const int range = std::max(0, GetScrollWidth() - ClientSize().GetWidth());
    // Clamping here lets callers pass more than is left, as the scroll to the far end does with
    // the whole scroll width.
    const int x = std::clamp(m_scrollX + pixels, 0, range);
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    UpdateHorizontalScrollBar();
    Refresh(false);
}

void CTaviView::OnHorizontalScroll(wxScrollWinEvent& event)
{
    // Vertical events arrive here too and are skipped, so that another handler can take them.
    if (event.GetOrientation() != wxHORIZONTAL) {
        event.Skip();
        return;
    }
    const wxEventType type = event.GetEventType();
    const int page = ClientSize().GetWidth();
    // At least 1, because a step of 0 would make the line scroll do nothing.
    const int step = std::max(1, GetScreenFontWidths().charWidth);
    // Each case is turned into a relative move. The thumb events come last and carry the target
    // position, so the current scroll is subtracted: target 120 at scroll 50 moves by 70.
    if (type == wxEVT_SCROLLWIN_LINEUP)
        ScrollHorizontallyBy(-step);
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ScrollHorizontallyBy(step);
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        ScrollHorizontallyBy(-page);
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        ScrollHorizontallyBy(page);
    else if (type == wxEVT_SCROLLWIN_TOP)
        ScrollHorizontallyBy(-m_scrollX);
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        ScrollHorizontallyBy(GetScrollWidth());
    else
        ScrollHorizontallyBy(event.GetPosition() - m_scrollX);
    // Paints at once, so the page follows the thumb while it is being dragged.
    Update();
}
