// CPageBreaks: the "Page Breaks" page of the format sheet: the break rules of the
// paragraph type chosen in its list (break style, the avoid-break allowance, breaking
// only between sentences or after some lines, keeping with the next paragraph, beginning
// a new page and the blank lines after). Each type keeps its own rules; the list's
// position is remembered in the format.
#pragma once

#include "format/ui/CSetupPage.h"

class CPageBreaks : public CSetupPage {
public:
    enum {
        IDD = 157,
        HELP_TOPIC = 114,
        IDC_TYPE = 1173,
        IDC_OKAY = 1176,
        IDC_AVOID = 1177,
        IDC_NEVER = 1178,
        IDC_AVOID_LINES = 3,
        IDC_AVOID_NOTE = 1182,
        IDC_SENTENCES = 1180,
        IDC_ONLY_AFTER = 1183,
        IDC_MIN_LINES = 1,
        IDC_KEEP_NEXT = 1175,
        IDC_NEW_PAGE = 1179,
        IDC_BLANK_AFTER = 2,
    };
    explicit CPageBreaks(CSetupSheetModel& model);
    void OnCreatePage() override;
    // The list's choice: the rules shown go to the type shown so far, then the chosen
    // type's are shown. False (the list back where it was) when a shown value is refused.
    bool ShowType(int position);
    int GetShownType() const { return m_shown; }

protected:
    void UpdateControls() override;

private:
    PARA_FORMAT& Shown() { return m_model.m_values.m_types[CSetupSheetModel::BreakSlot(m_shown)]; }
    int m_shown = 0;
};
