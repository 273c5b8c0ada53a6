/*
 * Runs a column of one or two tab views and remembers the upper row's height. m_applied holds the
 * height last set from storage, and SaveHeight compares the sash with it. On a full-screen change,
 * SaveHeight has to run with the old state before ApplyHeight replaces m_applied.
 */
#include "app/ui/CNestedSplitter.h"

#include "app/FrameGeometry.h"
#include "app/ui/CMyTabView.h"
#include "common/CWinAppEx.h"

#include <cstdio>

static const int kBorder = 2;

CNestedSplitter::CNestedSplitter(wxWindow* parent, bool topTabs)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH | wxSP_NO_XP_THEME),
      m_topTabs(topTabs)
{
    SetSashGravity(0.5);
    SetMinimumPaneSize(1);
    // Its rows cover it but for the sash, which it draws: no theme background is rendered
    // under the views whenever they repaint a few rows.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_rows[0] = new CMyTabView(this, topTabs);
    Initialize(m_rows[0]);
}

static void HeightKey(char* key, size_t size, int mode, int fullScreen)
{
    std::snprintf(key, size, "hsplit%df%d", mode, fullScreen);
}

int CNestedSplitter::StoredHeight(int fullScreen, CWinAppEx& app) const
{
    char key[32];
    HeightKey(key, sizeof key, m_mode, fullScreen);
    return ClampLowerRowHeight(app.GetDisplayInt(key, -1), GetClientSize().y);
}

CMyTabView* CNestedSplitter::SplitWithMode(int mode, int fullScreen, CWinAppEx& app)
{
    if (IsSplit())
        return m_rows[1];
    // The mode is set before StoredHeight, which builds its key from it: mode 1 outside full
    // screen reads "hsplit1f0". A column already split keeps its old mode.
    m_mode = mode;
    m_rows[1] = new CMyTabView(this, m_topTabs);
    m_applied = StoredHeight(fullScreen, app);
    SplitHorizontally(m_rows[0], m_rows[1], m_applied);
    return m_rows[1];
}

void CNestedSplitter::SaveHeight(int fullScreen, CWinAppEx& app)
{
    if (!IsSplit())
        return;
    // With 200 applied, an untouched sash gives 202 and nothing is written; a sash at 204 gives
    // 206, which is stored.
    int height = GetSashPosition() + kBorder;
    if (height - m_applied > 5 || m_applied - height > 5) {
        char key[32];
        HeightKey(key, sizeof key, m_mode, fullScreen);
        app.WriteDisplayInt(key, height);
    }
}

void CNestedSplitter::ApplyHeight(int fullScreen, CWinAppEx& app)
{
    if (!IsSplit())
        return;
    m_applied = StoredHeight(fullScreen, app);
    SetSashPosition(m_applied);
}

void CNestedSplitter::DeleteLowerRow(int fullScreen, CWinAppEx& app)
{
    if (!IsSplit())
        return;
    SaveHeight(fullScreen, app);
    CMyTabView* lower = m_rows[1];
    m_rows[1] = nullptr;
    // Unsplit only hides the window, so Destroy must follow. The height was saved first because
    // the sash position counts only while the column is split.
    Unsplit(lower);
    lower->Destroy();
}
