/*
 * Edits the break rules of one of ten paragraph types at a time, with m_shown as the state that
 * decides which. The binds built in OnCreatePage go through Shown() on every read and write, so
 * the same controls serve whichever type m_shown picks. ShowType relies on this: it moves the
 * controls' values out under the old m_shown, changes it, then moves the new type's values in.
 * UpdateControls comes last, because it works out what is enabled from the controls themselves.
 */
#include "format/ui/CPageBreaks.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPageBreaks::CPageBreaks(CSetupSheetModel& model)
    : CSetupPage("Page Breaks", HELP_TOPIC, model, CSetupSheetModel::PAGE_BREAKS)
{
}

void CPageBreaks::OnCreatePage()
{
    // Shown() turns m_shown into an index of m_types, so a stored position outside the list is
    // brought into it first: 12 becomes 9, -1 becomes 0.
    m_shown = std::clamp(m_model.m_values.m_breakPageType, 0, 9);
    // The rules bind to the type shown, whichever the list names at the moment.
    auto intOf = [this](int PARA_FORMAT::*field) {
        // The member pointer is captured by value because the bind outlives this function's
        // locals. A reference to the field itself would stay with the type shown at creation.
        return FormBind([this, field] { return FORM_VALUE((long long)(Shown().*field)); },
                        [this, field](const FORM_VALUE& v) {
                            if (const long long* i = std::get_if<long long>(&v))
                                Shown().*field = int(*i);
                        });
    };
    auto bit = [this](int mask) {
        // The mask's bit reads as 1 or 0 whatever its place in flags, as a check box wants it.
        return FormBind([this, mask] { return FORM_VALUE((long long)((Shown().flags & mask) ? 1 : 0)); },
                        [this, mask](const FORM_VALUE& v) {
                            // Writing touches the mask's bit alone. The same flags word also holds
                            // bits such as TF_CAPS and TF_PRINT, which the Paragraph Formats page
                            // edits.
                            if (const long long* on = std::get_if<long long>(&v))
                                Shown().flags = *on ? Shown().flags | mask : Shown().flags & ~mask;
                        });
    };
    // An arrow steps from the number now in the edit, not from the model, so typing not yet
    // transferred counts. The model gets the result with the next transfer.
    auto arrows = [this](int id, CSetupSheetModel::BREAK_EDIT edit) {
        return [this, id, edit](int d) {
            SetEditText(id, CString::Formatted("%d", CSetupSheetModel::StepBreakValue(edit, int(EditNumber(id, 0)), d)));
        };
    };
    // The order of these names is the numbering used by m_breakPageType, m_shown and BreakSlot.
    std::vector<CString> types(std::begin(CSetupSheetModel::kBreakTypes), std::end(CSetupSheetModel::kBreakTypes));
    std::vector<FORM_ROW> rows = {
        {.id = IDC_TYPE,
         .kind = FK_CHOICE,
         .label = "Paragraph type:",
         .bind = FormBind(m_model.m_values.m_breakPageType),
         .choices = types,
         .width = 220},
        {.id = IDC_OKAY,
         .kind = FK_RADIO,
         .bind = FormBind([this] { return FORM_VALUE((long long)Shown().breakStyle); },
                          [this](const FORM_VALUE& v) {
                              // A negative value leaves the style alone; without the test the cast
                              // would store -1 as 255.
                              if (const long long* i = std::get_if<long long>(&v); i && *i >= 0)
                                  Shown().breakStyle = BYTE(*i);
                          }),
         .group = "Break Style",
         .choices = {"Okay to break", "Avoid break", "Don't break"}},
        {.id = IDC_AVOID_LINES,
         .kind = FK_EDIT,
         .label = "Avoid break within:",
         .bind = intOf(&PARA_FORMAT::avoidAllowance),
         .range = {0, 30},
         .group = "Break Style",
         .width = 40,
         .arrows = arrows(IDC_AVOID_LINES, CSetupSheetModel::BREAK_AVOID_EDIT)},
        {.id = IDC_AVOID_NOTE,
         .kind = FK_STATIC,
         .label = "Value indicates the maximum number of blank lines to leave at the bottom of the page in order "
                  "to avoid breaking the paragraph.",
         .group = "Break Style"},
        {.id = IDC_SENTENCES, .kind = FK_CHECK, .label = "Only break between sentences", .bind = bit(TF_SENTENCE),
         .group = "Rules"},
        {.id = IDC_ONLY_AFTER, .kind = FK_CHECK, .label = "Only break after", .bind = bit(TF_MIN_LINES), .group = "Rules"},
        {.id = IDC_MIN_LINES,
         .kind = FK_EDIT,
         .bind = intOf(&PARA_FORMAT::minLines),
         .range = {0, 30},
         .group = "Rules",
         .flags = FF_SAME_ROW,
         .width = 40,
         .arrows = arrows(IDC_MIN_LINES, CSetupSheetModel::BREAK_MIN_LINES_EDIT)},
        {.kind = FK_STATIC, .label = "lines", .group = "Rules", .flags = FF_SAME_ROW},
        {.id = IDC_KEEP_NEXT, .kind = FK_CHECK, .label = "Don't leave at bottom of page", .bind = bit(TF_KEEP_NEXT),
         .group = "Rules"},
        {.id = IDC_NEW_PAGE, .kind = FK_CHECK, .label = "Always begin on new page", .bind = bit(TF_NEW_PAGE),
         .group = "Rules"},
        {.id = IDC_BLANK_AFTER,
         .kind = FK_EDIT,
         .label = "Blank-lines-after:",
         .bind = intOf(&PARA_FORMAT::blankAfter),
         .range = {0, 25},
         .group = "Rules",
         .width = 40,
         .arrows = arrows(IDC_BLANK_AFTER, CSetupSheetModel::BREAK_AFTER_EDIT)},
    };
    // The controls exist from here on, so the lookups below must follow it.
    BuildPage(std::move(rows));
    if (auto* note = GetForm().Find<wxStaticText>(IDC_AVOID_NOTE))
        note->Wrap(FromDIP(420));
    // Two digits are enough for the largest limits, 30 and 25.
    for (int id : {int(IDC_AVOID_LINES), int(IDC_MIN_LINES), int(IDC_BLANK_AFTER)})
        if (wxTextCtrl* edit = Edit(id))
            edit->SetMaxLength(2);
    if (auto* list = GetForm().Find<wxChoice>(IDC_TYPE))
        list->Bind(wxEVT_CHOICE, [this, list](wxCommandEvent& e) {
            // On a refusal m_shown is still the old type, so the list goes back to the type whose
            // rules are on the page.
            if (!ShowType(list->GetSelection()))
                list->SetSelection(m_shown);
            e.Skip();
        });
    FollowClicks();
}

bool CPageBreaks::ShowType(int position)
{
    // Nothing to switch counts as success, so the caller does not reset the list.
    if (position < 0 || position > 9 || position == m_shown)
        return true;
    // Checked before anything is stored, so a refusal leaves both the model and m_shown untouched.
    if (!GetForm().Validate())
        return false;
    // Must run before m_shown changes. Going from 2 to 5, the edits are stored in the slot of type
    // 2, then the page is filled from the slot of type 5; the other way round, type 5 would get
    // the rules of type 2.
    GetForm().TransferDataFromWindow();
    m_shown = position;
    m_model.m_values.m_breakPageType = position;
    TransferDataToWindow();
    UpdateControls();
    return true;
}

void CPageBreaks::UpdateControls()
{
    auto* avoid = dynamic_cast<wxRadioButton*>(GetForm().FindControl(IDC_AVOID));
    auto* never = dynamic_cast<wxRadioButton*>(GetForm().FindControl(IDC_NEVER));
    // Only "Don't break" makes the rules on where to break pointless. If that button is not found,
    // they stay enabled.
    const bool breaks = !(never && never->GetValue());
    EnableControl(IDC_AVOID_LINES, avoid && avoid->GetValue());
    EnableControl(IDC_SENTENCES, breaks);
    EnableControl(IDC_ONLY_AFTER, breaks);
    EnableControl(IDC_MIN_LINES, breaks && IsChecked(IDC_ONLY_AFTER));
    // A type that cannot begin a page loses the check as well as the use of the box. This comes
    // before the last line, which reads the check to decide on the blank lines after.
    if (!CSetupSheetModel::CanBeginNewPage(m_shown))
        SetChecked(IDC_NEW_PAGE, false);
    EnableControl(IDC_NEW_PAGE, CSetupSheetModel::CanBeginNewPage(m_shown));
    EnableControl(IDC_BLANK_AFTER, IsChecked(IDC_NEW_PAGE));
}
