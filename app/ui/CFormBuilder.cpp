/*
 * Turns a list of row descriptions into wxWidgets controls and sizers, and moves values between
 * those controls and the bindings of the rows. Build comes first and records one entry per row;
 * TransferDataToWindow then shows what each binding reads, and TransferDataFromWindow writes the
 * controls back. Validate belongs before that last step, because the transfer silently passes over
 * a number edit that does not parse. The type a binding reads decides whether its control is
 * treated as a number or as text. Bindings to settings hold their new value until Commit, while
 * bindings to fields change at once.
 */
#include "app/ui/CFormBuilder.h"

#include "app/ui/CMyEdit.h"
#include "common/CWinAppEx.h"
#include "common/DrawHelpers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

// ---- bindings

namespace {

// Passes reads and writes straight to two functions. It has no Commit of its own, because the
// setter has already done the work by then.
class CFunctionBinding : public IFormBinding {
public:
    CFunctionBinding(std::function<FORM_VALUE()> get, std::function<void(const FORM_VALUE&)> set)
        : m_get(std::move(get)), m_set(std::move(set))
    {
    }
    FORM_VALUE Read() const override { return m_get(); }
    void Write(const FORM_VALUE& value) override { m_set(value); }

private:
    std::function<FORM_VALUE()> m_get;
    std::function<void(const FORM_VALUE&)> m_set;
};

// A real loses its fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. Text and the empty
// value give 0.
long long AsInteger(const FORM_VALUE& v)
{
    if (auto* i = std::get_if<long long>(&v))
        return *i;
    if (auto* d = std::get_if<double>(&v))
        return static_cast<long long>(*d);
    return 0;
}

double AsReal(const FORM_VALUE& v)
{
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* i = std::get_if<long long>(&v))
        return double(*i);
    return 0;
}

// A number gives an empty text here, not its digits, so callers that want digits must format the
// number first, as Show does.
CString AsText(const FORM_VALUE& v)
{
    if (auto* s = std::get_if<CString>(&v))
        return *s;
    return CString();
}

CString FormatReal(double value)
{
    // The shortest form that reads back as the same double is at most a couple of dozen
    // characters, so 64 is ample.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the text is cut at result.ptr. It also ignores the
    // locale: 0.5 becomes "0.5" even where a comma is the decimal sign.
    return CString(std::string(buf, result.ptr).c_str());
}

// A whole number of the int range, the whole text (spaces around it aside).
bool ParseInteger(CString text, long long& out)
{
    text.Trim();
    const char* s = text.GetString();
    const char* end = s + std::strlen(s);
    // from_chars does not accept a leading plus, so it is stepped over by hand.
    if (*s == '+')
        s++;
    long long v = 0;
    const auto r = std::from_chars(s, end, v);
    // Comparing r.ptr with end refuses trailing characters, as in "12a". The int limits matter
    // because v is wider: "3000000000" parses well but is refused as above INT_MAX.
    if (s == end || r.ec != std::errc() || r.ptr != end || v < INT_MIN || v > INT_MAX)
        return false;
    out = v;
    return true;
}

// Reads what FormatReal writes, with a point as the decimal sign in every locale. "1,5" is refused
// because parsing stops at the comma. On failure out is left unchanged.
bool ParseReal(CString text, double& out)
{
    text.Trim();
    const char* s = text.GetString();
    const char* end = s + std::strlen(s);
    if (*s == '+')
        s++;
    double v = 0;
    const auto r = std::from_chars(s, end, v);
    if (s == end || r.ec != std::errc() || r.ptr != end)
        return false;
    out = v;
    return true;
}

// Settings are taken at TransferDataFromWindow and written only by Commit.
class CSettingBinding : public IFormBinding {
public:
    // The type of the default fixes how the setting is stored: a whole number as a profile
    // integer, text as a string, and a real as a string made by FormatReal. Read and Commit must
    // make the same choice, or a stored value would not be found again.
    CSettingBinding(CWinAppEx& app, const char* section, const char* name, FORM_VALUE defaultValue)
        : m_app(app), m_section(section), m_name(name), m_default(std::move(defaultValue))
    {
    }
    // What is stored (a value taken but not committed is not stored yet).
    FORM_VALUE Read() const override
    {
        if (std::holds_alternative<long long>(m_default))
            return (long long)m_app.GetProfileInt(m_section.GetString(), m_name.GetString(), int(AsInteger(m_default)));
        // The temporary CString from AsText lives until the end of the whole call, so the pointer
        // taken from it stays valid while the profile is read.
        const CString text = m_app.GetProfileString(m_section.GetString(), m_name.GetString(),
                                                    std::holds_alternative<CString>(m_default)
                                                        ? AsText(m_default).GetString()
                                                        : nullptr);
        if (std::holds_alternative<CString>(m_default))
            return text;
        double v = 0;
        // Only an empty text falls back to the default of a real setting. A text that is there but
        // does not parse reads as 0.0.
        return text.IsEmpty() ? m_default : FORM_VALUE(ParseReal(text, v) ? v : 0.0);
    }
    void Write(const FORM_VALUE& value) override { m_pending = value; }
    void Commit() override
    {
        // With no value taken since the last Commit there is nothing to store, so an untouched
        // setting is not written out with its default.
        if (!m_pending)
            return;
        const char* section = m_section.GetString();
        const char* name = m_name.GetString();
        if (std::holds_alternative<long long>(m_default))
            m_app.WriteProfileInt(section, name, int(AsInteger(*m_pending)));
        else if (std::holds_alternative<CString>(m_default))
            m_app.WriteProfileString(section, name, AsText(*m_pending).GetString());
        else
            m_app.WriteProfileString(section, name, FormatReal(AsReal(*m_pending)).GetString());
        // Forgetting the value makes a second Commit do nothing until Write is called again.
        m_pending.reset();
    }

private:
    // Held by reference, so the application object must outlive the binding.
    CWinAppEx& m_app;
    CString m_section;
    CString m_name;
    FORM_VALUE m_default;
    // Empty until Write is called and again after Commit.
    std::optional<FORM_VALUE> m_pending;
};

} // namespace

// Carries integer fields through long long, so that one binding class serves them. The setter gets
// the result of AsInteger, which means an empty value would arrive as 0; TransferDataFromWindow
// holds such values back.
FORM_BIND formdetail::MakeIntegerBinding(std::function<long long()> get, std::function<void(long long)> set)
{
    return std::make_shared<CFunctionBinding>([get = std::move(get)] { return FORM_VALUE(get()); },
                                              [set = std::move(set)](const FORM_VALUE& v) { set(AsInteger(v)); });
}

// The lambdas capture the field by reference, so the field must stay alive, at the same address,
// for as long as the binding is used. The same holds for the text and date versions below.
FORM_BIND FormBind(double& field)
{
    return std::make_shared<CFunctionBinding>([&field] { return FORM_VALUE(field); },
                                              [&field](const FORM_VALUE& v) { field = AsReal(v); });
}

FORM_BIND FormBind(CString& field)
{
    return std::make_shared<CFunctionBinding>([&field] { return FORM_VALUE(field); },
                                              [&field](const FORM_VALUE& v) { field = AsText(v); });
}

FORM_BIND FormBind(COleDateTime& field)
{
    // A date that is not valid reads as the empty value, so IsNumber is false for it although a
    // valid date reads as a double.
    return std::make_shared<CFunctionBinding>(
        [&field] { return field.GetStatus() == COleDateTime::valid ? FORM_VALUE(field.m_dt) : FORM_VALUE(); },
        [&field](const FORM_VALUE& v) {
            // Anything other than a double clears the field to a null date, the counterpart of the
            // empty value given by the getter.
            if (std::holds_alternative<double>(v)) {
                field = COleDateTime(std::get<double>(v));
            } else {
                field = COleDateTime();
                field.SetStatus(COleDateTime::null);
            }
        });
}

FORM_BIND FormBind(std::function<FORM_VALUE()> get, std::function<void(const FORM_VALUE&)> set)
{
    return std::make_shared<CFunctionBinding>(std::move(get), std::move(set));
}

FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, int defaultValue)
{
    // The cast selects the whole-number alternative of FORM_VALUE, and with it storage as a
    // profile integer.
    return std::make_shared<CSettingBinding>(app, section, name, FORM_VALUE((long long)defaultValue));
}

FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, const char* defaultValue)
{
    // Wrapping the default in a CString makes this a text setting.
    return std::make_shared<CSettingBinding>(app, section, name, FORM_VALUE(CString(defaultValue)));
}

FORM_BIND FormSetting(CWinAppEx& app, const char* section, const char* name, double defaultValue)
{
    return std::make_shared<CSettingBinding>(app, section, name, FORM_VALUE(defaultValue));
}

// ---- the builder

namespace {

// These kinds carry their text inside the control, or asked for the full width with FF_WIDE. Build
// makes no separate label for them, so the label text of a FF_WIDE edit is not shown.
bool SpansBothColumns(const FORM_ROW& row)
{
    return (row.flags & FF_WIDE) || row.kind == FK_CHECK || row.kind == FK_RADIO || row.kind == FK_BUTTON ||
           row.kind == FK_STATIC;
}

// Kinds that stretch to the width of their column. FF_FIXED turns this off for a row, and FF_GROW
// turns stretching on for any kind.
bool FillsItsColumn(FORM_KIND kind)
{
    return kind == FK_EDIT || kind == FK_COMBO || kind == FK_CHOICE || kind == FK_LIST || kind == FK_SLIDER;
}

bool IsNumber(const FORM_BIND& bind)
{
    // The answer comes from the value the binding holds now, so it is asked afresh each time. A
    // row with no binding counts as text.
    if (!bind)
        return false;
    const FORM_VALUE v = bind->Read();
    return std::holds_alternative<long long>(v) || std::holds_alternative<double>(v);
}

wxArrayString ToWxChoices(const std::vector<CString>& choices)
{
    wxArrayString out;
    for (const CString& c : choices)
        out.Add(ToWx(c));
    return out;
}

// The colour may be a palette reference rather than plain RGB, so it is resolved before its three
// components are taken.
wxColour ToColour(COLORREF c)
{
    const COLORREF rgb = ResolvePaletteColor(c);
    return wxColour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The choice's index of a value bound to a number (the row's values, or the index itself).
int IndexOfValue(const FORM_ROW& row, long long value)
{
    // With values {10, 20, 30}, 20 gives index 1 and 25 gives -1. With no values the number is
    // itself the index, refused when it lies outside the choices. When a value occurs twice, the
    // first one wins.
    if (row.values.empty())
        return value >= 0 && value < (long long)row.choices.size() ? int(value) : -1;
    for (size_t i = 0; i < row.values.size(); i++)
        if (row.values[i] == value)
            return int(i);
    return -1;
}

// The way back from IndexOfValue: with values {10, 20}, index 1 gives 20. No selection gives -1,
// which is then written to a bound number like any other value. An index past the end of the
// values stands for itself.
long long ValueOfIndex(const FORM_ROW& row, int index)
{
    if (index < 0)
        return -1;
    return size_t(index) < row.values.size() ? row.values[size_t(index)] : index;
}

} // namespace

// Creates the controls at once as children of the parent or of a group's box, but only returns the
// sizer; the caller has to attach it. Neighbouring rows with the same group text form one section,
// so a group name that comes back after another one opens a second box.
wxSizer* CFormBuilder::Build(wxWindow* parent, std::vector<FORM_ROW> rows)
{
    // Rows are appended to those of earlier calls, and this index keeps the layout to the new
    // ones. All of them are stored before the loop starts, because each entry keeps a pointer to
    // its row in m_rows.
    const size_t first = m_rows.size();
    for (FORM_ROW& row : rows)
        m_rows.push_back(std::move(row));
    const int gap = parent->FromDIP(DLG_GAP);
    auto* form = new wxBoxSizer(wxVERTICAL);

    for (size_t begin = first; begin < m_rows.size();) {
        size_t end = begin;
        while (end < m_rows.size() && m_rows[end].group == m_rows[begin].group)
            end++;
        wxStaticBoxSizer* box = nullptr;
        wxWindow* owner = parent;
        if (!m_rows[begin].group.IsEmpty()) {
            box = new wxStaticBoxSizer(wxVERTICAL, parent, ToWx(m_rows[begin].group));
            // Controls of a boxed section become children of the static box itself, which
            // wxWidgets recommends for windows laid out inside one.
            owner = box->GetStaticBox();
        }
        // A label column only when some row of the section has a label in it.
        bool labelColumn = false;
        for (size_t i = begin; i < end; i++)
            if (!SpansBothColumns(m_rows[i]) && !m_rows[i].label.IsEmpty() && !(m_rows[i].flags & FF_LABEL_ABOVE))
                labelColumn = true;
        // Labels go to column 0 and controls to column 1. Without a label column the grid has just
        // column 0, holding the controls.
        auto* grid = new wxGridBagSizer(gap, gap);
        // The next free row of the grid, so the row placed last is gridRow - 1.
        int gridRow = 0;
        bool grows = false;
        // cell is the vertical sizer of the current grid cell and line is its last horizontal
        // line. FF_SAME_ROW adds to line, and FF_BELOW starts a new line in cell. Both begin as
        // null, so a section's first row opens a grid row whatever its flags.
        wxBoxSizer* cell = nullptr;
        wxBoxSizer* line = nullptr;
        wxSizerItem* cellLabel = nullptr;
        int cellLabelOffset = 0;

        for (size_t i = begin; i < end; i++) {
            FORM_ROW& row = m_rows[i];
            auto entry = std::make_unique<ENTRY>();
            entry->row = &row;
            wxSizer* itemSizer = nullptr; // a radio group's buttons, an edit with its arrows
            wxWindow* control = nullptr;
            // A width or height of 0 becomes -1, the default size in wxWidgets. Other sizes are
            // scaled to the screen's resolution.
            const wxSize size(row.width ? owner->FromDIP(row.width) : -1, row.height ? owner->FromDIP(row.height) : -1);
            if (row.make) {
                // ValueOf and Show still cast the control by row.kind, so for a row they are used
                // on, make must return a control of the class that the kind implies.
                control = row.make(owner, row);
                // A control of the program's own takes the row's size like the others.
                if (control && (row.width || row.height))
                    control->SetInitialSize(size);
            } else {
                switch (row.kind) {
                case FK_EDIT: {
                    long style = 0;
                    if (row.flags & FF_MULTILINE)
                        style |= wxTE_MULTILINE | wxTE_PROCESS_ENTER;
                    if (row.flags & FF_READONLY)
                        style |= wxTE_READONLY;
                    auto* edit = new CMyEdit(owner, row.id, wxEmptyString, style, size);
                    if (row.flags & FF_UPPERCASE)
                        CMyEdit::KeepUppercase(edit);
                    control = edit;
                    break;
                }
                case FK_SPIN: {
                    // Without a range the whole int range is allowed. The control starts at low,
                    // which is then INT_MIN, until a value is shown in it.
                    const int low = row.range.IsSet() ? int(row.range.low) : INT_MIN;
                    const int high = row.range.IsSet() ? int(row.range.high) : INT_MAX;
                    control = new wxSpinCtrl(owner, row.id, wxEmptyString, wxDefaultPosition, size, wxSP_ARROW_KEYS,
                                             low, high, low);
                    break;
                }
                case FK_CHECK:
                    control = new wxCheckBox(owner, row.id, ToWx(row.label), wxDefaultPosition, size);
                    break;
                case FK_RADIO:
                    // Buttons take consecutive ids from the row's: id 100 with three choices gives
                    // 100, 101 and 102, so those ids must be free. wxRB_GROUP on the first button
                    // starts a new group; without it, neighbouring radio rows would switch each
                    // other off.
                    itemSizer = new wxBoxSizer(wxVERTICAL);
                    for (size_t c = 0; c < row.choices.size(); c++) {
                        auto* radio = new wxRadioButton(owner, row.id < 0 ? wxID_ANY : row.id + int(c), ToWx(row.choices[c]),
                                                        wxDefaultPosition, wxDefaultSize, c == 0 ? wxRB_GROUP : 0);
                        entry->radios.push_back(radio);
                        itemSizer->Add(radio, 0, c ? wxTOP : 0, gap / 2);
                    }
                    // The first button stands for the whole group wherever one control is needed.
                    // A row without choices has no control.
                    control = entry->radios.empty() ? nullptr : entry->radios.front();
                    break;
                case FK_COMBO:
                    control = new wxComboBox(owner, row.id, wxEmptyString, wxDefaultPosition, size, ToWxChoices(row.choices),
                                             wxCB_DROPDOWN | ((row.flags & FF_READONLY) ? wxCB_READONLY : 0));
                    break;
                case FK_CHOICE:
                    control = new wxChoice(owner, row.id, wxDefaultPosition, size, ToWxChoices(row.choices));
                    break;
                case FK_LIST:
                    control = new wxListBox(owner, row.id, wxDefaultPosition, size, ToWxChoices(row.choices), wxLB_SINGLE);
                    break;
                case FK_STATIC:
                    control = MakeLabel(owner, ToWx(row.label), row.id, size.x, size.y);
                    break;
                case FK_BUTTON: {
                    auto* button = new wxButton(owner, row.id, ToWx(row.label), wxDefaultPosition, size);
                    // The action is copied into the handler, so the handler does not depend on the
                    // row.
                    if (row.action)
                        button->Bind(wxEVT_BUTTON, [action = row.action](wxCommandEvent&) { action(); });
                    control = button;
                    break;
                }
                case FK_COLOUR:
                    control = new wxColourPickerCtrl(owner, row.id, *wxBLACK, wxDefaultPosition, size);
                    break;
                case FK_DATE:
                    control = new wxDatePickerCtrl(owner, row.id, wxDefaultDateTime, wxDefaultPosition, size,
                                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
                    break;
                case FK_SLIDER: {
                    const int low = row.range.IsSet() ? int(row.range.low) : 0;
                    const int high = row.range.IsSet() ? int(row.range.high) : 100;
                    control = new wxSlider(owner, row.id, low, low, high, wxDefaultPosition, size,
                                           wxSL_HORIZONTAL | wxSL_AUTOTICKS);
                    break;
                }
                }
            }
            // The entry is kept even when no control was made, so code that goes through the
            // entries has to test control for null.
            entry->control = control;
            m_entries.push_back(std::move(entry));
            if (!control)
                continue;
            if (row.kind == FK_EDIT && row.arrows) {
                // The up-down's own position means nothing: every arrow is a step of the row's.
                auto* spin = new wxSpinButton(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxSP_VERTICAL | wxSP_ARROW_KEYS);
                // Resting at 0 in the middle of a wide range keeps both arrows usable; at a limit,
                // one direction would stop sending events.
                spin->SetRange(-1000, 1000);
                spin->SetValue(0);
                auto step = [arrows = row.arrows, spin](wxSpinEvent& e, int direction) {
                    // The veto and the reset hold the position at 0, so the next click starts from
                    // the same place. Up passes 1 to the row's function and down passes -1.
                    e.Veto();
                    spin->SetValue(0);
                    arrows(direction);
                };
                spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, 1); });
                spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
                // Plain Up and Down in the edit do the same as the arrows. Other keys, and these
                // two with a modifier, must be skipped, or the edit would never see them and could
                // not be typed in.
                control->Bind(wxEVT_KEY_DOWN, [arrows = row.arrows](wxKeyEvent& e) {
                    if (e.GetKeyCode() == WXK_UP && !e.HasAnyModifiers())
                        arrows(1);
                    else if (e.GetKeyCode() == WXK_DOWN && !e.HasAnyModifiers())
                        arrows(-1);
                    else
                        e.Skip();
                });
                itemSizer = new wxBoxSizer(wxHORIZONTAL);
                itemSizer->Add(control, 1, wxALIGN_CENTER_VERTICAL);
                itemSizer->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
            }

            // The label beside (or above) the control, for the kinds whose text is not their own.
            wxStaticText* label = nullptr;
            if (!SpansBothColumns(row) && !row.label.IsEmpty())
                label = MakeLabel(owner, ToWx(row.label));
            const bool fill = (FillsItsColumn(row.kind) && !(row.flags & FF_FIXED)) || (row.flags & FF_GROW);
            const bool grow = (row.flags & FF_GROW) != 0;
            // When itemSizer is set it already holds the control, so it is added in the control's
            // place. The proportion of 1 stretches the item along the line, while wxEXPAND
            // stretches it downwards.
            auto addItem = [&](wxBoxSizer* to, int flags, int border) {
                if (itemSizer)
                    to->Add(itemSizer, fill ? 1 : 0, wxEXPAND | flags, border);
                else
                    to->Add(control, fill ? 1 : 0, (grow ? int(wxEXPAND) : int(wxALIGN_CENTER_VERTICAL)) | flags, border);
            };

            // The item joins the current line and uses no grid row. The distance to the previous
            // control is two gaps, placed before the label if there is one, with a single gap
            // between label and control.
            if ((row.flags & FF_SAME_ROW) && line) {
                if (label)
                    line->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap * 2);
                addItem(line, wxLEFT, label ? gap : gap * 2);
                continue;
            }
            if ((row.flags & FF_BELOW) && cell) {
                // The cell grows down: its label stays level with the first control.
                if (cellLabel && (cellLabel->GetFlag() & wxALIGN_CENTER_VERTICAL)) {
                    // Replacing the centring with a top border keeps the label in place: for a
                    // control 24 high and a label 14 high the offset is (24 - 14) / 2 = 5.
                    cellLabel->SetFlag(wxTOP);
                    cellLabel->SetBorder(cellLabelOffset);
                }
                line = new wxBoxSizer(wxHORIZONTAL);
                cell->Add(line, grow ? 1 : 0, wxEXPAND);
                addItem(line, 0, 0);
                if (grow) {
                    // gridRow has already moved on to the next free row, so the cell being
                    // extended is one back.
                    grid->AddGrowableRow(gridRow - 1);
                    grows = true;
                }
                continue;
            }
            // A control starts in column 0 when it needs the full width or no label column exists.
            // It covers two columns only if there are two; otherwise the span would add an empty
            // second column.
            const bool span = SpansBothColumns(row) || !labelColumn || (row.flags & FF_LABEL_ABOVE);
            const wxGBSpan columns(1, span && labelColumn ? 2 : 1);
            if (label && (row.flags & FF_LABEL_ABOVE)) {
                // The label takes a grid row to itself and the control follows in the next.
                // Clearing the pointer keeps the label from being added a second time beside the
                // control.
                grid->Add(label, wxGBPosition(gridRow++, 0), columns);
                label = nullptr;
            }
            if (label) {
                // Level with the middle of a single-line control, with the first line of a
                // tall one.
                const bool tall = grow || row.kind == FK_LIST || row.kind == FK_RADIO || (row.flags & FF_MULTILINE);
                cellLabel = grid->Add(label, wxGBPosition(gridRow, 0), wxDefaultSpan,
                                      tall ? int(wxTOP) : int(wxALIGN_CENTER_VERTICAL), tall ? gap / 2 : 0);
                // Kept for a later FF_BELOW row, which may have to pin the label to the top. The
                // max prevents a negative border when the label is taller than the control.
                cellLabelOffset = std::max(0, (control->GetBestSize().y - label->GetBestSize().y) / 2);
            } else {
                cellLabel = nullptr;
            }
            cell = new wxBoxSizer(wxVERTICAL);
            line = new wxBoxSizer(wxHORIZONTAL);
            cell->Add(line, grow ? 1 : 0, wxEXPAND);
            addItem(line, 0, 0);
            grid->Add(cell, wxGBPosition(gridRow, span ? 0 : 1), columns, wxEXPAND);
            // Marks the section as growing too, so that the form passes spare height down to this
            // row.
            if (grow) {
                grid->AddGrowableRow(gridRow);
                grows = true;
            }
            gridRow++;
        }
        // A grid in which no control was placed has no column to grow.
        if (gridRow > 0)
            grid->AddGrowableCol(labelColumn ? 1 : 0);
        // Space goes between sections only, so the first one gets no top border.
        const int top = form->GetItemCount() ? wxTOP : 0;
        if (box) {
            box->Add(grid, 1, wxEXPAND | wxALL, gap);
            form->Add(box, grows ? 1 : 0, wxEXPAND | top, parent->FromDIP(DLG_MARGIN));
        } else {
            form->Add(grid, grows ? 1 : 0, wxEXPAND | top, gap);
        }
        begin = end;
    }
    return form;
}

CFormBuilder::ENTRY* CFormBuilder::FindEntry(int id) const
{
    // Negative ids such as wxID_ANY are shared by many controls, so they find nothing. Otherwise
    // the first match wins, either on the row's id or on that of one of its radio buttons.
    if (id < 0)
        return nullptr;
    for (const auto& e : m_entries) {
        if (e->row->id == id)
            return e.get();
        for (wxRadioButton* r : e->radios)
            if (r->GetId() == id)
                return e.get();
    }
    return nullptr;
}

wxWindow* CFormBuilder::FindControl(int id) const
{
    const ENTRY* e = FindEntry(id);
    if (!e)
        return nullptr;
    // The id of a radio button gives that very button, not the first of its group.
    for (wxRadioButton* r : e->radios)
        if (r->GetId() == id)
            return r;
    return e->control;
}

const FORM_ROW* CFormBuilder::FindRow(int id) const
{
    const ENTRY* e = FindEntry(id);
    return e ? e->row : nullptr;
}

FORM_VALUE CFormBuilder::GetControlValue(int id) const
{
    const ENTRY* e = FindEntry(id);
    // An unknown id gives the empty value, the same result as a row without a control or a number
    // edit that does not parse.
    return e ? ValueOf(*e) : FORM_VALUE();
}

// False means that the id is unknown or that Show could not represent the value.
bool CFormBuilder::SetControlValue(int id, const FORM_VALUE& value)
{
    ENTRY* e = FindEntry(id);
    return e && Show(*e, value);
}

// Reads the control in the type of its binding: a choice bound to a number gives the row's value
// for the selected index, one bound to text gives the selected text. The empty value reports a
// number edit that does not parse, which Check turns into a message.
FORM_VALUE CFormBuilder::ValueOf(const ENTRY& entry) const
{
    const ENTRY* e = &entry;
    if (!e->control)
        return {};
    const FORM_ROW& row = *e->row;
    const bool number = IsNumber(row.bind);
    const bool real = row.bind && std::holds_alternative<double>(row.bind->Read());
    switch (row.kind) {
    case FK_EDIT: {
        const CString text = FromWx(static_cast<wxTextCtrl*>(e->control)->GetValue());
        if (!number)
            return text;
        long long i = 0;
        double d = 0;
        if (real)
            return ParseReal(text, d) ? FORM_VALUE(d) : FORM_VALUE();
        return ParseInteger(text, i) ? FORM_VALUE(i) : FORM_VALUE();
    }
    case FK_SPIN:
        return (long long)static_cast<wxSpinCtrl*>(e->control)->GetValue();
    case FK_SLIDER:
        return (long long)static_cast<wxSlider*>(e->control)->GetValue();
    case FK_CHECK:
        return (long long)(static_cast<wxCheckBox*>(e->control)->GetValue() ? 1 : 0);
    case FK_RADIO: {
        int index = -1;
        for (size_t i = 0; i < e->radios.size(); i++)
            if (e->radios[i]->GetValue())
                index = int(i);
        if (number)
            return ValueOfIndex(row, index);
        return index < 0 ? CString() : row.choices[size_t(index)];
    }
    case FK_COMBO:
        // Bound to a number, the combo box counts by its selected entry and not by its text, so no
        // selection gives -1.
        if (number)
            return ValueOfIndex(row, static_cast<wxComboBox*>(e->control)->GetSelection());
        return FromWx(static_cast<wxComboBox*>(e->control)->GetValue());
    case FK_CHOICE:
    case FK_LIST: {
        // wxChoice and wxListBox share wxItemContainer as a second base beside the window, which a
        // static_cast from wxWindow cannot reach.
        auto* items = dynamic_cast<wxItemContainer*>(e->control);
        const int index = items->GetSelection();
        if (number)
            return ValueOfIndex(row, index);
        return index < 0 ? CString() : FromWx(items->GetString(unsigned(index)));
    }
    case FK_STATIC:
        return FromWx(static_cast<wxStaticText*>(e->control)->GetLabel());
    case FK_BUTTON:
        return {};
    case FK_COLOUR: {
        const wxColour c = static_cast<wxColourPickerCtrl*>(e->control)->GetColour();
        // The picker knows plain RGB only, so the palette reference is recognised by resolving
        // shownColour and comparing. Picking exactly the RGB it resolves to therefore also keeps
        // the reference.
        const COLORREF rgb = RGB(c.Red(), c.Green(), c.Blue());
        // An untouched palette colour stays as it was given.
        return (long long)(rgb == ResolvePaletteColor(e->shownColour) ? e->shownColour : rgb);
    }
    case FK_DATE: {
        const wxDateTime d = static_cast<wxDatePickerCtrl*>(e->control)->GetValue();
        if (!d.IsValid())
            return {};
        // wxDateTime counts months from 0 and COleDateTime from 1, so January goes from 0 to 1.
        // Only the day is taken from the picker, not a time of day.
        return COleDateTime(d.GetYear(), int(d.GetMonth()) + 1, d.GetDay()).m_dt;
    }
    }
    return {};
}

// Here the type of the value itself decides between number and text, not the binding, so
// SetControlValue also works on rows without one. The result is false when the value has no place
// in the control, such as a number that matches no choice.
bool CFormBuilder::Show(ENTRY& entry, const FORM_VALUE& value)
{
    ENTRY* e = &entry;
    if (!e->control)
        return false;
    const FORM_ROW& row = *e->row;
    const bool number = std::holds_alternative<long long>(value) || std::holds_alternative<double>(value);
    switch (row.kind) {
    case FK_EDIT:
        // ChangeValue sends no text event, unlike SetValue, so filling the form does not look like
        // typing to handlers.
        static_cast<wxTextCtrl*>(e->control)
            ->ChangeValue(ToWx(std::holds_alternative<double>(value) ? FormatReal(std::get<double>(value))
                               : number ? CString(std::to_string(AsInteger(value)).c_str())
                                        : AsText(value)));
        return true;
    case FK_SPIN:
        static_cast<wxSpinCtrl*>(e->control)->SetValue(int(AsInteger(value)));
        return true;
    case FK_SLIDER:
        static_cast<wxSlider*>(e->control)->SetValue(int(AsInteger(value)));
        return true;
    case FK_CHECK:
        static_cast<wxCheckBox*>(e->control)->SetValue(AsInteger(value) != 0);
        return true;
    case FK_RADIO: {
        int index = -1;
        if (number)
            index = IndexOfValue(row, AsInteger(value));
        else
            for (size_t i = 0; i < row.choices.size(); i++)
                if (row.choices[i] == AsText(value))
                    index = int(i);
        // With no match index is -1, and every button is given false.
        for (size_t i = 0; i < e->radios.size(); i++)
            e->radios[i]->SetValue(int(i) == index);
        return index >= 0;
    }
    case FK_COMBO:
        if (number) {
            const int index = IndexOfValue(row, AsInteger(value));
            static_cast<wxComboBox*>(e->control)->SetSelection(index);
            return index >= 0;
        }
        static_cast<wxComboBox*>(e->control)->ChangeValue(ToWx(AsText(value)));
        return true;
    case FK_CHOICE:
    case FK_LIST: {
        auto* items = dynamic_cast<wxItemContainer*>(e->control);
        // The true asks for a match of case as well, so "red" does not select "Red".
        const int index = number ? IndexOfValue(row, AsInteger(value)) : items->FindString(ToWx(AsText(value)), true);
        if (index < 0)
            items->SetSelection(wxNOT_FOUND);
        else
            items->SetSelection(index);
        return index >= 0;
    }
    case FK_STATIC:
        static_cast<wxStaticText*>(e->control)->SetLabel(ToWx(AsText(value)));
        return true;
    case FK_BUTTON:
        return false;
    case FK_COLOUR:
        // Remembered as given, palette reference included, because ValueOf needs it to tell an
        // untouched colour from a newly picked one.
        e->shownColour = COLORREF(AsInteger(value));
        static_cast<wxColourPickerCtrl*>(e->control)->SetColour(ToColour(e->shownColour));
        return true;
    case FK_DATE: {
        auto* picker = static_cast<wxDatePickerCtrl*>(e->control);
        const COleDateTime d(AsReal(value));
        // An empty value or a date without a usable year leaves the picker as it was. Below, the
        // month goes back to counting from 0, so March changes from 3 to 2.
        if (!std::holds_alternative<double>(value) || d.GetYear() < 0)
            return false;
        picker->SetValue(wxDateTime(wxDateTime::wxDateTime_t(d.GetDay()), wxDateTime::Month(d.GetMonth() - 1), d.GetYear()));
        return true;
    }
    }
    return false;
}

// Rows without a binding keep what they show. The results of Show are not passed on, so a value
// that matches no choice does not make this fail.
bool CFormBuilder::TransferDataToWindow()
{
    for (const auto& e : m_entries)
        if (e->row->bind)
            Show(*e, e->row->bind->Read());
    return true;
}

bool CFormBuilder::Check(const ENTRY& e) const
{
    const FORM_ROW& row = *e.row;
    // Rows that are unbound, disabled or bound to text pass without a test, so a disabled edit may
    // hold text that is no number.
    if (!row.bind || !e.control || !e.control->IsEnabled() || !IsNumber(row.bind))
        return true;
    const bool real = std::holds_alternative<double>(row.bind->Read());
    const FORM_VALUE v = ValueOf(e);
    CString message;
    if (std::holds_alternative<std::monostate>(v)) {
        // The limits are inclusive: a range of 1 to 10 accepts 1 and 10 and refuses 11. A message
        // given with the range replaces the built one.
        message = real ? "Please enter a number." : "Please enter an integer.";
    } else if (row.range.IsSet() && (AsReal(v) < row.range.low || AsReal(v) > row.range.high)) {
        if (row.range.message) {
            message = row.range.message;
        } else {
            char buf[128];
            if (real)
                std::snprintf(buf, sizeof buf, "Please enter a number between %g and %g.", row.range.low, row.range.high);
            else
                std::snprintf(buf, sizeof buf, "Please enter an integer between %d and %d.", int(row.range.low),
                              int(row.range.high));
            message = buf;
        }
    } else {
        return true;
    }
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    // Focus and selection let the user type over the wrong entry at once. Controls other than text
    // edits just get the focus.
    e.control->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(e.control))
        edit->SelectAll();
    return false;
}

bool CFormBuilder::Validate()
{
    // Stops at the first row that fails, so the user sees one message at a time.
    for (const auto& e : m_entries)
        if (!Check(*e))
            return false;
    return true;
}

bool CFormBuilder::TransferDataFromWindow()
{
    for (const auto& e : m_entries) {
        // Labels and buttons are skipped even when bound: a label shows its binding but never
        // writes back to it.
        if (!e->row->bind || !e->control || e->row->kind == FK_STATIC || e->row->kind == FK_BUTTON)
            continue;
        // A number edit whose text is none (left unchecked while disabled) keeps its field.
        const FORM_VALUE value = ValueOf(*e);
        if (std::holds_alternative<std::monostate>(value) && IsNumber(e->row->bind))
            continue;
        // A field changes here immediately, whereas a setting waits for Commit.
        e->row->bind->Write(value);
    }
    return true;
}

// Call it after TransferDataFromWindow, which hands the settings their new values. Leaving it out,
// as when a dialog is cancelled, keeps the stored settings as they were.
void CFormBuilder::Commit()
{
    for (const auto& e : m_entries)
        if (e->row->bind)
            e->row->bind->Commit();
}
