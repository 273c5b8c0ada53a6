// The outline view's mouse: hit tests, cursors, clicks on pictures and text, selection
// with the mouse, drag and drop of rows and sections with auto-scroll.
#include "app/outline/COutlineView.h"

#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "platform/base/Time.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"

#include <algorithm>

namespace {

bool IsStepOrPage(const CElement* e) { return e->GetType() == ET_STEP || e->GetType() == ET_BREAKDOWN_PAGE; }

int ImageOf(const CElement* e)
{
    int selected = -1;
    return e->GetImage(selected);
}

} // namespace

ELEMENT_NODE* COutlineView::HitTest(const CPoint& point, int& part, int* textOffset) const
{
    part = OHT_ROW;
    if (textOffset)
        *textOffset = 0;
    const CSize client = m_wnd.GetClientArea();
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = list ? list->GetNodeAt(m_topIndex) : nullptr;
    int top = 0;
    for (; node; node = list->GetNextNode(node)) {
        const int bottom = top + GetRowHeight(node);
        if (point.y < bottom)
            break;
        top = bottom;
    }
    if (!node || point.y < 0) {
        const bool inside = point.x >= 0 && point.y >= 0 && point.x < client.cx && point.y < client.cy;
        part = inside && !node ? OHT_BELOW : OHT_ROW;
        return nullptr;
    }
    const int bottom = top + GetRowHeight(node);
    if (HasGap(node))
        top += 3;
    const CElement* e = node->element;
    if (CanMoveItem(node) && point.x >= client.cx - 19) {
        part = OHT_RIGHT_GRIP;
        return node;
    }
    int x = point.x - GetItemIndent(node);
    if (x < 0) {
        part = OHT_MARGIN;
        return node;
    }
    const bool section = CanMoveSection(node);
    if (section && x < 15) {
        part = OHT_LEFT_GRIP;
        return node;
    }
    if (section || !IsStepOrPage(e))
        x -= 15;
    const int image = ImageOf(e);
    if (image >= 0) {
        if (x >= 0 && x <= 21) {
            part = section && image != 29 && image != 30 ? OHT_LEFT_GRIP : OHT_IMAGE;
            return node;
        }
        x -= 22;
    }
    if (x >= 0 && point.y > top + 6 && point.y < bottom - 6) {
        part = OHT_TEXT;
        if (textOffset)
            *textOffset = x - 2;
    }
    return node;
}

int COutlineView::GetCursorAt(const CPoint& point) const
{
    if (m_dragMode != DRAG_NONE)
        return m_hasDropTarget ? OUTLINE_CURSOR_DROP : OUTLINE_CURSOR_NO_DROP;
    int part = 0;
    const ELEMENT_NODE* node = HitTest(point, part);
    if (part == OHT_LEFT_GRIP || part == OHT_RIGHT_GRIP)
        return OUTLINE_CURSOR_GRIP;
    if (part == OHT_TEXT && node) {
        const CElement* e = node->element;
        if (e->GetType() == ET_STEP || e->GetType() == ET_CHRONO_DIVIDER)
            return OUTLINE_CURSOR_IBEAM;
        bool silent = false;
        if (IsHeadingNode(node) && IsEditable(node, &silent))
            return OUTLINE_CURSOR_IBEAM;
    }
    return OUTLINE_CURSOR_DEFAULT;
}

void COutlineView::OnLButtonDown(const CPoint& point, bool shift)
{
    (void)shift;
    m_wnd.HideTip();
    EndEdit();
    int part = 0, offset = 0;
    ELEMENT_NODE* node = HitTest(point, part, &offset);
    if (!node)
        return;
    CElement* element = node->element;
    if (element != GetCurrentElement())
        SelectElement(false, element);
    node = FindNode(element);
    if (!node)
        return;
    switch (part) {
    case OHT_IMAGE:
        if (element->GetType() == ET_STEP) {
            auto* step = static_cast<CStep*>(element);
            if (!step->GetOffScreen()) {
                const CElement* scene = m_doc.FindStepSceneDetail(step);
                CParagraph* para = scene ? static_cast<const CMappedElement*>(scene)->GetParagraph() : nullptr;
                m_doc.DoCmdSetStepImplemented(m_wnd.GetSender(), step, step->GetImplemented() ? 0 : 1, para);
            }
        } else if (element->GetType() == ET_BREAKDOWN_PAGE) {
            const int image = ImageOf(element);
            auto* page = static_cast<CBreakdownPage*>(element);
            if (image == 29 || image == 30)
                m_doc.DoCmdSetAsShot(page->IsShot() ? 0 : 1, page);
        }
        break;
    case OHT_LEFT_GRIP: StartDrag(DRAG_SECTION); break;
    case OHT_RIGHT_GRIP: StartDrag(DRAG_ITEM); break;
    case OHT_TEXT: {
        const BYTE type = element->GetType();
        if (type != ET_STEP && type != ET_CHRONO_DIVIDER && !IsHeadingNode(node))
            break;
        if (!BeginEdit(node, offset))
            break;
        if (m_doubleClicked && GetTickCount() - m_lastDoubleClick <= DWORD(m_wnd.GetDoubleClickTime())) {
            SetSelection(-1, -1);
        } else {
            m_mouseSel = true;
            m_anchor = m_caret;
            m_wnd.SetCapture(true);
        }
        m_doubleClicked = false;
        break;
    }
    default: break;
    }
}

void COutlineView::OnLButtonUp(const CPoint& point)
{
    (void)point;
    if (m_dragMode != DRAG_NONE)
        EndDrag();
    if (m_mouseSel) {
        m_mouseSel = false;
        if (m_wnd.HasCapture())
            m_wnd.SetCapture(false);
    }
}

void COutlineView::OnLButtonDblClk(const CPoint& point)
{
    if (IsEditing()) {
        // The blank-delimited word around the caret.
        int from = m_caret, to = m_caret;
        while (from > 0 && m_editText[from - 1] != ' ')
            from--;
        while (to < m_editText.GetLength() && m_editText[to] != ' ')
            to++;
        m_mouseSel = false;
        if (m_wnd.HasCapture())
            m_wnd.SetCapture(false);
        SetSelection(from, to);
        m_lastDoubleClick = GetTickCount();
        m_doubleClicked = true;
        return;
    }
    int part = 0;
    ELEMENT_NODE* node = HitTest(point, part);
    if (!node)
        return;
    const BYTE type = node->element->GetType();
    const char* form = nullptr;
    if (type == ET_SCENE_DETAIL && part != OHT_TEXT)
        form = m_doc.IsTrackingMode() ? "CBreakdownHeaders" : "CSceneFormView";
    else if (type == ET_SEQUENCE_DETAIL && part != OHT_TEXT)
        form = "CSequenceFormView";
    else if (type == ET_ACT_DETAIL && part != OHT_TEXT)
        form = "CActFormView";
    else if (type == ET_BREAKDOWN_PAGE)
        form = "CBreakdownHeaders";
    if (form)
        if (IDocFrame* frame = CTaviDoc::GetFrame())
            frame->ActivateViewTabOf(form);
}

void COutlineView::OnRButtonDown(const CPoint& point)
{
    if (m_dragMode != DRAG_NONE)
        return;
    m_wnd.HideTip();
    EndEdit();
    int part = 0;
    if (ELEMENT_NODE* node = HitTest(point, part); node && node->element != GetCurrentElement())
        SelectElement(false, node->element);
    m_wnd.TakeFocus();
}

void COutlineView::OnMouseMove(const CPoint& point, bool leftDown)
{
    (void)leftDown;
    m_lastMouse = point;
    if (m_dragMode != DRAG_NONE) {
        const int height = m_wnd.GetClientArea().cy;
        const int d = point.y - height;
        m_autoScroll = point.y < -20 ? 3 : point.y < 10 ? 1 : d > 19 ? -3 : d >= -10 ? -1 : 0;
        int part = 0;
        ELEMENT_NODE* node = HitTest(CPoint(point.x, point.y + m_lineHeight[0] / 2), part);
        if (m_autoScroll != 0)
            SetDropTarget(nullptr, false, m_dragMode);
        else if (node)
            SetDropTarget(node->element, true, m_dragMode);
        else
            SetDropTarget(nullptr, part == OHT_BELOW, m_dragMode);
        m_wnd.SetCursorShape(m_hasDropTarget ? OUTLINE_CURSOR_DROP : OUTLINE_CURSOR_NO_DROP);
        return;
    }
    if (m_mouseSel && IsEditing()) {
        ELEMENT_NODE* edited = GetEditedNode();
        int part = 0, offset = 0;
        ELEMENT_NODE* node = HitTest(point, part, &offset);
        int caret = m_anchor;
        if (node && node == edited) {
            int left = 0;
            GetTextArea(node, left);
            caret = CaretFromX(node, m_editText, point.x - left);
        }
        if (caret != m_caret)
            MoveCaret(caret);
    }
}

void COutlineView::StartDrag(int mode)
{
    if (!GetCurrentElement())
        return;
    m_wnd.SetCapture(true);
    m_dragMode = mode;
    SetDropTarget(nullptr, false, mode);
}

void COutlineView::EndDrag()
{
    const int mode = m_dragMode;
    CElement* target = m_dropTarget;
    const bool has = m_hasDropTarget;
    if (m_wnd.HasCapture())
        m_wnd.SetCapture(false);
    SetDropTarget(nullptr, false, mode);
    m_dragMode = DRAG_NONE;
    m_autoScroll = 0;
    if (has) {
        MoveElement(GetCurrentElement(), target, mode);
        InvalidateItem(target, false);
    }
}

void COutlineView::CancelDrag()
{
    if (m_dragMode == DRAG_NONE)
        return;
    if (m_wnd.HasCapture())
        m_wnd.SetCapture(false);
    SetDropTarget(nullptr, false, m_dragMode);
    m_dragMode = DRAG_NONE;
    m_autoScroll = 0;
}

void COutlineView::OnAutoScrollTimer()
{
    if (m_dragMode == DRAG_NONE || m_autoScroll == 0)
        return;
    if (m_autoScroll > 0)
        ScrollUp(m_autoScroll);
    else
        ScrollDown(-m_autoScroll);
}
