// The screen fonts as the options dialog edits them: for each of the nine font areas the
// face and size at opening and the ones being edited, and whether Apply stored them. The
// edits stay here until Apply or the dialog's OK stores them; Cancel puts back what Apply
// stored.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviApp;

struct SCREEN_FONT {
    CString face;
    int size = 0;
    bool operator==(const SCREEN_FONT&) const = default;
};

class CScreenFontEdit {
public:
    enum { AreaCount = 9, MenuArea = 8 };

    // Reads the nine areas (area 1 takes the script format's face).
    void Open(CTaviApp& app);
    SCREEN_FONT& Edited(int area) { return m_edited[Clamp(area)]; }
    const SCREEN_FONT& Edited(int area) const { return m_edited[Clamp(area)]; }
    const SCREEN_FONT& AtOpening(int area) const { return m_opening[Clamp(area)]; }
    bool WasApplied() const { return m_applied; }

    // "&Default": the area's default face and size.
    void SetDefault(int area);
    // "&Apply": all nine areas stored, the views told.
    void Apply(CTaviApp& app);
    // The dialog's OK: each area that differs from its opening value stored, its views
    // told; a new menu font takes effect only at the next start, which the user is told.
    void OnOK(CTaviApp& app);
    // The dialog's Cancel: after Apply, every area back to its opening value, views told.
    void OnCancel(CTaviApp& app);

    // Apply is offered for every area but the menus' (read once at start-up).
    static bool CanApply(int area) { return area != MenuArea; }
    // The sizes offered: 5 to 31 points, 5 to 15 for the explorers.
    static std::vector<int> SizesOffered(int area);
    // A size as the list shows it: the number, and for the page layout its share of the
    // script format's size ("12  (100%)").
    static CString SizeLabel(int area, int size, int formatSize);
    // A size picked in the list: the number before the first blank, taken when it lies
    // between 5 and 99.
    static bool TakeSizeLabel(const CString& label, int& size);

private:
    static int Clamp(int area) { return area < 0 ? 0 : area >= AreaCount ? AreaCount - 1 : area; }
    SCREEN_FONT m_opening[AreaCount];
    SCREEN_FONT m_edited[AreaCount];
    bool m_applied = false;
};
