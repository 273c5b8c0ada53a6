/*
 * Edits a private copy of the days off, so dropping the dialog leaves the caller's rule as it was;
 * the selected date decides what the no-shoot box shows and toggles.
 */
#include "production/schedule/CDaysOffDlg.h"

#include "platform/base/AfxMessageBox.h"
#include "production/schedule/AvailabilityViolation.h"

CDaysOffDlg::CDaysOffDlg(const CDaysOff& daysOff, const COleDateTime& initial) : m_daysOff(daysOff)
{
    m_selected = initial.GetStatus() == COleDateTime::valid ? DateOnly(initial) : DateOnly(COleDateTime::GetCurrentTime());
}

CString CDaysOffDlg::GetNoShootCaption() const
{
    return IsNoShootEnabled() ? "No-shoot: " + FormatDateOnly(m_selected) : CString("No-shoot day");
}

void CDaysOffDlg::ToggleNoShoot()
{
    if (IsNoShootEnabled())
        m_daysOff.ToggleDate(m_selected);
}

bool CDaysOffDlg::ToggleWeekday(int weekday)
{
    // The rule keeps one working weekday: the seventh box is refused at once.
    if (!m_daysOff.ToggleWeekday(weekday)) {
        AfxMessageBox(AllWeekdaysMessage);
        return false;
    }
    return true;
}

bool CDaysOffDlg::OnOK()
{
    // ToggleWeekday already refuses the seventh weekday, so this catches a rule that had all seven
    // off when the dialog was opened.
    if (m_daysOff.AreAllWeekdaysOff()) {
        AfxMessageBox(AllWeekdaysMessage);
        return false;
    }
    return true;
}
