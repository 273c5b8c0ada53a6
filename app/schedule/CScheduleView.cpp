/*
 * Shows one unit's schedule as a strip board: a strip for each breakdown page, with divider rows
 * for ends of day and travel days. The view edits through document commands and learns of changes
 * from hints in OnUpdate, which repaint, follow the current page or choose another unit. SetUnit
 * changes the unit and keeps the pickers and the pane's remembered slot in step. m_unit can go
 * stale when units are deleted, so GetElementList and GetUnit look it up in the document first.
 * OnDraw runs PrepareDraw before the rows, to refresh timings, days and column widths.
 */
#include "app/schedule/CScheduleView.h"

#include "app/CTaviApp.h"
#include "app/outline/IOutlineDialogs.h"
#include "common/CAppSettings.h"
#include "common/DrawHelpers.h"
#include "document/CLoadScheduleList.h"
#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CMeasureDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "production/schedule/AvailabilityViolation.h"
#include "production/schedule/CAutoScheduleDlgs.h"
#include "production/schedule/CAutoScheduleRun.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <vector>

namespace {

// The boards now alive, so that OfView can search them. The pointers are not owned: the
// constructor adds a board and the destructor must take it out, or OfView would read a dead one.
std::vector<CScheduleView*>& Boards()
{
    static std::vector<CScheduleView*> boards;
    return boards;
}

// A travel day counts as a divider like an end of day, both for the drop rule and for the travel
// warning. Null gives false.
bool IsDivider(const CElement* e) { return e && (e->GetType() == ET_END_OF_DAY || e->GetType() == ET_TRAVEL_DAY); }
bool IsPage(const CElement* e) { return e && e->GetType() == ET_BREAKDOWN_PAGE; }
const CBreakdownPage* AsPage(const CElement* e) { return IsPage(e) ? static_cast<const CBreakdownPage*>(e) : nullptr; }

constexpr const char* kTravelWarning = "  This travel day should have an end-of-day divider or another travel day above it.";

} // namespace

CScheduleView::CScheduleView(CTaviDoc& doc, IOutlineWindow& window)
    : COutlineView(doc, window), m_unitPicker(doc), m_datePicker(doc)
{
    Boards().push_back(this);
    LoadAutoScheduleSettings();
}

CScheduleView::~CScheduleView() { Boards().erase(std::remove(Boards().begin(), Boards().end(), this), Boards().end()); }

// Finds the board whose window uses this sender identity; a null view or one that is no strip
// board gives null.
CScheduleView* CScheduleView::OfView(const void* view)
{
    for (CScheduleView* board : Boards())
        if (view && board->m_wnd.GetSender() == view)
            return board;
    return nullptr;
}

// ---- the unit shown

void CScheduleView::SetUnit(CUnit* unit)
{
    if (unit == m_unit)
        return;
    // The drag and the open edit belong to rows of the old schedule, and GetElementList follows
    // m_unit, so both end before m_unit changes.
    CancelDrag();
    EndEdit();
    m_unit = unit;
    const int index = unit ? m_doc.GetUnitList().IndexOf(unit) : -1;
    // The pane remembers an index, or -1 for no unit, and ChooseUnit reads it to bring the same
    // unit back.
    m_doc.ScheduleUnitSlot(m_wnd.GetPaneIndex()) = index;
    m_topIndex = 0;
    m_datePicker.SetUnit(unit);
    m_unitPicker.FillUnits(unit);
    // The argument is 0 where the date picker was set, alone or with the unit picker, and 1 where
    // only the unit picker was filled again.
    if (onPickersChanged)
        onPickersChanged(0);
    UpdateScrollBars();
    InvalidateView();
}

// The order of choice is the unit remembered for this pane, then the first unit with a filled
// schedule that the prominent board does not show, then the first unit. With A empty, B and C
// filled and B on the prominent board, C is chosen.
void CScheduleView::ChooseUnit()
{
    CElementList& units = m_doc.GetUnitList();
    const int remembered = m_doc.ScheduleUnitSlot(m_wnd.GetPaneIndex());
    if (CElement* unit = units.GetElementAt(remembered)) {
        // SetUnit returns at once for the unit already shown. Clearing m_unit first makes it fill
        // the pickers and repaint even when the choice is the same.
        m_unit = nullptr;
        SetUnit(static_cast<CUnit*>(unit));
        return;
    }
    const CScheduleView* prominent = OfView(m_doc.FindView("CScheduleView", false));
    const CUnit* taken = prominent ? prominent->m_unit : nullptr;
    CUnit* choice = nullptr;
    for (CElement* e : units) {
        auto* unit = static_cast<CUnit*>(e);
        if (unit != taken && unit->GetSchedule().GetCount() > 0) {
            choice = unit;
            break;
        }
    }
    // With no free unit that has content, the first is taken even if it is empty or already on the
    // prominent board.
    if (!choice && units.GetCount() > 0)
        choice = static_cast<CUnit*>(units.GetElementAt(0));
    m_unit = nullptr;
    SetUnit(choice);
}

// The schedule is given only while m_unit is still in the document's list, so a non-null result
// also tells the caller that m_unit may be used.
CElementList* CScheduleView::GetElementList() const
{
    return m_unit && m_doc.GetUnitList().FindNode(m_unit) ? &m_unit->GetSchedule() : nullptr;
}

CUnit* CScheduleView::GetUnit() const
{
    return m_unit && m_doc.GetUnitList().FindNode(m_unit) ? m_unit : nullptr;
}

CElement* CScheduleView::GetCurrentElement() const { return m_doc.GetCurrentBreakdownPage(); }

// Tests membership in the shown unit's schedule and not the element's type, so dividers count as
// well as pages.
bool CScheduleView::IsPageOfUnit(const CElement* element) const
{
    const CElementList* list = GetElementList();
    return list && element && list->FindNode(element);
}

// ---- fonts and columns

void CScheduleView::RecreateFonts()
{
    COutlineView::RecreateFonts();
    CMeasureDC dc(m_wnd.GetScreenCaps());
    m_stripFont.DeleteObject();
    // CreatePointFont takes tenths of a point, so a size of 12 is passed as 120. The old font
    // object is deleted first because the same member is created again.
    m_stripFont.CreatePointFont(m_pointSize * 10, "Courier New", &dc);
    dc.SelectObject(&m_stripFont);
    TEXTMETRIC tm{};
    if (dc.GetTextMetrics(&tm)) {
        m_stripCharWidth = std::max(1, int(tm.tmAveCharWidth));
        // The height is only ever raised here, so a row has room for the taller of the outline
        // font and the strip font.
        m_lineHeight[0] = std::max(m_lineHeight[0], int(std::abs(tm.tmHeight)));
    }
    // If the width table cannot be read, each entry takes the average width, which is why that is
    // set first.
    if (!dc.GetCharWidth(0, 255, m_stripWidths))
        std::fill(std::begin(m_stripWidths), std::end(m_stripWidths), m_stripCharWidth);
}

void CScheduleView::PrepareDraw()
{
    // Timings and heading flags are brought up to date before the days are computed, since the
    // rows drawn next show minutes, scene numbers and day numbers from them.
    m_doc.TimingCalc(false);
    m_doc.RefreshSceneHeadingFlags();
    if (GetElementList())
        m_unit->ComputeDays();
    const int a = m_avgCharWidth, b = m_stripCharWidth;
    int widths[ColumnCount] = {8 * a, 13 * a, 50 * a, 50 * a, 2 * a, 2 * a, 5 * a, 14 * b, 40 * a};
    // Columns 2, 3 and 7 scale with the window, measured in characters and never below 75. With a
    // = 8 and a window of 1200, c is 150, so column 2 goes from 400 to 300 and ends at 304 with
    // the margin, while column 0 stays at 68. The inner max avoids a division by zero.
    const int c = std::max(m_wnd.GetWindowWidth() / std::max(a, 1), 75);
    for (int i : {2, 3, 7})
        widths[i] = MulDiv(widths[i], c, 200);
    for (int i = 0; i < ColumnCount; i++)
        m_widths[i] = widths[i] + 4;
}

void CScheduleView::OnDraw(CDC& dc)
{
    PrepareDraw();
    COutlineView::OnDraw(dc);
}

// A page whose heading is not in the script leaves the scene number, place and length empty; the
// ordinal, synopsis, letters, cast and categories still come from the page.
void CScheduleView::FillStrip(const CBreakdownPage* page, CString texts[ColumnCount]) const
{
    const CParagraph* heading = page->GetParagraph();
    const bool inScript = m_doc.IsParagraphInScript(heading);
    texts[0] = CString::Formatted("Bp %d", m_doc.GetDetailOrdinal(page));
    const CString number = inScript ? heading->GetSceneRangeText(0, m_doc.IsRevisedDraft()) : CString();
    texts[1] = number.IsEmpty() ? CString() : "Sc " + number;
    texts[2] = m_doc.GetPageSynopsis(page);
    texts[3].Empty();
    if (inScript)
        m_doc.GetScenePlaceText(heading, texts[3]);
    const char ie = page->GetIntExtLetter(), dn = page->GetDayNightLetter();
    texts[4] = ie ? CString(ie) : CString();
    texts[5] = dn ? CString(dn) : CString();
    texts[6] = inScript ? m_doc.FormatSectionMinutes(heading) : CString();
    // The cast by their numbers, a blank gap for each one the scene lacks.
    CString cast;
    int number1 = 0;
    const CElementList& resources = m_doc.GetResourceList();
    // The counter also advances for members the scene lacks, so a member has the same number and
    // position on each strip. With three members and the second missing, the text is "1", three
    // blanks, "3" and a blank. No member is added once the text has 100 characters.
    for (const ELEMENT_NODE* n = resources.GetNextCastMember(nullptr); n && cast.GetLength() < 100;
         n = resources.GetNextCastMember(n)) {
        const CString digits = CString::Formatted("%d", ++number1);
        cast += page->HasResource(static_cast<const CResource*>(n->element)) ? digits : CString(' ', digits.GetLength());
        cast += ' ';
    }
    texts[7] = cast;
    CString codes;
    for (int category = 0; category < CAT_MAX && category < m_doc.GetCategoryNames().GetSize(); category++) {
        if (category >= 17 && category <= 19)
            continue;
        if (!m_doc.IsShownOnStrips(category) || !page->HasCategory(category))
            continue;
        if (!codes.IsEmpty())
            codes += ", ";
        codes += CTaviDoc::GetCategoryCode(category);
    }
    texts[8] = codes;
}

// ---- drawing

void CScheduleView::GetItemColors(const ELEMENT_NODE* node, COLORREF& text, COLORREF& background) const
{
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    const CBreakdownPage* page = AsPage(node->element);
    if (!page) {
        COutlineView::GetItemColors(node, text, background);
        return;
    }
    // A shot page goes grey whatever its strip colour, and its availability is not examined; on an
    // unshot page a violation replaces the strip colour.
    text = sys.buttonText;
    int index = 0;
    background = page->GetStripColor(index) ? PALETTEINDEX(index) : sys.buttonFace;
    if (page->IsShot()) {
        background = sys.buttonFace;
        text = sys.grayText;
    } else if (HasViolation(page)) {
        background = PALETTEINDEX(33);
    }
}

bool CScheduleView::HasViolation(const CBreakdownPage* page) const
{
    // IsPageOfUnit checks m_unit against the document before the unit is asked for the day. The
    // test uses the date of the day the strip stands in, so moving a strip can raise or clear the
    // violation.
    if (!m_unit || !IsPageOfUnit(page))
        return false;
    return page->HasAvailabilityViolation(m_unit->GetDayOfElement(page).date);
}

void CScheduleView::DrawColumns(CDC& dc, CRect rect, const CString texts[ColumnCount])
{
    // Cells follow each other with a gap of 2: a first column of 68 puts the second at 70 from the
    // left. The cell that reaches the right edge is cut there, and later ones are not drawn.
    int x = rect.left;
    for (int i = 0; i < ColumnCount && x < rect.right; i++) {
        CRect cell(x, rect.top, std::min(x + m_widths[i], int(rect.right)), rect.bottom);
        const UINT align = i == 4 || i == 5 ? DT_CENTER : i == 6 ? DT_RIGHT : DT_LEFT;
        // Only the cast column uses the fixed-width font, which lines its numbers up from strip to
        // strip. The row font is selected again right after, since the remaining columns depend on
        // it.
        if (i == 7)
            dc.SelectObject(&m_stripFont);
        DrawTextAligned(&dc, texts[i], texts[i].GetLength(), cell, DT_SINGLELINE | DT_END_ELLIPSIS | align);
        if (i == 7)
            dc.SelectObject(&m_fonts[0]);
        x += m_widths[i] + 2;
    }
}

void CScheduleView::DrawItem(CDC& dc, CRect rect, const ELEMENT_NODE* node)
{
    if (IsDivider(node->element)) {
        DrawDivider(dc, rect, node);
        return;
    }
    const CBreakdownPage* page = AsPage(node->element);
    if (!page) {
        COutlineView::DrawItem(dc, rect, node);
        return;
    }
    COLORREF text = 0, background = 0;
    GetItemColors(node, text, background);
    dc.FillSolidRect(rect, background);
    rect.DeflateRect(2, 2);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    CString texts[ColumnCount];
    FillStrip(page, texts);
    DrawColumns(dc, rect, texts);
}

// Gives the wording of a divider row; minutes is filled only for an end of day with screen time. A
// day without a valid date shows its number alone.
void CScheduleView::GetDividerText(const CElement* divider, CString& text, CString& minutes, bool& warn) const
{
    warn = false;
    minutes.Empty();
    SHOOT_DAY_INFO day;
    if (m_unit)
        day = m_unit->GetDayOfDivider(divider);
    const CString date = day.date.GetStatus() == COleDateTime::valid
                             ? "  (" + day.date.Format("%A") + ", " + FormatDateOnly(day.date) + ")"
                             : CString();
    if (divider->GetType() == ET_TRAVEL_DAY) {
        text = CString::Formatted("DAY %d -- COMPANY TRAVEL DAY", day.day);
        const CElementList* list = GetElementList();
        const ELEMENT_NODE* node = list ? list->FindNode(divider) : nullptr;
        const ELEMENT_NODE* prev = node ? list->GetPrevNode(node) : nullptr;
        // A travel day at the very top has nothing above it and is not warned about. The warning
        // takes the place of the date.
        warn = prev && !IsDivider(prev->element);
        text += warn ? CString(kTravelWarning) : date;
        return;
    }
    text = CString::Formatted("END OF DAY %d", day.day) + date;
    // Screen time is divided from milliseconds into minutes: 150000 gives "2.5 min".
    if (day.screenTime > 0)
        minutes = CString::Formatted("%.1f min", day.screenTime / 60000.0);
}

void CScheduleView::DrawDivider(CDC& dc, CRect rect, const ELEMENT_NODE* node)
{
    CString text, minutes;
    bool warn = false;
    GetDividerText(node->element, text, minutes, warn);
    const bool travel = node->element->GetType() == ET_TRAVEL_DAY;
    dc.FillSolidRect(rect, travel ? (warn ? RGB(128, 0, 0) : PALETTEINDEX(31)) : RGB(0, 0, 0));
    rect.DeflateRect(2, 2);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    if (travel) {
        DrawTextAligned(&dc, text, text.GetLength(), rect, DT_SINGLELINE | DT_END_ELLIPSIS);
        return;
    }
    CRect left = rect, right = rect;
    // The text gets the left three quarters and the minutes the rest. A row 400 wide splits at
    // 300, so a long text ends in an ellipsis instead of running under the minutes.
    left.right = rect.left + rect.Width() * 3 / 4;
    right.left = left.right;
    DrawTextAligned(&dc, text, text.GetLength(), left, DT_SINGLELINE | DT_END_ELLIPSIS);
    if (!minutes.IsEmpty())
        DrawTextAligned(&dc, minutes, minutes.GetLength(), right, DT_SINGLELINE | DT_RIGHT);
}

// ---- the current element and moves

void CScheduleView::SelectElement(bool quiet, CElement* element)
{
    EndEdit();
    // Read before the calls below change it, because OnCurrentChanged needs the element that was
    // current before.
    CElement* previous = GetCurrentElement();
    const void* sender = quiet ? nullptr : m_wnd.GetSender();
    // No element clears the script's current paragraph. A mapped element moves it only when its
    // paragraph is in the script; otherwise it stays where it was.
    if (!element) {
        m_doc.UpdateCurrentPara(sender, nullptr);
    } else if (element->HasFlag(ELF_MAPPED)) {
        CParagraph* para = static_cast<CMappedElement*>(element)->GetParagraph();
        if (m_doc.IsParagraphInScript(para)) {
            m_doc.UpdateCurrentPara(sender, nullptr);
            m_doc.UpdateCurrentPara(sender, para);
        }
    }
    m_doc.SelectBreakdownPage(sender, element);
    // A quiet selection passes a null sender to the document and skips this direct update.
    if (!quiet)
        OnCurrentChanged(previous, true);
}

void CScheduleView::OnCurrentChanged(CElement* old, bool scroll)
{
    CElement* current = GetCurrentElement();
    // A scene another unit shoots shows that unit.
    if (IsPage(current) && !IsPageOfUnit(current))
        if (CUnit* unit = m_doc.GetElementUnit(current))
            SetUnit(unit);
    // The base comes after the change of unit, so that it works on the schedule that holds the
    // current page.
    COutlineView::OnCurrentChanged(old, scroll);
}

void CScheduleView::SetDropTarget(CElement* target, bool hasTarget, int mode)
{
    CElement* current = GetCurrentElement();
    if (hasTarget && current && mode == DRAG_SECTION) {
        // A day goes only to the start or right after a divider.
        const CElementList* list = GetElementList();
        // Without a target the drop is at the end, and the last entry must be a divider. With the
        // rows page, divider, page, a day may go before the first row or before the third, but not
        // to the end.
        const ELEMENT_NODE* node = target && list ? list->FindNode(target) : nullptr;
        const ELEMENT_NODE* prev = node ? list->GetPrevNode(node) : list ? list->GetPrevNode() : nullptr;
        const bool afterDivider = (target && !prev) || (prev && IsDivider(prev->element));
        // Only the answer is used here, with the last argument true; MoveElement makes the same
        // call with false when the day is really moved.
        if (!afterDivider || !m_doc.DoCmdRelocateSchedule(m_unit, current, target, true))
            hasTarget = false;
    }
    COutlineView::SetDropTarget(target, hasTarget, mode);
}

void CScheduleView::MoveElement(CElement* element, CElement* before, int mode)
{
    if (!element || !m_unit)
        return;
    if (mode == DRAG_SECTION)
        m_doc.DoCmdRelocateSchedule(m_unit, element, before, false);
    else
        m_doc.DoCmdRelocateScheduleElement(m_unit, element, before);
}

void CScheduleView::UpdateScrollBars()
{
    // The tip was placed by a row's rectangle, which no longer holds once the rows shift.
    m_wnd.HideTip();
    COutlineView::UpdateScrollBars();
}

void CScheduleView::SaveScrollPosition()
{
    if (m_unit && m_doc.GetUnitList().FindNode(m_unit))
        m_unit->m_topRow[m_wnd.GetPaneIndex()] = m_topIndex;
}

void CScheduleView::RestoreScrollPosition()
{
    m_topIndex = 0;
    if (m_unit && m_doc.GetUnitList().FindNode(m_unit))
        m_topIndex = m_unit->m_topRow[m_wnd.GetPaneIndex()];
    // The schedule may have become shorter since the row was saved.
    ClampTopIndex();
}

// ---- legend and menu

CString CScheduleView::GetStatusText() const
{
    if (m_dragMode != DRAG_NONE)
        return "Dragging...";
    CString text = "INS=Insert End-of-Day Divider";
    if (IsDivider(GetCurrentElement()))
        text += "  DEL=Delete Divider";
    return text;
}

void CScheduleView::AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow)
{
    (void)onCurrentRow;
    const CBreakdownPage* page = AsPage(GetCurrentElement());
    if (page) {
        // The item appears only for a page with a violation, although GetCommandState leaves the
        // command enabled for any page.
        if (HasViolation(page))
            AddMenuItem(menu, ID_SHOW_AVAILABILITY, "Show Availability Violations...    ");
        MENU_ITEM sub;
        sub.submenu = true;
        sub.text = "Assign to Unit    ";
        menu.push_back(sub);
        int index = 0;
        for (CElement* e : m_doc.GetUnitList()) {
            CString name = e->GetName(EF_NAME);
            // A single & in a menu marks an access key, so a name such as "A&B" is doubled to show
            // as written.
            name.Replace("&", "&&");
            name += "     ";
            AddMenuItem(menu, ID_ASSIGN_UNIT_FIRST + index++, name.Left(50), 1, e == m_unit);
            // Units beyond the reserved ids get no entry, because RunCommand takes only ids within
            // that range as unit assignments.
            if (ID_ASSIGN_UNIT_FIRST + index > ID_ASSIGN_UNIT_LAST)
                break;
        }
        AddMenuItem(menu, ID_BOOKMARK_TOGGLE, "Toggle Bookmark   \tAlt+F2");
        menu.push_back(MENU_ITEM());
    }
    AddMenuItem(menu, ID_INSERT_END_OF_DAY, "Insert End-of-Day    \tIns");
    AddMenuItem(menu, ID_INSERT_TRAVEL_DAY, "Insert Travel Day    ");
}

// ---- hints

void CScheduleView::OnUpdate(const void* sender, int hint, void* object)
{
    // Done before the base sees the hint, so that the date in the picker and the present index of
    // the unit are in the document when it is stored. The index is computed again because units
    // may have been added or removed since SetUnit.
    if (hint == HINT_DOCUMENT_STORING) {
        if (m_unit && m_doc.GetUnitList().FindNode(m_unit)) {
            m_datePicker.ApplyDate(m_unit);
            m_doc.ScheduleUnitSlot(m_wnd.GetPaneIndex()) = m_doc.GetUnitList().IndexOf(m_unit);
        }
    }
    COutlineView::OnUpdate(sender, hint, object);
    switch (hint) {
    case HINT_DOCUMENT_CHANGED:
        // Cleared before the choice because this board may itself be the prominent one, and
        // ChooseUnit would then take its old unit as occupied.
        m_unit = nullptr;
        ChooseUnit();
        RestoreScrollPosition();
        break;
    case HINT_DOCUMENT_EMPTIED:
        m_unit = nullptr;
        m_datePicker.SetUnit(nullptr);
        m_unitPicker.FillUnits(nullptr);
        if (onPickersChanged)
            onPickersChanged(0);
        break;
    case HINT_PARA_TEXT: {
        const auto* para = static_cast<const CParagraph*>(object);
        if (para && para->GetType() == PT_SCENE)
            InvalidateView();
        break;
    }
    // Typing that changed a scene's length shows in its strip's and its day's minutes.
    case HINT_RUNNING_TIME: InvalidateView(); break;
    case HINT_UNIT_INSERTED:
        // A New or an Open deletes the units and adds the first one before it tells the
        // views that the document was emptied.
        if (m_unit && !m_doc.GetUnitList().FindNode(m_unit))
            m_unit = nullptr;
        m_unitPicker.FillUnits(m_unit);
        if (onPickersChanged)
            onPickersChanged(1);
        break;
    case HINT_UNIT_REMOVED:
        // Only the pointer is compared. A board showing another unit keeps it and just has its
        // picker filled again.
        if (object == m_unit) {
            m_unit = nullptr;
            ChooseUnit();
        }
        m_unitPicker.FillUnits(m_unit);
        if (onPickersChanged)
            onPickersChanged(1);
        break;
    case HINT_UNIT_START_DATE:
        m_datePicker.SetUnit(m_unit);
        if (onPickersChanged)
            onPickersChanged(0);
        InvalidateView();
        break;
    case HINT_SCHEDULE_ENTRY_ADDED:
        // Entries of other units are no rows of this board; for them a repaint is enough.
        if (IsPageOfUnit(static_cast<CElement*>(object)))
            OnElementInserted(static_cast<CElement*>(object));
        InvalidateView();
        break;
    case HINT_PAGE_SHOT: InvalidateItem(static_cast<CElement*>(object), false); break;
    case HINT_SCHEDULE_ENTRY_REMOVING:
        // Membership holds only while the entry is still in the schedule, so the row is dealt with
        // here and the repaint waits for HINT_SCHEDULE_ENTRY_REMOVED.
        if (IsPageOfUnit(static_cast<CElement*>(object)))
            OnRemovingElement(static_cast<CElement*>(object));
        break;
    case HINT_STRING_CHANGED: {
        const auto* e = static_cast<const CElement*>(object);
        if (e && e->GetType() == ET_UNIT) {
            m_unitPicker.FillUnits(m_unit);
            if (onPickersChanged)
                onPickersChanged(1);
        } else if (e && e->GetType() == ET_CHRONO_DIVIDER) {
            InvalidateView();
        }
        break;
    }
    case HINT_SCHEME_COLOUR:
        // For this hint the object is a colour number carried in a pointer, so it may be compared
        // but never dereferenced.
        if (object == reinterpret_cast<void*>(intptr_t(26)))
            m_doc.RefreshSceneHeadingFlags();
        InvalidateView();
        break;
    case HINT_DEFERRED_SCHEDULES:
        // The schedule may have changed length, so the top row is brought into range before the
        // scroll bars are worked out from it.
        ClampTopIndex();
        UpdateScrollBars();
        InvalidateView();
        break;
    case HINT_CURRENT_BREAKDOWN_PAGE:
        // Only the board activated last scrolls to the page, so other boards keep their place.
        OnCurrentChanged(static_cast<CElement*>(object), GetLastActivated() == this);
        break;
    // For these a repaint is enough, since PrepareDraw and FillStrip work the contents out afresh
    // at each drawing.
    case HINT_REVISION_MODE:
    case HINT_PAGE_RESOURCE_ADDED:
    case HINT_PAGE_RESOURCE_REMOVED:
    case HINT_RESOURCE_PRIORITY:
    case HINT_AVAILABILITY_ADDED:
    case HINT_AVAILABILITY_REMOVED:
    case HINT_OUTLINE_REMOVING:
    case HINT_OUTLINE_INSERTED:
    case HINT_PAGE_RESOURCE_QUANTITY:
    case HINT_DEFERRED_SCENE_NUMBERS:
    case HINT_SCHEDULE_ENTRY_REMOVED:
    case HINT_RETIMED:
    case HINT_LIST_SPLICED: InvalidateView(); break;
    default: break;
    }
}

// ---- the hover tip

void CScheduleView::OnHoverMove(const CPoint& point)
{
    // A repeated report of the same point must not reset the count, or the tip would never come up
    // under a resting pointer.
    if (point == m_hoverPoint)
        return;
    m_hoverPoint = point;
    m_hoverTicks = 0;
    // The tip survives small movements: shown for a pointer at (100, 50), it stays at (104, 50)
    // and goes at (105, 50). Any point with x at or below 0 also hides it.
    if (m_wnd.IsTipShown() &&
        (std::abs(point.x - m_tipPoint.x) > 4 || std::abs(point.y - m_tipPoint.y) > 4 || point.x <= 0))
        m_wnd.HideTip();
}

void CScheduleView::OnHoverTimer()
{
    // The test is for exactly the sixth tick, so one attempt is made for each resting place. Later
    // ticks do nothing until OnHoverMove sets the count back to 0.
    if (++m_hoverTicks != 6 || m_wnd.IsTipShown() || m_dragMode != DRAG_NONE)
        return;
    int part = 0;
    const ELEMENT_NODE* node = HitTest(m_hoverPoint, part);
    const CBreakdownPage* page = node ? AsPage(node->element) : nullptr;
    if (!page || part != OHT_TEXT)
        return;
    CRect row;
    if (!GetElementRect(page, row, false))
        return;
    CString title, body;
    GetTipText(page, title, body);
    m_tipPoint = m_hoverPoint;
    m_wnd.ShowTip(CPoint(m_hoverPoint.x - 5, row.top - 2), title, body);
}

void CScheduleView::GetTipText(const CBreakdownPage* page, CString& title, CString& body) const
{
    title = page->GetName(EF_HEADING_OWN);
    CString text = m_doc.GetPageSynopsis(page);
    if (text.IsEmpty())
        text = "[double-click to provide a synopsis]";
    const CString notes = page->GetName(PF_NOTES);
    if (!notes.IsEmpty())
        text += "\n" + notes;
    text.Replace('\r', ' ');
    // Lines break at the first blank after the title's length, kept between 60 and 90.
    const int width = std::clamp(title.GetLength(), 60, 90);
    body.Empty();
    int column = 0;
    for (int i = 0; i < text.GetLength(); i++) {
        const char ch = text[i];
        if (ch == '\n') {
            body += ch;
            column = 0;
        } else if (ch == ' ' && column >= width) {
            body += '\n';
            column = 0;
        } else {
            body += ch;
            column++;
        }
    }
}

// ---- commands

bool CScheduleView::CanDeleteItem() const { return IsDivider(GetCurrentElement()); }

void CScheduleView::DeleteCurrentItem()
{
    if (!IsDivider(GetCurrentElement())) {
        PlayError();
        return;
    }
    m_doc.DoCmdRemoveScheduleDivider(m_unit);
}

// True means the key has been dealt with here; false lets it go on.
bool CScheduleView::PreKeyDown(int key, bool shift, bool ctrl)
{
    if (shift || ctrl)
        return false;
    switch (key) {
    case OK_INSERT:
        if (IsEditing() && !g_Settings.DisType)
            m_doc.ToggleOverwriteMode();
        else if (m_unit)
            m_doc.DoCmdInsertScheduleDivider(m_unit, ET_END_OF_DAY);
        return true;
    case OK_DELETE:
        // While a text is being edited, Delete belongs to the edit and must not remove a divider.
        if (IsEditing())
            return false;
        DeleteCurrentItem();
        return true;
    // Escape still goes on after the tip is hidden, so its other uses keep working.
    case OK_ESCAPE: m_wnd.HideTip(); return false;
    default: return false;
    }
}

UINT CScheduleView::GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const
{
    // Insert and Delete count as commands only outside an edit, where they act on the board and
    // not on the text.
    if (!shift && !ctrl && !alt) {
        if (key == OK_INSERT && !IsEditing())
            return ID_INSERT_END_OF_DAY;
        if (key == OK_DELETE && !IsEditing())
            return ID_DELETE_ITEM;
    }
    return COutlineView::GetKeyCommand(key, shift, ctrl, alt);
}

std::vector<UINT> CScheduleView::GetCommandIds() const
{
    std::vector<UINT> ids;
    // Find and replace have no place on the strip board.
    for (UINT id : COutlineView::GetCommandIds())
        if (id != ID_EDIT_FIND && id != ID_EDIT_REPLACE && id != ID_FIND_NEXT && id != ID_FIND_PRIOR)
            ids.push_back(id);
    ids.insert(ids.end(), {ID_INSERT_END_OF_DAY, ID_INSERT_TRAVEL_DAY, ID_REMOVE_ALL_DIVIDERS, ID_REVERT_SCRIPT_ORDER,
                           ID_STORE_SCHEDULE, ID_LOAD_SCHEDULE, ID_AUTO_SCHEDULE, ID_SHOW_AVAILABILITY});
    // The whole range is listed whatever the number of units, so the list need not change when
    // units come and go.
    for (UINT id = ID_ASSIGN_UNIT_FIRST; id <= ID_ASSIGN_UNIT_LAST; id++)
        ids.push_back(id);
    return ids;
}

bool CScheduleView::GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const
{
    state = COMMAND_STATE();
    const CElementList* list = GetElementList();
    switch (id) {
    case ID_INSERT_END_OF_DAY:
    case ID_INSERT_TRAVEL_DAY:
    case ID_REMOVE_ALL_DIVIDERS:
    case ID_REVERT_SCRIPT_ORDER:
    case ID_AUTO_SCHEDULE: state.enabled = list != nullptr; return true;
    case ID_STORE_SCHEDULE: state.enabled = list && list->GetCount() > 0; return true;
    // A non-null list means m_unit has just been found in the document, so it can be used here.
    case ID_LOAD_SCHEDULE: state.enabled = list && m_unit->GetStoredScheduleCount() > 0; return true;
    case ID_SHOW_AVAILABILITY: state.enabled = IsPage(GetCurrentElement()); return true;
    default:
        if (id >= ID_ASSIGN_UNIT_FIRST && id <= ID_ASSIGN_UNIT_LAST) {
            state.enabled = IsPage(GetCurrentElement());
            state.check = m_doc.GetUnitList().GetElementAt(int(id - ID_ASSIGN_UNIT_FIRST)) == m_unit;
            return true;
        }
        return COutlineView::GetCommandState(id, state, text);
    }
}

bool CScheduleView::RunCommand(UINT id)
{
    switch (id) {
    case ID_INSERT_END_OF_DAY:
    case ID_INSERT_TRAVEL_DAY:
        // The insertion shifts the rows, so an open edit is ended first.
        EndEdit();
        m_doc.DoCmdInsertScheduleDivider(m_unit, id == ID_INSERT_END_OF_DAY ? ET_END_OF_DAY : ET_TRAVEL_DAY);
        return true;
    case ID_REMOVE_ALL_DIVIDERS: m_doc.DoCmdRemoveSchedDividers(m_unit); return true;
    case ID_REVERT_SCRIPT_ORDER: m_doc.DoCmdRevertSchedule(m_unit); return true;
    case ID_STORE_SCHEDULE: StoreSchedule(); return true;
    case ID_LOAD_SCHEDULE: LoadSchedule(); return true;
    case ID_AUTO_SCHEDULE: AutoSchedule(); return true;
    case ID_SHOW_AVAILABILITY: ShowAvailabilityViolations(); return true;
    case ID_FILE_PRINT_PREVIEW:
        EndEdit();
        PreviewReport(0, -1);
        return true;
    default:
        if (id >= ID_ASSIGN_UNIT_FIRST && id <= ID_ASSIGN_UNIT_LAST) {
            // AsPage returns a const pointer, but the page comes from the document's own non-const
            // current element, so the cast only restores that access.
            auto* page = const_cast<CBreakdownPage*>(AsPage(GetCurrentElement()));
            if (page)
                m_doc.DoCmdSetUnitByIndex(page, int(id - ID_ASSIGN_UNIT_FIRST));
            else
                PlayError();
            return true;
        }
        return COutlineView::RunCommand(id);
    }
}

void CScheduleView::StoreSchedule()
{
    if (!GetElementList() || GetElementList()->GetCount() == 0)
        return;
    IOutlineDialogs* dialogs = GetOutlineDialogs();
    CString name;
    if (!dialogs || !dialogs->AskText("Store Schedule: " + m_unit->GetName(EF_NAME), "Enter a name for the schedule:", name))
        return;
    // Trimmed before the tests, so a name of blanks counts as none and "Plan " clashes with a
    // stored "Plan".
    name.Trim();
    if (name.IsEmpty())
        return;
    if (m_unit->IsStoredScheduleName(name)) {
        AfxMessageBox("That name is already in use by another stored schedule");
        return;
    }
    m_doc.DoCmdStoreCurrentSchedule(m_unit, name);
}

void CScheduleView::LoadSchedule()
{
    if (!GetElementList())
        return;
    // GetCommandState already disables the command when nothing is stored; these messages answer a
    // call that comes all the same.
    if (GetElementList()->GetCount() == 0) {
        AfxMessageBox("The selected unit contains no scenes.");
        return;
    }
    if (m_unit->GetStoredScheduleCount() == 0) {
        AfxMessageBox("No schedules have been stored.");
        return;
    }
    // The list lives only in this function, so the dialog has to be finished with it when
    // RunLoadSchedule returns.
    CLoadScheduleList list(m_doc, *m_unit);
    if (IOutlineDialogs* dialogs = GetOutlineDialogs())
        dialogs->RunLoadSchedule(list);
}

void CScheduleView::LoadAutoScheduleSettings()
{
    // Without an application object the settings keep the values they have.
    if (CTaviApp* app = GetTaviApp())
        m_autoSettings.Load(*app);
}

void CScheduleView::SaveAutoScheduleSettings()
{
    if (CTaviApp* app = GetTaviApp())
        m_autoSettings.Save(*app);
}

void CScheduleView::AutoSchedule()
{
    int unshot = 0;
    // Dividers and shot pages do not count. Fewer than two unshot pages leave nothing to reorder,
    // and a count of two or more also shows that m_unit is valid for the rest of the method.
    if (const CElementList* list = GetElementList())
        for (const CElement* e : *list)
            unshot += IsPage(e) && !AsPage(e)->IsShot();
    if (unshot < 2) {
        PlayError();
        return;
    }
    m_doc.TimingCalc(true);
    // A true result ends the command before any dialog opens or any setting is saved.
    if (m_doc.CheckIntegrity(true))
        return;
    IOutlineDialogs* dialogs = GetOutlineDialogs();
    CAutoSchedulePreDlg pre;
    pre.caption = "Auto Schedule: " + m_unit->GetName(EF_NAME);
    // The dialog works on a copy, so leaving it without OK changes neither the board's settings
    // nor the saved ones.
    pre.settings = m_autoSettings;
    if (!dialogs || !dialogs->RunAutoSchedulePre(pre))
        return;
    m_autoSettings = pre.settings;
    SaveAutoScheduleSettings();
    const int started = m_doc.BeginAutoSchedule(m_unit, m_autoSettings);
    // Past this test there is no early return, so each run that started also reaches
    // EndAutoSchedule.
    if (started != AUTO_SCHEDULE_STARTED)
        return;
    CAutoScheduleRun* run = m_doc.GetAutoScheduleRun();
    // The progress dialog refers to the run held by the document, so it must be through before
    // EndAutoSchedule is called.
    CAutoScheduleDlg progress(*run);
    dialogs->RunAutoScheduleProgress(progress);
    // A search that finished is applied as one undo group; a cancelled one changes nothing.
    m_doc.EndAutoSchedule(!run->IsFinished());
}

void CScheduleView::ShowAvailabilityViolations()
{
    auto* page = AsPage(GetCurrentElement());
    AVAILABILITY_VIOLATION violation;
    // The command is enabled for any page, so a page without a violation ends here with the error
    // signal; otherwise the call fills the heading and text shown below.
    if (!page || !m_unit || !m_doc.GetAvailabilityViolation(m_unit, page, violation)) {
        PlayError();
        return;
    }
    if (IOutlineDialogs* dialogs = GetOutlineDialogs())
        dialogs->ShowAvailabilityViolation(violation.heading, violation.text);
}
