#include "format/ui/CPageMargins.h"

#include <wx/textctrl.h>

namespace {

struct MARGIN_ROW {
    const char* label;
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
struct DUAL_ROW {
    const char* label;
    int left;
};
const DUAL_ROW kDualRows[] = {{"Left column cue", 23},       {"Left column paren", 25},  {"Left column dialogue", 27},
                              {"Right column cue", 29},      {"Right column paren", 31}, {"Right column dialogue", 33}};

constexpr int kEditWidth = 48;

} // namespace

CPageMargins::CPageMargins(CSetupSheetModel& model)
    : CSetupPage("Margins", HELP_TOPIC, model, CSetupSheetModel::PAGE_MARGINS)
{
}

void CPageMargins::StepEdit(int id, int direction)
{
    const int partner = id == 21 ? 22 : id == 22 ? 21 : id % 2 ? id + 1 : id - 1;
    const double current = EditNumber(id, m_model.MarginOf(id));
    const double other = EditNumber(partner, m_model.MarginOf(partner));
    double result = 0;
    if (m_model.StepMargin(id, direction, current, other, result))
        SetEditText(id, CString::Formatted("%.1f", result));
}

void CPageMargins::OnCreatePage()
{
    std::vector<FORM_ROW> rows;
    auto margin = [&](int id, const char* label, const CString& group, unsigned flags) {
        rows.push_back({.id = id,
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
        margin(r.left, r.label, types, 0);
        margin(r.left + 1, "", types, FF_SAME_ROW);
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
    const CString page = "Top and bottom margins (inches)";
    margin(21, "Top Margin", page, 0);
    margin(22, "Bottom Margin", page, FF_SAME_ROW);
    const CString dual = "Dual-Column Dialogue: left and right margins (inches)";
    for (const DUAL_ROW& r : kDualRows) {
        margin(r.left, r.label, dual, 0);
        margin(r.left + 1, "", dual, FF_SAME_ROW);
    }
    BuildPage(std::move(rows));
}
