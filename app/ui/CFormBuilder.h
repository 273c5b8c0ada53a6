// CFormBuilder: the controls of a dialog, a property page or a form view, declared once as
// a table of rows. One row per control gives its id, kind, label, placement, binding and
// range; the same row lays the control out (house margins, in DIPs), moves its value both
// ways and checks it.
//
// Exchange protocol (the hosts CMyDialog, CPropertyPage and CMyFormView call it):
//   TransferDataToWindow    every bound control shows its binding's value;
//   Validate                every enabled bound control's text parses and lies in its row's
//                           range; the first one that does not shows its row's message and
//                           keeps the focus;
//   TransferDataFromWindow  every binding takes its control's value;
//   Commit                  settings bindings write what they took to the settings store
//                           (the host calls it once the whole OK has succeeded, so a Cancel,
//                           or an OK the headless class refused, writes no setting).
//
// Bindings: FormBind(field) binds a field of the headless dialog class (integers, bool,
// double, CString, COLORREF, COleDateTime); FormSetting(app, section, name, default) a value
// of the settings key; FormBind(get, set) anything else. A control's value follows its
// binding's type: an edit bound to a number is a number edit (checked, "%g" for doubles);
// a choice, list or radio group bound to a number gives the index (or the row's values[i]),
// bound to a text gives the chosen text.
//
// Layout: rows stand in a grid of two columns, the labels and the controls; a row with a
// group title opens a box with that title that holds the following rows of the same title.
// Check boxes, radio groups, buttons and static texts span both columns (their label is
// their own text); a row without a label keeps the control column. FF_SAME_ROW puts a
// control (with its label) beside the previous one, FF_BELOW under it in the same cell
// without a gap, FF_GROW gives the row the height to spare.
//
// The builder owns no window: the controls are children of the parent given to Build
// (or of a group's box) and die with it. Build may be called more than once.
#pragma once

#include "app/ui/DialogLayout.h"
#include "platform/base/CString.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

class CWinAppEx;
class wxRadioButton;
class wxSizer;
class wxWindow;

enum FORM_KIND {
    FK_EDIT,   // wxTextCtrl: a text, or a number when the binding is a number
    FK_SPIN,   // wxSpinCtrl: a whole number, its arrows held to the row's range
    FK_CHECK,  // wxCheckBox: bool, or 0 and 1
    FK_RADIO,  // one wxRadioButton per choice, ids from the row's id up
    FK_COMBO,  // editable wxComboBox: a text, its choices listed
    FK_CHOICE, // wxChoice (a drop-down list)
    FK_LIST,   // wxListBox, one selection
    FK_STATIC, // wxStaticText: the row's label, or its bound text (shown, never taken back)
    FK_BUTTON, // wxButton: runs the row's action
    FK_COLOUR, // wxColourPickerCtrl: a COLORREF (palette-relative colours shown resolved)
    FK_DATE,   // wxDatePickerCtrl: a COleDateTime, date only
};

enum FORM_FLAGS : unsigned {
    FF_SAME_ROW = 1 << 0,    // beside the previous control, on its line
    FF_BELOW = 1 << 1,       // under the previous control, in its cell, without a gap
    FF_GROW = 1 << 2,        // the row takes the height the form has to spare
    FF_LABEL_ABOVE = 1 << 3, // the label stands on its own line above the control
    FF_MULTILINE = 1 << 4,   // edit: several lines (Enter breaks the line)
    FF_UPPERCASE = 1 << 5,   // edit: typed letters become capitals
    FF_READONLY = 1 << 6,    // edit, combo: shown, not typed into
    FF_WIDE = 1 << 7,        // spans both columns whatever its kind
    FF_FIXED = 1 << 8,       // edit, combo, choice, list: keeps the row's width, not the column's
};

// What a control holds, as its binding takes it: nothing, a whole number (also bool,
// COLORREF), a real (also a date's day count) or a text.
using FORM_VALUE = std::variant<std::monostate, long long, double, CString>;

class IFormBinding {
public:
    virtual ~IFormBinding() = default;
    // The value to show; its type decides how the control treats it.
    virtual FORM_VALUE Read() const = 0;
    // Takes the control's value (converted to the type Read gives).
    virtual void Write(const FORM_VALUE& value) = 0;
    // Writes a taken value through to where it is stored for good (settings bindings).
    virtual void Commit() {}
};
using FORM_BIND = std::shared_ptr<IFormBinding>;

// A range a value must lie in (low > high: none) and the message shown when it does not
// (null: "Please enter an integer between %d and %d." or "... a number ...").
struct FORM_RANGE {
    double low = 0;
    double high = -1;
    const char* message = nullptr;
    bool IsSet() const { return low <= high; }
};

struct FORM_ROW {
    int id = -1;              // the control's id (-1: the toolkit picks one)
    FORM_KIND kind = FK_EDIT;
    CString label;            // the label beside it, or the text of a check, button, static
    FORM_BIND bind;           // null: not exchanged
    FORM_RANGE range;
    CString group;            // the title of the box the row stands in; empty: none
    std::vector<CString> choices; // radio, combo, choice, list
    std::vector<int> values;  // the value of each choice when bound to a number (default: its index)
    unsigned flags = 0;       // FORM_FLAGS
    int width = 0;            // DIPs; 0: the control's own
    int height = 0;           // DIPs; 0: the control's own
    std::function<void()> action; // FK_BUTTON
    // Makes the control instead of the builder (a control class of the program's own);
    // the kind still says how its value moves. Null: the kind's toolkit control.
    std::function<wxWindow*(wxWindow* parent, const FORM_ROW& row)> make;
};

// ---- bindings

template <class T>
    requires std::is_integral_v<T>
FORM_BIND FormBind(T& field);
FORM_BIND FormBind(double& field);
FORM_BIND FormBind(CString& field);
FORM_BIND FormBind(COleDateTime& field);
FORM_BIND FormBind(std::function<FORM_VALUE()> get, std::function<void(const FORM_VALUE&)> set);
// A value of the settings key: read when shown (or the default), written on Commit. The
// default's type is the value's type; doubles are stored as "%g" text.
FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, int defaultValue);
FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, const char* defaultValue);
FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, double defaultValue);

class CFormBuilder {
public:
    // Makes the rows' controls as children of `parent` and answers the sizer that lays
    // them out (the caller puts it into its own layout, with its margins).
    wxSizer* Build(wxWindow* parent, std::vector<FORM_ROW> rows);

    bool TransferDataToWindow();
    bool Validate();
    bool TransferDataFromWindow();
    void Commit();

    // The control of a row (for a radio group, of any of its buttons); null when none.
    wxWindow* FindControl(int id) const;
    template <class C> C* Find(int id) const { return dynamic_cast<C*>(FindControl(id)); }
    const FORM_ROW* FindRow(int id) const;
    const std::deque<FORM_ROW>& GetRows() const { return m_rows; }

    // The control's value as its binding would take it (monostate when its text is no
    // number); and the control set to a value, as a user would leave it.
    FORM_VALUE GetControlValue(int id) const;
    bool SetControlValue(int id, const FORM_VALUE& value);

private:
    struct ENTRY {
        FORM_ROW* row = nullptr;
        wxWindow* control = nullptr; // a radio group's first button
        std::vector<wxRadioButton*> radios;
        COLORREF shownColour = 0;    // as the binding gave it, palette bit and all
    };
    ENTRY* FindEntry(int id) const;
    FORM_VALUE ValueOf(const ENTRY& entry) const;
    bool Show(ENTRY& entry, const FORM_VALUE& value);
    // Parses and checks one control; false, with the message shown and the focus on the
    // control, when refused.
    bool Check(const ENTRY& entry) const;

    // deque: rows keep their addresses when later Builds add more.
    std::deque<FORM_ROW> m_rows;
    std::vector<std::unique_ptr<ENTRY>> m_entries;
};

// ---- template definitions

namespace formdetail {
FORM_BIND MakeIntegerBinding(std::function<long long()> get, std::function<void(long long)> set);
}

template <class T>
    requires std::is_integral_v<T>
FORM_BIND FormBind(T& field)
{
    return formdetail::MakeIntegerBinding([&field] { return static_cast<long long>(field); },
                                          [&field](long long v) {
                                              if constexpr (std::is_same_v<T, bool>)
                                                  field = v != 0;
                                              else
                                                  field = static_cast<T>(v);
                                          });
}
