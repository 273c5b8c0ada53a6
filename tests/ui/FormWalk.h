// Table-driven dialog tests: walk the rows of a form (a dialog's, or every page's of a
// sheet), set each bound control to a value other than the one it shows, press a button,
// and compare what the bindings hold afterwards; and read the settings files' bytes, so
// that a test can show that Cancel wrote nothing.
#pragma once

#include "app/ui/CFormBuilder.h"
#include "app/ui/CPropertySheet.h"
#include "tests/ui/UiHarness.h"

#include <wx/button.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace uitest {

// A value the row's control can take other than the one it shows (within the row's
// range, among its choices); monostate when it can take no other.
FORM_VALUE OtherValue(const CFormBuilder& form, const FORM_ROW& row);

struct FORM_CHANGE {
    int id;
    FORM_VALUE set;  // as the control gives it to its binding
    FORM_BIND bind;  // kept, so that it can be read once the window is gone
};
// Every bound, enabled control of the form set to another value (as a user would leave
// it); what was set.
std::vector<FORM_CHANGE> ChangeEveryControl(CFormBuilder& form);
// The changes whose binding does not hold what was set ("1035: set 7, holds 5"); empty
// when every binding took its control's value. With `unchanged`, the other way round:
// the bindings that took a value (Cancel must leave them all).
std::vector<std::string> BindingsDiffer(const std::vector<FORM_CHANGE>& changes, bool unchanged = false);
std::string Describe(const FORM_VALUE& value);

// The bytes of every file under XDG_CONFIG_HOME, by path.
std::map<std::string, std::string> SettingsFiles();

// Drives the modal dialog W that `open` runs: changes every control of its form, then
// presses the button (wxID_OK or wxID_CANCEL) with the mouse. Answers the changes (empty
// when no W was shown).
template <class W>
std::vector<FORM_CHANGE> WalkDialog(int button, const std::function<void()>& open)
{
    std::vector<FORM_CHANGE> changes;
    DriveModal<W>(
        [&](W& wnd) {
            changes = ChangeEveryControl(wnd.GetForm());
            EndWithClick(wnd.FindWindow(button));
        },
        open);
    return changes;
}

// The same for a sheet: every page is shown in turn (and so made) and walked.
template <class W>
std::vector<FORM_CHANGE> WalkSheet(int button, const std::function<void()>& open)
{
    std::vector<FORM_CHANGE> changes;
    DriveModal<W>(
        [&](W& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); i++) {
                sheet.SetActivePage(i);
                for (FORM_CHANGE& c : ChangeEveryControl(sheet.GetPage(i)->GetForm()))
                    changes.push_back(std::move(c));
            }
            EndWithClick(sheet.FindWindow(button));
        },
        open);
    return changes;
}

} // namespace uitest
