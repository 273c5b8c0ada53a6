// CNestedSplitter: a splitter column of the main frame, with a tab view in row 0 and, while
// a mode is on, a second one in row 1. The height of row 0 is kept per mode and per
// full-screen state ("hsplit%df%d" in the display section) and clamped to the column.
#pragma once

#include <wx/splitter.h>

class CMyTabView;
class CWinAppEx;

class CNestedSplitter : public wxSplitterWindow {
public:
    enum { MODE_EXPLORER = 0, MODE_DETAIL = 1, MODE_BREAKDOWN = 2, MODE_PRIMARY = 3 };

    CNestedSplitter(wxWindow* parent, bool topTabs);
    CMyTabView* GetRow(int row) const { return row == 0 ? m_rows[0] : (IsSplit() ? m_rows[1] : nullptr); }
    bool HasLowerRow() const { return IsSplit(); }
    int GetMode() const { return m_mode; }

    // Splits with a new, empty tab view in row 1 (the caller fills it) at the stored height.
    CMyTabView* SplitWithMode(int mode, int fullScreen, CWinAppEx& app);
    // Deletes row 1 after saving its height; row 0 stays.
    void DeleteLowerRow(int fullScreen, CWinAppEx& app);
    // Writes the height under the key when it moved by more than 5 pixels since applied.
    void SaveHeight(int fullScreen, CWinAppEx& app);
    // Row 0 gets the stored height of the mode (after a full-screen change).
    void ApplyHeight(int fullScreen, CWinAppEx& app);

private:
    int StoredHeight(int fullScreen, CWinAppEx& app) const;
    CMyTabView* m_rows[2] = {nullptr, nullptr};
    bool m_topTabs;
    int m_mode = -1;
    int m_applied = 0;
};
