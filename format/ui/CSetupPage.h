// CSetupPage: what the five pages of the format sheet share. Each page shows values of the
// sheet's one CSetupSheetModel: it refreshes its controls from it whenever it becomes
// active (another page may have changed them), records itself as the page shown last,
// and enables its controls by its own rules after every change.
#pragma once

#include "app/ui/CPropertyPage.h"
#include "format/CSetupSheetModel.h"

class wxTextCtrl;

class CSetupPage : public CPropertyPage {
public:
    CSetupPage(const CString& caption, int helpTopic, CSetupSheetModel& model, int pageIndex);
    CSetupSheetModel& GetModel() { return m_model; }

    bool OnSetActive() override;

protected:
    // Enables and disables the page's controls by its rules (after every click).
    virtual void UpdateControls() {}
    // The page's rows laid out; a row given a width keeps it rather than filling its column.
    // The rows of `columns`, if any, stand under them in columns side by side.
    void BuildPage(std::vector<FORM_ROW> rows, std::vector<std::vector<FORM_ROW>> columns = {});
    // After the controls were made: every click and choice re-evaluates the enabling.
    void FollowClicks();

    // A float of the format shown as a decimal number (its shortest form, "1.5").
    static FORM_BIND FloatBind(float& field);
    // A flag bit of a value shown as a check box.
    static FORM_BIND BitBind(int& flags, int bit);
    void EnableControl(int id, bool enable);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    wxTextCtrl* Edit(int id) const;
    // An edit's number; `fallback` when its text is none.
    double EditNumber(int id, double fallback) const;
    // Writes a number into an edit as a user's arrow does, marking the page modified.
    void SetEditText(int id, const CString& text);

    CSetupSheetModel& m_model;
    int m_pageIndex;
};
