// CStoryListWnd: the window of the step view or the chrono view: the outline window with
// the thread picker and the views' commands on its strip.
#pragma once

#include "app/outline/ui/COutlineWnd.h"

class CStoryListView;
class CThreadPickerCtrl;

class CStoryListWnd : public COutlineWnd {
public:
    // chrono: the chrono view, else the step view.
    CStoryListWnd(wxWindow* parent, CTaviDoc* doc, bool chrono);
    void AddStripTools(wxToolBar* strip) override;
    CThreadPickerCtrl* GetThreadPicker() const { return m_picker; }
    CStoryListView& GetStoryView() const;

private:
    bool m_chrono;
    CThreadPickerCtrl* m_picker = nullptr;
};

// The two view classes the tab sets make by name.
class CStepViewWnd : public CStoryListWnd {
public:
    CStepViewWnd(wxWindow* parent, CTaviDoc* doc) : CStoryListWnd(parent, doc, false) {}
};
class CChronoViewWnd : public CStoryListWnd {
public:
    CChronoViewWnd(wxWindow* parent, CTaviDoc* doc) : CStoryListWnd(parent, doc, true) {}
};
