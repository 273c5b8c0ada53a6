// Rows of a form view's table for the element-bound controls and the icon buttons, so
// that a form lists them as plainly as any other row:
//   ElementLabelRow(1451, EF_NAME, HINT_CURRENT_SCENE)
//   ElementEditRow(1181, "Scene Notes:", DF_NOTES, HINT_CURRENT_SCENE, FF_MULTILINE | FF_GROW)
//   ElementComboRow(1459, "Primary Type:", 15, true)
//   IconButtonRow(1036, 327, "Next Scene", [this] { ... }, FF_SAME_ROW)
#pragma once

#include "app/ui/CElementComboBox.h"
#include "app/ui/CElementEdit.h"
#include "app/ui/CElementStatic.h"
#include "app/ui/CFormBuilder.h"
#include "app/ui/CMyIconButton.h"

#include <functional>

class CTaviDoc;

// The label across the form (white on its binding's colour).
inline FORM_ROW ElementLabelRow(int id, int field, int code, CTaviDoc* doc = nullptr)
{
    return {.id = id, .kind = FK_STATIC, .flags = FF_WIDE | FF_GROW,
            .make = [=](wxWindow* parent, const FORM_ROW& row) {
                auto* label = new CElementStatic(parent, row.id, doc);
                label->SetElement(field, code);
                return label;
            }};
}

// An edit box; FF_MULTILINE for several lines, FF_LABEL_ABOVE and FF_GROW as any row.
inline FORM_ROW ElementEditRow(int id, const CString& label, int field, int code, unsigned flags = 0,
                               CTaviDoc* doc = nullptr)
{
    return {.id = id, .kind = FK_EDIT, .label = label, .flags = flags,
            .make = [=](wxWindow* parent, const FORM_ROW& row) {
                const long style = (row.flags & FF_MULTILINE) ? wxTE_MULTILINE : 0;
                auto* edit = new CElementEdit(parent, row.id, doc, style);
                edit->SetElement(field, code);
                return edit;
            }};
}

// An editable combo box of a kind (its field); sorted lists with `sorted`.
inline FORM_ROW ElementComboRow(int id, const CString& label, int kind, bool sorted, unsigned flags = 0,
                                CTaviDoc* doc = nullptr)
{
    return {.id = id, .kind = FK_COMBO, .label = label, .flags = flags,
            .make = [=](wxWindow* parent, const FORM_ROW& row) {
                auto* combo = new CElementComboBox(parent, row.id, doc, wxCB_DROPDOWN | (sorted ? wxCB_SORT : 0));
                combo->SetKind(kind);
                return combo;
            }};
}

// A 16 x 16 icon button with its tip; FF_SAME_ROW puts it beside the one before.
inline FORM_ROW IconButtonRow(int id, int icon, const CString& tip, std::function<void()> action, unsigned flags = 0)
{
    return {.id = id, .kind = FK_BUTTON, .flags = flags,
            .make = [=](wxWindow* parent, const FORM_ROW& row) {
                auto* button = new CMyIconButton(parent, row.id, wxDefaultPosition, parent->FromDIP(wxSize(24, 22)));
                button->SetupButton(icon, tip);
                button->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) {
                    if (action)
                        action();
                });
                return button;
            }};
}
