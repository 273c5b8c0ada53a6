// The outline views without a window: a recording window (its size, focus, what the view
// invalidated and scrolled, the scroll bar, the capture and cursor), a view of the
// document that forwards the document's hints to the outline view, and recording fakes of
// the outline dialogs.
#pragma once

#include "app/outline/COutlineFindDlg.h"
#include "app/outline/COutlineView.h"
#include "app/outline/IOutlineDialogs.h"
#include "document/IClipboard.h"
#include "platform/base/CDocument.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/document/StoryFixture.h"

#include <functional>
#include <memory>

namespace outlinetest {

class FakeOutlineWindow : public IOutlineWindow, public CView {
public:
    CSize GetClientArea() const override { return size; }
    bool HasFocus() const override { return focus; }
    bool IsVisible() const override { return visible; }
    void InvalidateRect(const CRect& rect) override { invalid.push_back(rect); }
    void InvalidateAll() override { allInvalid++; }
    void ScrollContent(int dy) override { scrolled.push_back(dy); }
    void UpdateNow() override { updates++; }
    void SetScrollBar(int max, int page, int position) override
    {
        barMax = max;
        barPage = page;
        barPos = position;
    }
    void SetCapture(bool on) override { capture = on; }
    bool HasCapture() const override { return capture; }
    void SetCursorShape(int shape) override { cursor = shape; }
    void TakeFocus() override { focus = true; }
    const void* GetSender() const override { return static_cast<const CView*>(this); }
    int GetPaneIndex() const override { return pane; }
    void ShowTip(const CPoint& at, const CString& title, const CString& body) override
    {
        tipShown = true;
        tipAt = at;
        tipTitle = title.Str();
        tipBody = body.Str();
    }
    void HideTip() override { tipShown = false; }
    bool IsTipShown() const override { return tipShown; }

    // CView: the document's hints go to the outline view.
    void OnUpdate(const void* sender, LPARAM hint, void* object) override
    {
        hints.push_back(int(hint));
        if (view)
            view->OnUpdate(sender, int(hint), object);
    }
    const char* GetViewClassName() const override { return view ? view->GetViewClassName() : ""; }
    bool IsViewVisible() const override { return visible; }

    COutlineView* view = nullptr;
    CSize size{600, 400};
    bool focus = true;
    bool visible = true;
    bool capture = false;
    int cursor = 0;
    int pane = 0;
    int allInvalid = 0;
    int updates = 0;
    std::vector<CRect> invalid;
    std::vector<int> scrolled;
    std::vector<int> hints;
    int barMax = -1, barPage = -1, barPos = -1;
    bool tipShown = false;
    CPoint tipAt;
    std::string tipTitle, tipBody;
};

// A plain-text clipboard.
struct FakeClipboard : IClipboard {
    bool Store(const std::vector<unsigned char>&, const CString& t) override
    {
        text = t;
        return true;
    }
    bool GetPrivate(std::vector<unsigned char>&) override { return false; }
    bool GetText(CString& t) override
    {
        t = text;
        return true;
    }
    bool HasPrivate() override { return false; }
    bool HasText() override { return !text.IsEmpty(); }
    CString text;
};

// The outline dialogs, answered by the test's functions (none: cancelled).
struct FakeOutlineDialogs : IOutlineDialogs {
    void RunFind(COutlineFindDlg& dlg) override
    {
        if (find)
            find(dlg);
    }
    void RunReplace(COutlineReplaceDlg& dlg) override
    {
        if (replace)
            replace(dlg);
    }
    bool AskText(const CString& title, const CString& prompt, CString& text) override
    {
        asked.push_back(title.Str() + "|" + prompt.Str());
        if (answers.empty())
            return false;
        text = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    void RunLoadSchedule(CLoadScheduleList& list) override
    {
        if (load)
            load(list);
    }
    bool RunAutoSchedulePre(CAutoSchedulePreDlg& dlg) override { return pre ? pre(dlg) : false; }
    void RunAutoScheduleProgress(CAutoScheduleDlg& dlg) override
    {
        if (progress)
            progress(dlg);
    }
    void ShowAvailabilityViolation(const CString& heading, const CString& text) override
    {
        violations.push_back(heading.Str() + "|" + text.Str());
    }
    void RunUnits(CUnitDlg& dlg) override
    {
        if (units)
            units(dlg);
    }
    std::function<void(COutlineFindDlg&)> find;
    std::function<void(COutlineReplaceDlg&)> replace;
    std::function<void(CLoadScheduleList&)> load;
    std::function<bool(CAutoSchedulePreDlg&)> pre;
    std::function<void(CAutoScheduleDlg&)> progress;
    std::function<void(CUnitDlg&)> units;
    std::vector<CString> answers;
    std::vector<std::string> asked;
    std::vector<std::string> violations;
};

struct ScopedOutlineDialogs {
    ScopedOutlineDialogs() { SetOutlineDialogs(&fake); }
    ~ScopedOutlineDialogs() { SetOutlineDialogs(nullptr); }
    FakeOutlineDialogs fake;
};

// A view of type V over the document, registered as the document's view through its
// window, fonts made, at the top of its list.
template <class V>
struct ViewUnderTest {
    explicit ViewUnderTest(CTaviDoc& doc)
    {
        view = std::make_unique<V>(doc, window);
        window.view = view.get();
        doc.AddView(&window);
        view->OnInitialUpdate();
    }
    ~ViewUnderTest()
    {
        view->OnDestroy();
        if (CDocument* doc = window.GetDocument())
            doc->RemoveView(&window);
    }
    V* operator->() { return view.get(); }
    V& operator*() { return *view; }
    FakeOutlineWindow window;
    std::unique_ptr<V> view;
};

// Paints the view into a recording DC of the window's size (clip: the whole client).
inline std::vector<std::string> Paint(COutlineView& view, const CSize& size, const CRect* clip = nullptr)
{
    CRecordingDC dc(ScreenCaps(size.cx, size.cy));
    const CRect area = clip ? *clip : CRect(0, 0, size.cx, size.cy);
    dc.IntersectClipRect(area);
    dc.ClearCalls();
    view.OnDraw(dc);
    return dc.GetCalls();
}

// The texts drawn, in order.
inline std::vector<std::string> TextsOf(const std::vector<std::string>& calls)
{
    std::vector<std::string> texts;
    for (const std::string& c : calls) {
        const size_t q = c.find('\'');
        if ((c.rfind("ExtTextOut", 0) == 0 || c.rfind("TextOut", 0) == 0) && q != std::string::npos)
            texts.push_back(c.substr(q + 1, c.find('\'', q + 1) - q - 1));
    }
    return texts;
}

// The client point in the middle of a row's text (x pixels into the text zone).
inline CPoint TextPoint(COutlineView& view, const CElement* e, int x = 4)
{
    CRect row;
    view.GetElementRect(e, row, false);
    const ELEMENT_NODE* node = view.GetElementList()->FindNode(e);
    int left = 0;
    view.GetTextArea(node, left);
    return CPoint(left + x, (row.top + row.bottom) / 2 + (view.HasGap(node) ? 1 : 0));
}

// Types text as keys of the view: letters and digits as characters.
inline void Type(COutlineView& view, const std::string& text)
{
    for (char ch : text)
        view.OnChar(static_cast<unsigned char>(ch), ch >= 'A' && ch <= 'Z');
}

} // namespace outlinetest
