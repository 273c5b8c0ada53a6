// CTimelineExplorerView: the "Timeline" tab of the explorer pane: the script's running
// time downwards, with columns for a time ruler, the acts, the sequences, the scenes (bars
// with their synopses), the top-level locations and the first ten threads. One logical
// unit down is one millisecond; the zoom is the milliseconds per pixel (8000, 4000, 2000,
// 1000). Clicks select what lies under the pointer; the view follows the current scene.
// What it draws is computed by CTimelineLayout when the script changes, never per paint.
#pragma once

#include "reports/CSinglePageView.h"
#include "story/timeline/CTimelineLayout.h"

class CTimelineExplorerView : public CSinglePageView {
public:
    explicit CTimelineExplorerView(CTaviDoc* doc);

    CString GetPrintJobName() const override { return "TIMELINE"; }
    void SetUpPageMapping(CDC& dc) override;
    void OnDraw(CDC& dc) override;
    void OnInitialUpdate() override;

    int GetZoom() const { return m_zoom; }
    void SetZoom(int zoom);
    int GetScrollPos() const { return m_scroll; }
    // Scrolls by d pixels, kept in range.
    void ScrollBy(int d);
    const CTimelineLayout& GetLayout();
    // The logical height of the drawing on screen and the scroll range in pixels.
    int GetLogicalHeight() const;
    int GetScrollMax() const { return GetLogicalHeight() / m_zoom; }

    // What lies under a window point: the column, the paragraph and the element.
    struct HIT {
        int column = 0;
        CParagraph* paragraph = nullptr;
        CElement* element = nullptr;
    };
    HIT HitTest(CPoint point);
    // Brings a scene span into view: centred with follow, else as little as needed.
    void BringIntoView(int span, bool centre);

    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    bool OnKey(int key) override;
    void OnVScroll(int kind, int pos) override;
    void OnUpdate(const void* sender, int hint, void* object) override;
    CString GetStatusText(CPoint point) const override;
    std::vector<MENU_ITEM> GetContextMenu() const override;

protected:
    void OnFontsMeasured() override { m_layoutNeeded = true; }

private:
    void EnsureLayout();
    void UpdateScrollBar();
    void DrawVertical(CDC& dc, const CString& text, const CRect& box, CFont* font, int lineHeight, int visibleTop,
                      int visibleBottom);
    void DrawRuler(CDC& dc, int top, int bottom);
    CString SceneLabel(const TIMELINE_SPAN& span) const;

    CTimelineLayout m_layout;
    int m_zoom = 2000;
    int m_scroll = 0;
    bool m_follow = true;
    bool m_layoutNeeded = true;
    bool m_spansNeeded = true;
};
