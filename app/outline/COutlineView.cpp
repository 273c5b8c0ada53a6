// The outline view's rows: fonts, geometry, painting, scrolling and the document's hints.
#include "app/outline/COutlineView.h"

#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "common/CProgramPalette.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "common/ElementImages.h"
#include "common/SoundCodes.h"
#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/IDocumentApp.h"
#include "platform/gdi/CMeasureDC.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

// The high byte 0x02 is the PALETTERGB form: on a palette device GDI matches the colour against
// the palette selected into the DC, which OnDraw does before it paints.
constexpr COLORREF kBlue = 0x02FF0000;
constexpr COLORREF kBlack = 0x02000000;

// Widths of the zones of a row.
constexpr int kGripZone = 15;
// GetTextArea and DrawItemBox both subtract these zones, so text measured by one and painted by
// the other stays in the same place.
constexpr int kImageZone = 22;
constexpr int kRightGripZone = 19;
constexpr int kMinWidth = 300;

bool IsStepOrPage(const CElement* e) { return e->GetType() == ET_STEP || e->GetType() == ET_BREAKDOWN_PAGE; }

int ImageOf(const CElement* e)
{
    int selected = -1;
    return e->GetImage(selected);
}

} // namespace

// Set by OnSetFocus and kept when the focus leaves, so it still names the view last worked in; the
// destructor clears it.
const COutlineView* COutlineView::s_lastActivated = nullptr;

const OUTLINE_SYSCOLORS& GetOutlineSysColors()
{
    static const OUTLINE_SYSCOLORS colors;
    return colors;
}

COutlineView::COutlineView(CTaviDoc& doc, IOutlineWindow& window) : m_doc(doc), m_wnd(window) {}

COutlineView::~COutlineView()
{
    // The document may still hold this view as its active edit box. The edit is ended here, and
    // the static pointer cleared below, so that neither refers to a destroyed view.
    if (m_doc.GetActiveEditBox() == this)
        m_doc.EndStringEdit();
    if (s_lastActivated == this)
        s_lastActivated = nullptr;
}

void COutlineView::PlayError() { PlayWaveSound(SOUND_ERROR); }

// Takes a null element or a view without a list and answers null, so callers can pass
// GetCurrentElement() straight in.
ELEMENT_NODE* COutlineView::FindNode(const CElement* element) const
{
    CElementList* list = GetElementList();
    return list && element ? list->FindNode(element) : nullptr;
}

// ---- fonts

void COutlineView::RecreateFonts()
{
    int size = 0;
    CString face;
    if (CTaviApp* app = GetTaviApp())
        face = app->LoadFontInfo(5, size);
    else
        face = CTaviApp::DefaultScreenFont(5, size);
    m_faceName = face;
    m_pointSize = std::max(size, 4);
    CMeasureDC dc(m_wnd.GetScreenCaps());
    // Three sizes, 3 points apart, picked by GetRowFont. CreatePointFont takes tenths of a point,
    // so a size of 8 gives 80, 110 and 140.
    for (int i = 0; i < 3; i++) {
        // The method may run again on fonts that already exist; the old GDI object has to go
        // before a new one is attached.
        m_fonts[i].DeleteObject();
        m_fonts[i].CreatePointFont((m_pointSize + 3 * i) * 10, face, &dc);
        dc.SelectObject(&m_fonts[i]);
        TEXTMETRIC tm{};
        // A failed query leaves 0, and OnDraw paints nothing while the height of font 0 is 0.
        m_lineHeight[i] = dc.GetTextMetrics(&tm) ? std::abs(tm.tmHeight) : 0;
        // Taken from the smallest font only, and set in the first pass because the width fallback
        // below needs it in every pass.
        if (i == 0)
            m_avgCharWidth = std::max(5, int(tm.tmAveCharWidth));
        if (!dc.GetCharWidth(0, 255, m_widths[i]))
            std::fill(std::begin(m_widths[i]), std::end(m_widths[i]), m_avgCharWidth);
    }
}

// Adds up the cached widths from RecreateFonts, so no DC is needed. The cast to unsigned char
// matters: a character above 127 could otherwise give a negative index.
int COutlineView::TextWidth(int font, const char* text, int count) const
{
    int w = 0;
    for (int i = 0; i < count; i++)
        w += m_widths[font][static_cast<unsigned char>(text[i])];
    return w;
}

// ---- geometry

int COutlineView::GetRowFont(const ELEMENT_NODE* node) const
{
    // Dividers use the smallest font whatever their level. For the rest, level 3 takes the middle
    // font and level 4 or higher the largest.
    const CElement* e = node->element;
    if (e->HasFlag(ELF_DIVIDER))
        return 0;
    return e->GetLevel() >= 4 ? 2 : e->GetLevel() == 3 ? 1 : 0;
}

bool COutlineView::HasGap(const ELEMENT_NODE* node) const { return IsOutOfSequence(node); }

// A line height of 16 gives 22 pixels, or 25 with the gap strip above the row. OnDraw works out
// the same sum itself, so a change here has to be made there too.
int COutlineView::GetRowHeight(const ELEMENT_NODE* node) const
{
    return std::max(m_lineHeight[GetRowFont(node)], 6) + 6 + (HasGap(node) ? 3 : 0);
}

// The left edge of the row's box. OnDraw fills the margin up to it, GetTextArea starts counting
// from it, and ComputeBracket places the section bracket relative to it.
int COutlineView::GetItemIndent(const ELEMENT_NODE* node) const
{
    const CElement* e = node->element;
    if (e->HasFlag(ELF_DIVIDER))
        return 15;
    switch (e->GetType()) {
    case ET_SCENE_DETAIL: return 45;
    case ET_SEQUENCE_DETAIL:
    case ET_BREAKDOWN_PAGE: return 30;
    case ET_STEP: return 60;
    default: return 15;
    }
}

void COutlineView::GetItemColors(const ELEMENT_NODE* node, COLORREF& text, COLORREF& background) const
{
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    text = sys.windowText;
    background = sys.window;
    const CElement* e = node->element;
    // With StepColorMargins on, OnDraw paints the thread's background colour into the margin
    // instead, and the text keeps the system colours. A step without a thread keeps them in either
    // case.
    if (e->GetType() == ET_STEP && !g_Settings.StepColorMargins) {
        if (const CThread* thread = static_cast<const CStep*>(e)->GetThread())
            thread->GetColors(text, background);
    } else if (e->GetType() == ET_CHRONO_DIVIDER) {
        text = RGB(255, 255, 255);
        background = RGB(0, 0, 0);
    }
}

// Returns the width of the text and sets left to its start. For a movable step with an image in a
// window 400 wide: left is 60 + 22 + 2 = 84, right is 396 - 19 = 377, so the result is 293.
int COutlineView::GetTextArea(const ELEMENT_NODE* node, int& left) const
{
    const int width = std::max(int(m_wnd.GetClientArea().cx), kMinWidth);
    left = GetItemIndent(node);
    // Steps and breakdown pages give up the grip zone when they have no section to move; other
    // rows keep it empty, so their texts line up whether or not a grip is shown.
    if (CanMoveSection(node) || !IsStepOrPage(node->element))
        left += kGripZone;
    if (ImageOf(node->element) >= 0)
        left += kImageZone;
    left += 2;
    int right = width - 4;
    if (CanMoveItem(node))
        right -= kRightGripZone;
    return std::max(right - left, 0);
}

bool COutlineView::CanMoveSection(const ELEMENT_NODE* node) const
{
    const CElement* e = node->element;
    if (e->HasFlag(ELF_OUTLINE_MARK)) {
        // The cast relies on each element with ELF_OUTLINE_MARK being a CMappedElement. The lock
        // test applies only while its paragraph is in the script; one locked paragraph in the
        // scene holds the whole section in place.
        const CParagraph* para = static_cast<const CMappedElement*>(e)->GetParagraph();
        if (m_doc.IsParagraphInScript(para) && para->SceneHasLockedParagraph())
            return false;
    }
    const CElementList* list = GetElementList();
    return list && list->HasChildren(node);
}

bool COutlineView::CanMoveItem(const ELEMENT_NODE* node) const
{
    const CElement* e = node->element;
    if (e->HasFlag(ELF_OUTLINE_MARK)) {
        const CParagraph* para = static_cast<const CMappedElement*>(e)->GetParagraph();
        if (m_doc.IsParagraphInScript(para) && para->SceneHasLockedParagraph())
            return false;
    }
    // A step already implemented stays where it is, and so does a scene detail with implemented
    // steps under it.
    if (e->GetType() == ET_STEP)
        return !static_cast<const CStep*>(e)->GetImplemented();
    if (e->GetType() == ET_SCENE_DETAIL)
        return !m_doc.HasImplementedSteps(e);
    return true;
}

// Lays the rows out from the top index, which sits at y 0. The last row may be cut off by the
// window's bottom, since only its top has to lie inside. An absent list gives an empty result.
std::vector<OUTLINE_ROW> COutlineView::GetVisibleRows() const
{
    std::vector<OUTLINE_ROW> rows;
    CElementList* list = GetElementList();
    if (!list)
        return rows;
    const int height = m_wnd.GetClientArea().cy;
    int y = 0;
    for (ELEMENT_NODE* n = list->GetNodeAt(m_topIndex); n && y < height; n = list->GetNextNode(n)) {
        OUTLINE_ROW row;
        row.node = n;
        row.gap = HasGap(n);
        row.top = y;
        row.bottom = y + GetRowHeight(n);
        y = row.bottom;
        rows.push_back(row);
    }
    return rows;
}

// Gives the row's place in client coordinates, even when it lies outside the window, and false
// when the element is not in the list. With makeVisible it may also change m_topIndex, so
// positions measured before the call are then out of date.
bool COutlineView::GetElementRect(const CElement* element, CRect& rect, bool makeVisible)
{
    CElementList* list = GetElementList();
    if (!list || !element)
        return false;
    const CSize client = m_wnd.GetClientArea();
    // Rows above the top have negative tops; those below run on past the bottom.
    int index = 0, y = 0;
    ELEMENT_NODE* node = list->GetNextNode();
    const int top = std::min(m_topIndex, std::max(list->GetCount() - 1, 0));
    // Walks only as far as the top row. Meeting the element on the way means it lies above the
    // window.
    for (; node && index < top; node = list->GetNextNode(node), index++)
        if (node->element == element)
            break;
    if (node && node->element == element && index < top) {
        // Summing the heights from the element down to the top row gives its distance above y 0:
        // with rows of 20, an element three rows up gets y = -60.
        for (ELEMENT_NODE* n = node; n && index < top; n = list->GetNextNode(n), index++)
            y -= GetRowHeight(n);
    } else {
        for (; node && node->element != element; node = list->GetNextNode(node))
            y += GetRowHeight(node);
    }
    if (!node)
        return false;
    rect = CRect(0, y, std::max(int(client.cx), kMinWidth), y + GetRowHeight(node));
    if (makeVisible && (rect.top < 0 || rect.bottom > client.cy)) {
        // A third of the height from the top, never past the last scroll position.
        const int row = list->IndexOf(element);
        int newTop = row;
        // Adds rows above the element while they and the row itself fit in a third of the height.
        // With 300 pixels and rows of 20, four rows fit above, and the element ends up at 80 to
        // 100.
        for (int above = GetRowHeight(node); newTop > 0;) {
            const int h = GetRowHeight(list->GetNodeAt(newTop - 1));
            if (above + h > client.cy / 3)
                break;
            above += h;
            newTop--;
        }
        newTop = std::min(newTop, GetLastScrollPosition());
        if (newTop != m_topIndex) {
            m_topIndex = std::max(newTop, 0);
            InvalidateView();
            UpdateScrollBars();
        }
        // The top index may have changed, so the place is measured again. Passing false keeps this
        // from going round more than once.
        return GetElementRect(element, rect, false);
    }
    return true;
}

// ---- scrolling

int COutlineView::GetLastScrollPosition() const
{
    CElementList* list = GetElementList();
    if (!list || list->GetCount() == 0)
        return 0;
    const int height = m_wnd.GetClientArea().cy;
    int index = list->GetCount();
    int used = 0;
    // Counts from the end how many rows fit wholly, then goes two rows further to leave some space
    // under the last one. With 100 rows of 20 in 400 pixels, 20 fit, index falls to 80 and the
    // result is 82. The cap keeps short lists on an existing row.
    for (ELEMENT_NODE* n = list->GetPrevNode(); n; n = list->GetPrevNode(n)) {
        used += GetRowHeight(n);
        if (used > height)
            break;
        index--;
    }
    return std::min(index + 2, list->GetCount() - 1);
}

// Keeps the top index on an existing row, or at 0 for an empty or absent list. Rows can vanish
// between two paints, which is why OnDraw calls this as well.
void COutlineView::ClampTopIndex()
{
    CElementList* list = GetElementList();
    const int count = list ? list->GetCount() : 0;
    m_topIndex = std::clamp(m_topIndex, 0, std::max(count - 1, 0));
}

// Only stores the position; repainting and the scroll bar are left to the caller.
void COutlineView::SetTopIndex(int index)
{
    m_topIndex = index;
    ClampTopIndex();
}

void COutlineView::UpdateScrollBars()
{
    CElementList* list = GetElementList();
    const int count = list ? list->GetCount() : 0;
    if (!list || count == 0) {
        m_wnd.SetScrollBar(0, 1, 0);
        return;
    }
    const int last = GetLastScrollPosition();
    // With 100 rows and a last position of 82, the page is 18. A Win32 scroll bar stops at its
    // maximum - page + 1, here 99 - 18 + 1 = 82, so the thumb ends where SB_BOTTOM goes.
    const int page = count - last;
    m_wnd.SetScrollBar(count - 1, page > 0 && count != last ? page : 1, m_topIndex);
}

void COutlineView::ScrollUp(int rows)
{
    CElementList* list = GetElementList();
    if (!list)
        return;
    rows = std::min(rows, m_topIndex);
    if (rows <= 0)
        return;
    int dy = 0;
    // Row heights differ, so the distance in pixels is the sum of the rows coming into view,
    // measured before m_topIndex moves.
    for (int i = 1; i <= rows; i++)
        dy += GetRowHeight(list->GetNodeAt(m_topIndex - i));
    m_topIndex -= rows;
    // While a full repaint is pending, the pixels on the screen are out of date and moving them
    // would gain nothing, so everything is invalidated instead.
    if (m_paintPending)
        m_wnd.InvalidateAll();
    else
        m_wnd.ScrollContent(dy);
    m_wnd.UpdateNow();
    UpdateScrollBars();
    RefreshCaret();
}

void COutlineView::ScrollDown(int rows)
{
    CElementList* list = GetElementList();
    if (!list)
        return;
    // The last row can become the top one but not leave the window. An empty list gives a negative
    // number and returns below.
    rows = std::min(rows, list->GetCount() - 1 - m_topIndex);
    if (rows <= 0)
        return;
    int dy = 0;
    ELEMENT_NODE* n = list->GetNodeAt(m_topIndex);
    // Here the rows leaving at the top are summed; the content moves up by that much, hence the
    // negative distance below.
    for (int i = 0; i < rows && n; i++, n = list->GetNextNode(n))
        dy += GetRowHeight(n);
    m_topIndex += rows;
    if (m_paintPending)
        m_wnd.InvalidateAll();
    else
        m_wnd.ScrollContent(-dy);
    m_wnd.UpdateNow();
    UpdateScrollBars();
    RefreshCaret();
}

void COutlineView::ScrollTo(int index)
{
    const int old = m_topIndex;
    CElementList* list = GetElementList();
    const int clamped = std::clamp(index, 0, std::max((list ? list->GetCount() : 0) - 1, 0));
    // A position outside the list is brought to the nearest end with a full repaint; positions
    // inside scroll by the difference, and an unchanged one does nothing.
    if (clamped != index) {
        m_topIndex = clamped;
        InvalidateView();
        UpdateScrollBars();
        return;
    }
    if (index < old)
        ScrollUp(old - index);
    else if (index > old)
        ScrollDown(index - old);
}

void COutlineView::OnScroll(int code, int position)
{
    CElementList* list = GetElementList();
    if (!list)
        return;
    const int height = m_wnd.GetClientArea().cy;
    switch (code) {
    case SB_LINE_UP: ScrollUp(1); break;
    case SB_LINE_DOWN: ScrollDown(1); break;
    case SB_PAGE_UP: {
        // The present top row becomes the lowest wholly visible one.
        int index = m_topIndex;
        int used = GetRowHeight(list->GetNodeAt(index));
        // With a height of 100, rows of 20 and top row 10, four more rows fit and index stops at
        // 6; row 10 then fills 80 to 100.
        while (index > 0) {
            const int h = GetRowHeight(list->GetNodeAt(index - 1));
            if (used + h > height)
                break;
            used += h;
            index--;
        }
        // When not even one row fits above the present one, the view still moves by a row. At the
        // very top this passes -1, which ScrollTo brings back to 0.
        ScrollTo(index == m_topIndex ? m_topIndex - 1 : index);
        break;
    }
    case SB_PAGE_DOWN: {
        // The present lowest visible row becomes the top.
        const std::vector<OUTLINE_ROW> rows = GetVisibleRows();
        // Six rows in view move the top by five, so a last row that was cut off is shown whole. At
        // least one row is moved even if a single row fills the window.
        int index = m_topIndex + std::max(int(rows.size()) - 1, 1);
        ScrollTo(std::min(index, list->GetCount() - 1));
        break;
    }
    case SB_THUMB: ScrollTo(position); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(GetLastScrollPosition()); break;
    default: break;
    }
}

// ---- invalidation

void COutlineView::InvalidateView()
{
    // One full repaint covers later requests, so they are dropped until OnDraw clears the flag.
    if (m_paintPending)
        return;
    m_paintPending = true;
    m_wnd.InvalidateAll();
}

void COutlineView::InvalidateItem(const CElement* element, bool makeVisible)
{
    // A pending repaint makes a rectangle needless, but a request to make the row visible still
    // has to go through because it may scroll.
    if (!element || (m_paintPending && !makeVisible))
        return;
    CRect rect;
    // The order of the tests matters: GetElementRect may scroll and ask for a full repaint, so
    // m_paintPending is looked at again only after it. Rows outside the window are not
    // invalidated.
    if (GetElementRect(element, rect, makeVisible) && !m_paintPending && rect.bottom > 0 &&
        rect.top < m_wnd.GetClientArea().cy)
        m_wnd.InvalidateRect(rect);
}

// Works out the two bars joining the current row to the end of its section and returns 0 when
// there is none. Painting and invalidation both use it, so the area repainted matches what was
// drawn.
int COutlineView::ComputeBracket(CRect& vertical, CRect& horizontal) const
{
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = GetCurrentNode();
    if (!list || !node || !CanMoveSection(node))
        return 0;
    ELEMENT_NODE* end = list->GetSectionEnd(node);
    if (!end || end == node)
        return 0;
    const std::vector<OUTLINE_ROW> rows = GetVisibleRows();
    const int height = m_wnd.GetClientArea().cy;
    // Rows outside the window still bound the bracket: above the top at 0, below at the bottom.
    auto rowOf = [&](const ELEMENT_NODE* n, int& top, int& bottom) {
        for (const OUTLINE_ROW& r : rows)
            if (r.node == n) {
                // The gap strip belongs to the row's height but not to its box, so the bracket
                // starts under it.
                top = r.top + (r.gap ? 3 : 0);
                bottom = r.bottom;
                return true;
            }
        const int index = list->IndexOf(n->element);
        top = bottom = index < m_topIndex ? 0 : height;
        return false;
    };
    int curTop = 0, curBottom = 0, endTop = 0, endBottom = 0;
    rowOf(node, curTop, curBottom);
    rowOf(end, endTop, endBottom);
    // The vertical bar is 4 pixels wide and starts 7 into the grip zone. For an indent of 15 it
    // covers 22 to 26; an end row with indent 60 takes the horizontal bar to 57.
    const int x = GetItemIndent(node) + 7;
    const int middle = (endTop + endBottom) / 2;
    const int endIndent = GetItemIndent(end) - 3;
    if (list->IsBefore(end->element, node->element)) {
        // A day's bracket runs up from the divider to its first page.
        vertical = CRect(x, middle, x + 4, curTop);
    } else {
        vertical = CRect(x, curBottom, x + 4, middle + 2);
    }
    // The end row may be indented less than the current one, so the smaller edge is taken as left
    // to keep the rectangle the right way round.
    horizontal = CRect(std::min(x, endIndent), middle - 2, std::max(x + 4, endIndent), middle + 2);
    return 1;
}

void COutlineView::InvalidateSectionBracket(const CElement* element)
{
    if (m_paintPending || !element)
        return;
    // The bracket belongs to the current row; its box covers the rows it spans.
    CRect vertical, horizontal;
    if (element == GetCurrentElement() && ComputeBracket(vertical, horizontal)) {
        CRect box = vertical;
        box.UnionRect(box, horizontal);
        // UnionRect gives the exact box of both bars; two pixels more on each side leave a margin
        // around it.
        box.InflateRect(2, 2);
        m_wnd.InvalidateRect(box);
        return;
    }
    // Not current (any more): the bracket it had spans its section's rows.
    CElementList* list = GetElementList();
    // OnCurrentChanged passes the former element when the current one is already another, so
    // ComputeBracket can no longer describe its bracket. The full rows from the element to its
    // section's end are repainted instead.
    ELEMENT_NODE* node = FindNode(element);
    ELEMENT_NODE* end = node && list ? list->GetSectionEnd(node) : nullptr;
    if (!end || end == node)
        return;
    CRect a, b;
    if (GetElementRect(element, a, false) && GetElementRect(end->element, b, false)) {
        a.UnionRect(a, b);
        m_wnd.InvalidateRect(a);
    }
}

// ---- painting

void COutlineView::DrawFrame(CDC& dc, const CRect& r, int width, COLORREF color)
{
    // The four strips lie inside the rectangle, so the frame never paints over a neighbouring row.
    dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + width), color);
    dc.FillSolidRect(CRect(r.left, r.bottom - width, r.right, r.bottom), color);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + width, r.bottom), color);
    dc.FillSolidRect(CRect(r.right - width, r.top, r.right, r.bottom), color);
}

void COutlineView::DrawGrip(CDC& dc, int x, const CRect& box)
{
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    // The grip is as high as a line of the middle font but leaves the box at least a pixel above
    // and below. A box of 20 and a line of 16 give a grip of 16, starting 2 down.
    const int height = std::min(box.Height() - 2, std::max(m_lineHeight[1], 1));
    const int top = box.top + (box.Height() - height) / 2;
    for (int bar = 0; bar < 2; bar++) {
        const int left = x + bar * 4;
        dc.FillSolidRect(CRect(left, top, left + 2, top + height), sys.buttonShadow);
        // The light bar is one pixel narrower and shorter than the dark one beneath it, which
        // leaves a shadow at the right and bottom.
        dc.FillSolidRect(CRect(left, top, left + 1, top + height - 1), sys.buttonHighlight);
    }
}

// Paints the box and cuts each used zone off the rectangle, grips and image in turn, until only
// the text field is left for DrawItem. The zones must match those in GetTextArea.
void COutlineView::DrawItemBox(CDC& dc, CRect rect, const ELEMENT_NODE* node, int rowTop, bool gap)
{
    (void)rowTop;
    (void)gap;
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    dc.FillSolidRect(rect, sys.buttonFace);
    // The raised frame: light top and left, dark bottom and right.
    dc.FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), sys.buttonHighlight);
    dc.FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), sys.buttonHighlight);
    dc.FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), sys.darkShadow);
    dc.FillSolidRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), sys.darkShadow);
    rect.top += 1;
    rect.bottom -= 1;
    rect.right -= 5;
    const CElement* e = node->element;
    if (CanMoveSection(node)) {
        DrawGrip(dc, rect.left + 4, rect);
        rect.left += kGripZone;
    } else if (!IsStepOrPage(e)) {
        rect.left += kGripZone;
    }
    if (CanMoveItem(node)) {
        DrawGrip(dc, rect.right - 11, rect);
        rect.right -= kRightGripZone;
    }
    const int image = ImageOf(e);
    if (image >= 0) {
        const int centre = (rect.top + rect.bottom) / 2;
        DrawElementImage(dc, image, rect.left + 2, centre - 8);
        // The flag is tested before the cast, since only mapped elements have a paragraph to ask
        // for a bookmark.
        if (e->HasFlag(ELF_MAPPED)) {
            const CParagraph* para = static_cast<const CMappedElement*>(e)->GetParagraph();
            if (m_doc.IsParagraphInScript(para) && para->IsBookmarked())
                DrawElementImage(dc, 1, rect.left, centre - 10);
        }
        rect.left += kImageZone;
    }
    int left = 0;
    // In a 400-wide window a movable step with an image has left at 82 here, and 82 + 293 + 4
    // gives 379. DrawItem takes 2 off each side, leaving 84 to 377, just what GetTextArea reports.
    rect.right = rect.left + GetTextArea(node, left) + 4;
    dc.SelectObject(&m_fonts[GetRowFont(node)]);
    DrawItem(dc, rect, node);
}

void COutlineView::DrawItem(CDC& dc, CRect rect, const ELEMENT_NODE* node)
{
    COLORREF text = 0, background = 0;
    GetItemColors(node, text, background);
    dc.FillSolidRect(rect, background);
    rect.DeflateRect(2, 2);
    dc.SetBkMode(TRANSPARENT);
    const int font = GetRowFont(node);
    // The row being edited shows m_editText, not the element's name, and is drawn in up to three
    // pieces so that each can have its own colours.
    if (node->element == m_editElement) {
        // The edit line: the selection in exchanged colours, an offered completion grey.
        const int n = m_editText.GetLength();
        const char* s = m_editText.GetString();
        int from = n, to = n;
        // Anchor and caret can stand in either order. With the anchor at 7 and the caret at 3 in
        // ten characters, the pieces are 0 to 3, 3 to 7 and 7 to 10; without a selection the first
        // piece is the whole text.
        if (m_selShown) {
            from = std::min(m_anchor, m_caret);
            to = std::max(m_anchor, m_caret);
        }
        const bool offered = IsAutoTypeOffered();
        int x = rect.left;
        // Empty pieces are skipped, and x moves on by the cached width so the next piece starts
        // where this one ended.
        auto part = [&](int a, int b, COLORREF ink, COLORREF paper, bool fill) {
            if (b <= a)
                return;
            const int w = TextWidth(font, s + a, b - a);
            if (fill)
                dc.FillSolidRect(CRect(x, rect.top, std::min(x + w, int(rect.right)), rect.top + m_lineHeight[font]), paper);
            dc.SetTextColor(ink);
            dc.ExtTextOut(x, rect.top, ETO_CLIPPED, &rect, s + a, UINT(b - a), nullptr);
            x += w;
        };
        if (offered) {
            // The caret separates what was typed from what is offered: everything after it is
            // drawn grey.
            part(0, m_caret, text, background, false);
            part(m_caret, n, GetOutlineSysColors().grayText, background, false);
        } else {
            part(0, from, text, background, false);
            part(from, to, background, text, true);
            part(to, n, text, background, false);
        }
        return;
    }
    dc.SetTextColor(text);
    const CString name = node->element->GetName(EF_NAME);
    DrawTextAligned(&dc, name, name.GetLength(), rect, DT_SINGLELINE | DT_END_ELLIPSIS);
}

void COutlineView::DrawSectionBracket(CDC& dc, const std::vector<OUTLINE_ROW>& rows, int width)
{
    (void)rows;
    (void)width;
    CRect vertical, horizontal;
    if (!ComputeBracket(vertical, horizontal))
        return;
    // The focus decides the colour, which is why both focus handlers invalidate the bracket as
    // well as the current row.
    const COLORREF color = m_wnd.HasFocus() ? kBlue : kBlack;
    dc.FillSolidRect(vertical, color);
    dc.FillSolidRect(horizontal, color);
}

void COutlineView::OnDraw(CDC& dc)
{
    // Cleared before anything else, even if nothing gets painted below; left set, it would make
    // InvalidateView drop every later request.
    m_paintPending = false;
    CRect clip;
    dc.GetClipBox(&clip);
    if (m_lineHeight[0] == 0 || clip.IsRectEmpty())
        return;
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    dc.SelectPalette(&GetProgramPalette().GetPalette(), FALSE);
    CElementList* list = GetElementList();
    if (!list) {
        dc.FillSolidRect(clip, sys.buttonShadow);
        return;
    }
    ClampTopIndex();
    const int width = std::max(int(m_wnd.GetClientArea().cx), kMinWidth);
    const CElement* current = GetCurrentElement();
    const bool focus = m_wnd.HasFocus();
    int y = 0;
    bool allDrawn = true;
    ELEMENT_NODE* n = list->GetNodeAt(m_topIndex);
    for (; n; n = list->GetNextNode(n)) {
        const bool gap = HasGap(n);
        const int bottom = y + std::max(m_lineHeight[GetRowFont(n)], 6) + 6 + (gap ? 3 : 0);
        // Rows above the clip box are not painted, but their heights still count towards the
        // position of those below.
        if (bottom <= clip.top) {
            y = bottom;
            continue;
        }
        if (y >= clip.bottom) {
            // The end of the list was not reached, so y is not the bottom of the last row and the
            // drop line after it must not be drawn.
            allDrawn = false;
            break;
        }
        int top = y;
        if (gap) {
            dc.FillSolidRect(CRect(clip.left, top, clip.right, top + 3), sys.buttonShadow);
            top += 3;
        }
        const CElement* e = n->element;
        const int indent = GetItemIndent(n);
        COLORREF margin = sys.buttonShadow;
        int mark = -1;
        // A step's thread colours its margin here, while GetItemColors leaves the text field plain
        // under the same setting.
        if (g_Settings.StepColorMargins && e->GetType() == ET_STEP) {
            if (const CThread* thread = static_cast<const CStep*>(e)->GetThread()) {
                COLORREF ink = 0;
                thread->GetColors(ink, margin);
            }
        } else if (e->GetType() == ET_BREAKDOWN_PAGE && m_highlighted &&
                   static_cast<const CBreakdownPage*>(e)->GetResources().FindNode(m_highlighted)) {
            margin = sys.highlight;
            const BYTE type = m_highlighted->GetType();
            mark = type == ET_LOCATION ? 27 : type == ET_SET ? 21 : type == ET_CHARACTER ? 19 : 25;
        }
        dc.FillSolidRect(CRect(0, top, indent, bottom), margin);
        dc.FillSolidRect(CRect(0, top, indent, top + 1), sys.buttonFace);
        // Centres a 16-pixel image in the margin: an indent of 30 puts it at x 7.
        if (mark >= 0)
            DrawElementImage(dc, mark, (indent - 16) / 2, (top + bottom) / 2 - 8);
        DrawItemBox(dc, CRect(indent, top, width, bottom), n, y, gap);
        const int markY = top + 1;
        if (m_hasDropTarget && m_dropTarget == e)
            dc.FillSolidRect(CRect(0, markY, width, markY + 3), kBlue);
        // The row under edit gets no frame. The frame's colour shows whether the view has the
        // focus.
        if (e == current && e != m_editElement)
            DrawFrame(dc, CRect(indent, std::max(markY - 1, 1), width - 2, bottom - 2), 3, focus ? kBlue : kBlack);
        y = bottom;
    }
    // Comes after all rows because the bars run across the margins of several of them and would be
    // painted over.
    DrawSectionBracket(dc, {}, width);
    // The area under the last row is filled only when the rows end above the clip box's bottom;
    // the footer goes on top of that fill.
    if (y < clip.bottom)
        dc.FillSolidRect(CRect(clip.left, y, clip.right, clip.bottom), sys.buttonShadow);
    if (y < clip.bottom) {
        dc.SelectObject(&m_fonts[0]);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(sys.buttonFace);
        // The right edge is the anchor for the footer. The former alignment is put back because
        // the other text calls count from the left.
        const UINT align = dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(width - 4, y, m_footer);
        dc.SetTextAlign(align);
    }
    // A drop target of null with m_hasDropTarget set means the place after the last row.
    if (allDrawn && m_hasDropTarget && !m_dropTarget)
        dc.FillSolidRect(CRect(0, y + 1, width, y + 4), kBlue);
    // The view paints its own caret, last of all so that no row covers it.
    if (m_caretShown && m_caretBlinkOn && m_editElement)
        dc.FillSolidRect(m_caretRect, RGB(0, 0, 0));
}

// ---- life cycle and hints

void COutlineView::OnInitialUpdate()
{
    RestoreScrollPosition();
    // The fonts must exist before the scroll bar is set, since its page depends on row heights.
    RecreateFonts();
    UpdateScrollBars();
    InvalidateView();
}

void COutlineView::OnShow() { UpdateScrollBars(); }

void COutlineView::OnSize()
{
    EndEdit();
    UpdateScrollBars();
    InvalidateView();
}

void COutlineView::OnSetFocus()
{
    TraceStep("COutlineView::OnSetFocus");
    s_lastActivated = this;
    // The frame and bracket change from black to blue with the focus, so they alone need
    // repainting.
    InvalidateItem(GetCurrentElement(), false);
    InvalidateSectionBracket(GetCurrentElement());
}

void COutlineView::OnKillFocus()
{
    EndEdit();
    CancelDrag();
    InvalidateItem(GetCurrentElement(), false);
    InvalidateSectionBracket(GetCurrentElement());
}

void COutlineView::OnDestroy()
{
    // The edit is closed and the scroll position saved while the window and the document can still
    // be used.
    EndEdit();
    SaveScrollPosition();
}

void COutlineView::OnUpdate(const void* sender, int hint, void* object)
{
    (void)sender;
    switch (hint) {
    case HINT_REDRAW_ALL: InvalidateView(); break;
    case HINT_COMMAND_STARTING: EndEdit(); break;
    case HINT_DOCUMENT_STORING:
        // An automatic save may come while the user is typing, so it leaves the edit open and the
        // scroll position unsaved.
        if (!(GetDocumentApp() && GetDocumentApp()->m_autoSaveBusy)) {
            EndEdit();
            SaveScrollPosition();
        }
        break;
    case HINT_LIST_SPLICED:
        EndEdit();
        InvalidateView();
        break;
    case HINT_STEP_IMPLEMENTED: InvalidateView(); break;
    case HINT_BOOKMARK: {
        auto* para = static_cast<CParagraph*>(object);
        InvalidateItem(m_doc.GetParaElement(para), false);
        InvalidateItem(m_doc.GetBreakdownPage(para), false);
        break;
    }
    case HINT_DOCUMENT_EMPTIED:
        // Ends the edit while m_editElement is still set; after that, each pointer to an element
        // is dropped because the document's elements are gone.
        EndEdit();
        m_editElement = nullptr;
        m_findElement = nullptr;
        m_dropTarget = nullptr;
        m_hasDropTarget = false;
        m_highlighted = nullptr;
        m_topIndex = 0;
        InvalidateView();
        break;
    case HINT_THREAD_COLOURS: {
        CElementList* list = GetElementList();
        // Only the steps of the thread that changed are repainted, and none when a full repaint is
        // on its way.
        if (list && !m_paintPending)
            for (CElement* e : *list)
                if (e->GetType() == ET_STEP && static_cast<CStep*>(e)->GetThread() == object)
                    InvalidateItem(e, false);
        break;
    }
    case HINT_STEP_THREAD: InvalidateItem(static_cast<CElement*>(object), false); break;
    case HINT_STRING_CHANGED:
        if (m_wnd.IsVisible() && object && FindNode(static_cast<CElement*>(object)))
            InvalidateItem(static_cast<CElement*>(object), false);
        break;
    case HINT_CURRENT_RESOURCE:
    case HINT_CURRENT_CHARACTER:
    case HINT_CURRENT_LOCATION:
        m_highlighted = hint == HINT_CURRENT_RESOURCE    ? m_doc.GetCurrentResource()
                        : hint == HINT_CURRENT_CHARACTER ? m_doc.GetCurrentCharacter()
                                                         : m_doc.GetCurrentLocation();
        // Breakdown pages are indented by 30, and the highlight and its image are drawn in that
        // margin, so this strip is all that changes.
        if (!m_paintPending)
            m_wnd.InvalidateRect(CRect(0, 0, 30, m_wnd.GetClientArea().cy));
        break;
    default: break;
    }
}

void COutlineView::OnRemovingElement(CElement* element)
{
    TraceStep("OnRemovingElement");
    EndEdit();
    CElementList* list = GetElementList();
    // The element must still be in the list when this runs; its index decides how the top row
    // moves.
    const int index = list ? list->IndexOf(element) : -1;
    if (index >= 0 && m_topIndex > 0) {
        // Removing a row above the window shifts the rest down by one index. With top row 10 and
        // row 4 removed, the top becomes 9 and the same rows stay in view.
        if (index < m_topIndex)
            m_topIndex--;
        else if (m_topIndex >= list->GetCount() - 1)
            m_topIndex = GetLastScrollPosition();
    }
    // m_dropTarget itself keeps the old pointer, so it may be used only while m_hasDropTarget is
    // set.
    if (m_dropTarget == element)
        m_hasDropTarget = false;
    if (m_wnd.IsVisible()) {
        InvalidateView();
        UpdateScrollBars();
    }
}

void COutlineView::OnElementInserted(CElement* element)
{
    TraceStep("OnElementInserted");
    if (!m_wnd.IsVisible())
        return;
    EndEdit();
    CElementList* list = GetElementList();
    const int index = list ? list->IndexOf(element) : -1;
    // A row added above the window moves the top index along with the rows, so the view stands
    // still. A row added elsewhere is scrolled into view.
    if (index >= 0 && index < m_topIndex)
        m_topIndex = std::min(m_topIndex + 1, list->GetCount() - 1);
    else
        InvalidateItem(element, true);
    InvalidateView();
    UpdateScrollBars();
}

// ---- the current element

void COutlineView::SelectElement(bool quiet, CElement* element)
{
    (void)quiet;
    (void)element;
}

// Runs after the document's current element has changed, with the former one passed in, so that
// both rows and both brackets are repainted. A drag in progress is given up, and searching starts
// anew from the current element.
void COutlineView::OnCurrentChanged(CElement* old, bool scroll)
{
    CancelDrag();
    InvalidateItem(old, false);
    InvalidateSectionBracket(old);
    CElement* current = GetCurrentElement();
    InvalidateItem(current, scroll);
    InvalidateSectionBracket(current);
    SetFindPosition(current, -1);
}

void COutlineView::SetDropTarget(CElement* target, bool hasTarget, int mode)
{
    (void)mode;
    CElementList* list = GetElementList();
    CElement* current = GetCurrentElement();
    if (hasTarget && list) {
        // Before itself or before the next row is no move at all.
        ELEMENT_NODE* node = FindNode(current);
        ELEMENT_NODE* next = node ? list->GetNextNode(node) : nullptr;
        // The third case is the last row dropped at the end of the list, where target is null and
        // there is no next row.
        if (target == current || (next && target == next->element) || (!next && !target && node))
            hasTarget = false;
    }
    // Nothing is repainted while the mouse stays over the same target.
    if (hasTarget == m_hasDropTarget && (!hasTarget || target == m_dropTarget))
        return;
    // The old and the new mark: a row's top, or the line below the last row.
    auto invalidate = [&](CElement* t, bool has) {
        if (!has)
            return;
        if (t) {
            InvalidateItem(t, false);
        } else if (list) {
            CRect r;
            // OnDraw puts the end mark 1 to 4 pixels under the last row, inside this strip. With
            // no rows the mark is at the top of the window.
            if (ELEMENT_NODE* last = list->GetPrevNode(); last && GetElementRect(last->element, r, false))
                m_wnd.InvalidateRect(CRect(0, r.bottom - 2, r.right, r.bottom + 6));
            else
                m_wnd.InvalidateRect(CRect(0, 0, std::max(int(m_wnd.GetClientArea().cx), kMinWidth), 6));
        }
    };
    // The old mark is invalidated before the members change and the new one after, so one
    // disappears as the other is drawn.
    invalidate(m_dropTarget, m_hasDropTarget);
    m_dropTarget = hasTarget ? target : nullptr;
    m_hasDropTarget = hasTarget;
    invalidate(m_dropTarget, m_hasDropTarget);
}

// ---- printing

void COutlineView::PreviewReport(int kind, int subtype)
{
    if (!m_doc.CheckIntegrity(true))
        m_doc.ShowReport(kind, subtype);
}
