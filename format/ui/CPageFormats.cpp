/*
 * Builds the page from a table with one entry per paragraph type: each becomes a line of check
 * boxes and two blank-line edits bound to that type's PARA_FORMAT in the model. The dialogue style
 * is handled apart, since a click on it changes other values too: OnStyleClicked stores the page,
 * lets the model switch, then fills the page again. UpdateControls then enables controls by the
 * style and the revision anchor, both read from the model, so the model must be current before it
 * is called.
 */
#include "format/ui/CPageFormats.h"

#include "platform/base/AfxMessageBox.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

// The numbers from caps to print are control ids, while slot is the index into m_types. A fixed
// box is disabled when the page is created, and later code must not enable it again.
struct FORMAT_ROW {
    const char* label;
    int slot;
    int caps, bold, under, italic, enclose;
    int before; // the "within" edit is before + 1
    int print;
    bool boldFixed, encloseFixed, printFixed; // shown as the format has it, never changed
};
// The "before" ids go up in twos to leave room for "within": Action has 1 and 2, Dialogue 3 and 4.
// UpdateControls names 5 to 8 directly, so the ids of Character Cue and Parenthetical cannot
// change here alone.
const FORMAT_ROW kRows[] = {
    {"Action", FMT_ACTION, 1116, 1117, 1118, 1120, 1119, 1, 1076, false, false, true},
    {"Dialogue", FMT_DIALOGUE, 1123, 1124, 1125, 1127, 1126, 3, 1073, false, true, true},
    {"Character Cue", FMT_CUE, 1130, 1080, 1081, 1083, 1082, 5, 1071, false, false, true},
    {"Parenthetical", FMT_PAREN, 1084, 1085, 1086, 1093, 1087, 7, 1072, true, true, true},
    {"Scene Head", FMT_SCENE, 1089, 1090, 1091, 1098, 1092, 9, 1077, false, false, true},
    {"Transition Out", FMT_TRANS_OUT, 1094, 1095, 1096, 1103, 1097, 11, 1074, false, false, false},
    {"Transition In", FMT_TRANS_IN, 1099, 1100, 1101, 1108, 1102, 13, 1075, false, false, false},
    {"Sequence Head", FMT_SEQUENCE, 1104, 1105, 1106, 1113, 1107, 15, 1078, false, false, false},
    {"Act Head", FMT_ACT, 1109, 1110, 1111, 1114, 1112, 17, 1079, false, false, false},
    {"Custom", FMT_CUSTOM, 1142, 1143, 1144, 1146, 1145, 19, 1088, false, false, false},
};

} // namespace

CPageFormats::CPageFormats(CSetupSheetModel& model)
    : CSetupPage("Paragraph Formats", HELP_TOPIC, model, CSetupSheetModel::PAGE_FORMATS)
{
}

void CPageFormats::OnCreatePage()
{
    std::vector<FORM_ROW> rows;
    const CString group = "Formats, and blank lines before and within";
    for (const FORMAT_ROW& r : kRows) {
        // References into the model's own array, so that the binds made from them write to the
        // format being edited and not to a copy.
        int& flags = m_model.m_values.m_types[r.slot].flags;
        PARA_FORMAT& type = m_model.m_values.m_types[r.slot];
        // Captures by reference, which is fine because it is called only within this pass of the
        // loop. With carriesValue false the box gets no bind, so no transfer moves a value through
        // it.
        auto check = [&](int id, const char* label, int bit, bool carriesValue, unsigned flag) {
            rows.push_back({.id = id,
                            .kind = FK_CHECK,
                            .label = label,
                            .bind = carriesValue ? BitBind(flags, bit) : nullptr,
                            .group = group,
                            .flags = flag});
        };
        rows.push_back({.kind = FK_STATIC, .label = r.label, .group = group, .width = 110});
        check(r.caps, "Caps", TF_CAPS, true, FF_SAME_ROW);
        check(r.bold, "Bold", TF_BOLD, true, FF_SAME_ROW);
        check(r.under, "Under", TF_UNDERLINE, true, FF_SAME_ROW);
        check(r.italic, "Italic", TF_ITALIC, true, FF_SAME_ROW);
        // The enclose boxes of Dialogue and Parenthetical carry no value.
        check(r.enclose, "( )", TF_PARENS, !r.encloseFixed, FF_SAME_ROW);
        // Copied for the arrow handlers, which run long after the loop has ended.
        const int before = r.before;
        rows.push_back({.id = before,
                        .kind = FK_EDIT,
                        .label = "Before",
                        .bind = FormBind(type.blankBefore),
                        .range = {0, 9},
                        .group = group,
                        .flags = FF_SAME_ROW,
                        .width = 32,
                        .arrows = [this, before](int d) {
                            SetEditText(before, CString::Formatted("%d", CSetupSheetModel::StepBlankLines(
                                                                             true, int(EditNumber(before, 0)), d)));
                        }});
        // The first argument of StepBlankLines tells the two edits apart: true for "before" (0 to
        // 9), false for "within" (0 to 3).
        rows.push_back({.id = before + 1,
                        .kind = FK_EDIT,
                        .label = "Within",
                        .bind = FormBind(type.blankWithin),
                        .range = {0, 3},
                        .group = group,
                        .flags = FF_SAME_ROW,
                        .width = 32,
                        .arrows = [this, before](int d) {
                            SetEditText(before + 1, CString::Formatted("%d", CSetupSheetModel::StepBlankLines(
                                                                                 false, int(EditNumber(before + 1, 0)), d)));
                        }});
        // Bound even where printing is fixed, so the disabled box still shows the format's value.
        check(r.print, "Do Print", TF_PRINT, true, FF_SAME_ROW);
    }
    // One row makes three buttons with the ids 1169 to 1171, standing for the styles 1 to 3.
    rows.push_back({.id = IDC_STANDARD,
                    .kind = FK_RADIO,
                    .bind = FormBind(m_model.m_values.m_dialogueStyle),
                    .group = "Dialogue style",
                    .choices = {"Standard dialogue", "Play-style dialogue", "Embedded parentheticals"},
                    .values = {1, 2, 3}});
    BuildPage(std::move(rows));

    for (const FORMAT_ROW& r : kRows) {
        for (int id : {r.before, r.before + 1})
            if (wxTextCtrl* edit = Edit(id))
                edit->SetMaxLength(2);
        // Bold and enclose are disabled once, here, as UpdateControls never touches them.
        if (r.boldFixed)
            EnableControl(r.bold, false);
        if (r.encloseFixed)
            EnableControl(r.enclose, false);
        if (r.printFixed)
            EnableControl(r.print, false);
    }
    // The style follows from the id: 1170 - 1169 + 1 gives 2, play style. The event is not
    // skipped, so OnStyleClicked has to update the controls and mark the page modified itself.
    for (int id = IDC_STANDARD; id <= IDC_EMBEDDED; id++)
        if (wxWindow* radio = GetForm().FindControl(id))
            radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnStyleClicked(id - IDC_STANDARD + 1); });
    FollowClicks();
}

void CPageFormats::OnStyleClicked(int style)
{
    const int before = m_model.m_values.m_dialogueStyle;
    // A click on the style already set must not ask about margins or mark the page modified.
    if (style == before)
        return;
    // What the page shows goes into the values first, the style as it was.
    GetForm().TransferDataFromWindow();
    // The transfer has just stored the clicked style through the radio bind. Putting the old one
    // back lets SetDialogueStyle see the change: from 1 to 2 it would otherwise find 2 already
    // set.
    m_model.m_values.m_dialogueStyle = before;
    const bool crossed = m_model.SetDialogueStyle(style);
    // The question comes only after a crossing, and answering No keeps the new style with the
    // margins as they were. Going from 1 to 2 passes true, from 2 to 3 false.
    if (crossed && AfxMessageBox(CSetupSheetModel::kPlayStyleQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_model.ApplyPlayStyleMargins(style == 2);
    // Brings the values the model changed back to the page; without it the next transfer would
    // overwrite them with the old ones still shown.
    TransferDataToWindow();
    UpdateControls();
    SetModified(true);
}

void CPageFormats::UpdateControls()
{
    const int style = m_model.m_values.m_dialogueStyle;
    // Ids 5 and 6 are the Character Cue's blank lines, 7 and 8 the Parenthetical's. Style 1
    // enables all four, style 2 none, and style 3 only the cue's pair.
    EnableControl(5, style != 2);
    EnableControl(6, style != 2);
    EnableControl(7, style == 1);
    EnableControl(8, style == 1);
    // While the model has a revision anchor, neither the dialogue style nor what prints can be
    // changed.
    const bool tracked = m_model.m_revisionAnchor;
    for (int id = IDC_STANDARD; id <= IDC_EMBEDDED; id++)
        EnableControl(id, !tracked);
    for (const FORMAT_ROW& r : kRows)
        if (!r.printFixed)
            EnableControl(r.print, !tracked);
}
