// CScheduleView: the strip board of the Schedule tab. One production unit's schedule as a
// list of coloured strips of nine columns, one per breakdown page, split into shooting
// days by end-of-day dividers ("END OF DAY 3  (Wednesday, 03/18/26)") and company travel
// days. Strips and whole days are dragged into place; dividers are inserted and deleted;
// scenes go to other units; schedules are stored and loaded; the auto-scheduler runs from
// here; a resting pointer shows a strip's synopsis in a tip. Each pane of the main
// splitter remembers its own unit and top row.
#pragma once

#include "app/outline/COutlineView.h"
#include "app/schedule/CUnitPicker.h"
#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"

#include <functional>

class CBreakdownPage;
class CUnit;

class CScheduleView : public COutlineView {
public:
    enum { ColumnCount = 9 };
    CScheduleView(CTaviDoc& doc, IOutlineWindow& window);
    ~CScheduleView() override;
    const char* GetViewClassName() const override { return "CScheduleView"; }

    // ---- the unit shown
    // The unit shown; none while the one it showed has left the document (a New or an Open
    // deletes the units before the document tells its views).
    CUnit* GetUnit() const;
    // Shows the unit (another one: drag ended, top row 0, pickers told).
    void SetUnit(CUnit* unit);
    // The unit the pane remembers, else the first unit with scenes that the most
    // prominent board does not show, else the first unit.
    void ChooseUnit();
    CUnitPicker& GetUnitPicker() { return m_unitPicker; }
    CStartDatePicker& GetStartDatePicker() { return m_datePicker; }
    // The window refreshes its pickers when told (0 both, 1 the unit picker refilled).
    std::function<void(int)> onPickersChanged;

    // ---- COutlineView
    void RecreateFonts() override;
    // Paints after PrepareDraw.
    void OnDraw(CDC& dc) override;
    CElementList* GetElementList() const override;
    CElement* GetCurrentElement() const override;
    void GetItemColors(const ELEMENT_NODE* node, COLORREF& text, COLORREF& background) const override;
    void DrawItem(CDC& dc, CRect rect, const ELEMENT_NODE* node) override;
    void SelectElement(bool quiet, CElement* element) override;
    void OnCurrentChanged(CElement* old, bool scroll) override;
    void SetDropTarget(CElement* target, bool hasTarget, int mode) override;
    void MoveElement(CElement* element, CElement* before, int mode) override;
    void UpdateScrollBars() override;
    void SaveScrollPosition() override;
    void RestoreScrollPosition() override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow) override;
    void OnUpdate(const void* sender, int hint, void* object) override;
    bool PreKeyDown(int key, bool shift, bool ctrl) override;
    int GetReportKind() const override { return 0; }
    int GetReportSubtype() const override { return -1; }
    std::vector<UINT> GetCommandIds() const override;
    bool RunCommand(UINT id) override;
    bool GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const override;
    UINT GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const override;

    // ---- strips
    // Before painting: the timing, the headings' flags, the unit's days, the columns.
    void PrepareDraw();
    const int* GetColumnWidths() const { return m_widths; }
    // The nine texts of a page's strip.
    void FillStrip(const CBreakdownPage* page, CString texts[ColumnCount]) const;
    // The text of a divider's row and, for an end-of-day divider, its minutes; warn: a
    // travel day without a divider above it.
    void GetDividerText(const CElement* divider, CString& text, CString& minutes, bool& warn) const;
    virtual void DrawDivider(CDC& dc, CRect rect, const ELEMENT_NODE* node);
    CFont& GetStripFont() { return m_stripFont; }

    // ---- the hover tip (timer 3, every 50 ms)
    void OnHoverTimer();
    void OnHoverMove(const CPoint& point);
    // The tip of a page: its heading as title, its synopsis and notes as body, wrapped.
    void GetTipText(const CBreakdownPage* page, CString& title, CString& body) const;

    // ---- commands
    void StoreSchedule();
    void LoadSchedule();
    void AutoSchedule();
    void ShowAvailabilityViolations();
    bool HasViolation(const CBreakdownPage* page) const;
    AUTO_SCHEDULE_SETTINGS& GetAutoScheduleSettings() { return m_autoSettings; }
    void LoadAutoScheduleSettings();
    void SaveAutoScheduleSettings();

    // The board of the window known to the document as that view; null for none.
    static CScheduleView* OfView(const void* view);

protected:
    void DeleteCurrentItem() override;
    bool CanDeleteItem() const override;

private:
    void DrawColumns(CDC& dc, CRect rect, const CString texts[ColumnCount]);
    bool IsPageOfUnit(const CElement* element) const;
    CUnit* m_unit = nullptr;
    CUnitPicker m_unitPicker;
    CStartDatePicker m_datePicker;
    CFont m_stripFont;
    int m_stripCharWidth = 6;
    int m_stripWidths[256] = {};
    int m_widths[ColumnCount] = {};
    AUTO_SCHEDULE_SETTINGS m_autoSettings;
    CPoint m_hoverPoint{-1, -1};
    CPoint m_tipPoint{-1, -1};
    int m_hoverTicks = 0;
};
