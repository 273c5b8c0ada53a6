// CPlaceholderView: an empty, labelled view standing in a tab for the view a later build
// puts there. It draws its label through the CDC, so it also shows the window's drawing
// path at work.
#pragma once

#include "platform/ui/CWxView.h"

class CPlaceholderView : public CWxView {
public:
    // kind: the view class's name ("CTaviView"); label: the tab's text.
    CPlaceholderView(wxWindow* parent, CDocument* doc, const char* kind, const char* label);
    const CString& GetKind() const { return m_kind; }
    const CString& GetTabLabel() const { return m_label; }
    void OnDraw(CDC& dc) override;
    // Hints received (tests read them).
    int GetHintCount() const { return m_hints; }
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    // The view base's entries: the view switches and "Font...".
    std::vector<UINT> GetContextMenuCommands() override;

private:
    CString m_kind;
    CString m_label;
    int m_hints = 0;
};
