/*
 * Keeps two copies of the fonts, the opening values and the edited ones, and moves them to and
 * from the application's settings. Open must run first, since it fills both. Edits change the
 * second copy alone until Apply or OnOK saves it, and m_applied tells OnCancel whether there is
 * anything to put back.
 */
#include "app/ScreenFontEdit.h"

#include "app/CTaviApp.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CSettingsStore.h"

#include <cstdlib>

void CScreenFontEdit::Open(CTaviApp& app)
{
    for (int area = 0; area < AreaCount; area++) {
        // Refers to the opening entry itself; the size is filled in by the call, so the copy to
        // the edited entry comes after it.
        SCREEN_FONT& f = m_opening[area];
        f.face = app.LoadFontInfo(area, f.size);
        m_edited[area] = f;
    }
    m_applied = false;
}

void CScreenFontEdit::SetDefault(int area)
{
    SCREEN_FONT& f = Edited(area);
    f.face = CTaviApp::DefaultScreenFont(Clamp(area), f.size);
}

void CScreenFontEdit::Apply(CTaviApp& app)
{
    // The batch object lives until the function returns and so spans all nine saves.
    CSettingsBatch batch(app.GetSettingsStore());
    for (int area = 0; area < AreaCount; area++)
        app.SaveFontInfo(area, m_edited[area].size, m_edited[area].face, true);
    m_applied = true;
}

void CScreenFontEdit::OnOK(CTaviApp& app)
{
    CSettingsBatch batch(app.GetSettingsStore());
    for (int area = 0; area < AreaCount; area++)
        if (!(m_edited[area] == m_opening[area]))
            app.SaveFontInfo(area, m_edited[area].size, m_edited[area].face, true);
    if (!(m_edited[MenuArea] == m_opening[MenuArea]))
        AfxMessageBox("The change to the \"Menus & Tabs\" font will take effect the next time you start Tavistrel");
}

void CScreenFontEdit::OnCancel(CTaviApp& app)
{
    // Nothing was stored unless Apply stored it.
    if (!m_applied)
        return;
    CSettingsBatch batch(app.GetSettingsStore());
    for (int area = 0; area < AreaCount; area++)
        app.SaveFontInfo(area, m_opening[area].size, m_opening[area].face, true);
}

std::vector<int> CScreenFontEdit::SizesOffered(int area)
{
    // From 5: a smaller size is refused when taken, so it is not offered.
    std::vector<int> sizes;
    const int last = area == 3 ? 15 : 31;
    for (int s = 5; s <= last; s++)
        sizes.push_back(s);
    return sizes;
}

CString CScreenFontEdit::SizeLabel(int area, int size, int formatSize)
{
    // Whole-number division: size 10 against a format size of 12 shows 83%. The test on formatSize
    // also prevents a division by zero.
    if (area == 1 && formatSize > 0)
        return CString::Formatted("%d  (%d%%)", size, size * 100 / formatSize);
    return CString::Formatted("%d", size);
}

bool CScreenFontEdit::TakeSizeLabel(const CString& label, int& size)
{
    // "12  (100%)" is cut at its first blank to "12". Text without a number becomes 0 and is
    // refused, leaving `size` unchanged.
    const int blank = label.Find(' ');
    const CString number = blank < 0 ? label : label.Left(blank);
    const int value = std::atoi(number.GetString());
    if (value < 5 || value > 99)
        return false;
    size = value;
    return true;
}
