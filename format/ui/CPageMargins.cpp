/*
 * Lays out the margin edits from two tables of control ids and answers their arrows. An edit's id
 * is also the model's margin number: OnCreatePage hands it to MarginOf for the binding and to
 * StepEdit for the arrows. Ids go in pairs, an odd left or top edge followed by its even right or
 * bottom one, and both the layout and StepEdit count on that. An arrow reads the two edits of a
 * pair, lets the model work out the step and writes the result into the edit.
 */
#include "format/ui/CPageMargins.h"

#include <wx/textctrl.h>

#include <iterator>

namespace {

struct MARGIN_ROW {
    const char* label;
    // Index into the model's m_types, whose flags word holds the two bits that the check boxes
    // switch.
    int slot;
    int left; // the left edit; the right one is left + 1
    int centre, pushLeft;
};
const MARGIN_ROW kRows[] = {
    {"Character Cue", FMT_CUE, 1, 1062, 1071},   {"Parenthetical", FMT_PAREN, 3, 1063, 1072},
    {"Dialogue", FMT_DIALOGUE, 5, 1064, 1073},   {"Transition Out", FMT_TRANS_OUT, 7, 1065, 1074},
    {"Transition In", FMT_TRANS_IN, 9, 1066, 1075}, {"Action", FMT_ACTION, 11, 1067, 1076},
    {"Scene Head", FMT_SCENE, 13, 1068, 1077},   {"Sequence Head", FMT_SEQUENCE, 15, 1069, 1078},
    {"Act Head", FMT_ACT, 17, 1070, 1079},       {"Custom", FMT_CUSTOM, 19, 1087, 1088},
};
// The dual-dialogue columns: their left edit for the cue, the parenthetical and the
// dialogue (the right one is left + 1).
struct DUAL_COLUMN {
    const char* title;
    int cue;
};
const DUAL_COLUMN kDualColumns[] = {{"Dual dialogue, left column", 23}, {"Dual dialogue, right column", 29}};

constexpr int kEditWidth = 48;

} // namespace

CPageMargins::CPageMargins(CSetupSheetModel& model)
    : CSetupPage("Margins", HELP_TOPIC, model, CSetupSheetModel::PAGE_MARGINS)
{
}

void CPageMargins::StepEdit(int id, int direction)
{
    // The other edge of the pair: 5 goes with 6, 24 with 23, and the top margin 21 with the bottom
    // margin 22.
    const int partner = id == 21 ? 22 : id == 22 ? 21 : id % 2 ? id + 1 : id - 1;
    const double current = EditNumber(id, m_model.MarginOf(id));
    const double other = EditNumber(partner, m_model.MarginOf(partner));
    double result = 0;
    // When StepMargin returns false the edit keeps its text. A result is shown with one decimal,
    // so 1.5 appears as "1.5" and 2 as "2.0".
    if (m_model.StepMargin(id, direction, current, other, result))
        SetEditText(id, CString::Formatted("%.1f", result));
}

void CPageMargins::OnCreatePage()
{
    std::vector<FORM_ROW> rows;
    // Element 0 takes the page margins; dual column c goes into element c + 1.
    std::vector<std::vector<FORM_ROW>> columns(1 + std::size(kDualColumns));
    auto margin = [this](std::vector<FORM_ROW>& list, int id, const char* label, const CString& group, unsigned flags) {
        // The arrow handler runs after this function has returned, so it holds its own copy of the
        // id.
        list.push_back({.id = id,
                        .kind = FK_EDIT,
                        .label = label,
                        .bind = FloatBind(m_model.MarginOf(id)),
                        .group = group,
                        .flags = flags,
                        .width = kEditWidth,
                        .arrows = [this, id](int direction) { StepEdit(id, direction); }});
    };
    const CString types = "Left and right margins (inches)";
    for (const MARGIN_ROW& r : kRows) {
        margin(rows, r.left, r.label, types, 0);
        margin(rows, r.left + 1, "", types, FF_SAME_ROW);
        rows.push_back({.id = r.centre,
                        .kind = FK_CHECK,
                        .label = "Center",
                        .bind = BitBind(m_model.m_values.m_types[r.slot].flags, TF_CENTRED),
                        .group = types,
                        .flags = FF_SAME_ROW});
        rows.push_back({.id = r.pushLeft,
                        .kind = FK_CHECK,
                        .label = "Push Left",
                        .bind = BitBind(m_model.m_values.m_types[r.slot].flags, TF_PUSH_LEFT),
                        .group = types,
                        .flags = FF_SAME_ROW});
    }
    // Under them, side by side: the page's top and bottom, and each dual-dialogue column.
    const CString page = "Page (inches)";
    margin(columns[0], 21, "Top Margin", page, 0);
    margin(columns[0], 22, "Bottom Margin", page, 0);
    for (size_t c = 0; c < std::size(kDualColumns); c++) {
        const DUAL_COLUMN& column = kDualColumns[c];
        const char* labels[] = {"Cue", "Paren", "Dialogue"};
        for (int i = 0; i < 3; i++) {
            // The three pairs of a column lie two ids apart: from 29, the dialogue (i = 2) gets 33
            // and 34.
            margin(columns[c + 1], column.cue + 2 * i, labels[i], column.title, 0);
            margin(columns[c + 1], column.cue + 2 * i + 1, "", column.title, FF_SAME_ROW);
        }
    }
    BuildPage(std::move(rows), std::move(columns));
}
