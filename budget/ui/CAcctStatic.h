// CAcctStatic: an account's heading line over its row, as the budget prints them, with one
// column highlighted (the field being edited). The row stands in white on mid-grey.
#pragma once

#include <wx/control.h>

class CBudgetAcct;

class CAcctStatic : public wxControl {
public:
    CAcctStatic(wxWindow* parent, wxWindowID id);

    // component: index among a detail account's components (-1 none); field: the
    // component's column (-1 none); for other accounts field is the row's own column.
    void SetAccount(const CBudgetAcct* account, int component = -1, int field = -1);
    const CBudgetAcct* GetAccount() const { return m_account; }
    // The row's column that shows highlighted, -1 for none.
    int GetHighlightColumn() const;
    // The row's texts as drawn, column by column joined by "|" (for tests and tools).
    wxString GetRowText() const;

    // A display only: the focus passes it by.
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    const CBudgetAcct* m_account = nullptr;
    int m_component = -1;
    int m_field = -1;
};
