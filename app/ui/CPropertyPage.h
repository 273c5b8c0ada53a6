// CPropertyPage: one page of a CPropertySheet. The sheet makes the page's window (an empty
// panel in its book) when the page is added, and its controls on first use, the first
// time the page is shown (OnCreatePage, then TransferDataToWindow). A page being left,
// and the page showing when OK or Apply is pressed, must pass OnKillActive (its range
// checks and data exchange, as a dialog's OK does); a refusal keeps it showing.
//
// A form page builds its controls from CFormBuilder rows (BuildForm) and needs nothing
// else; a page with behaviour of its own overrides the hooks below. Any change the user
// makes to a control of the page marks it modified, which enables the sheet's Apply.
#pragma once

#include "app/ui/CFormBuilder.h"
#include "platform/base/Types.h"

#include <wx/panel.h>

class CPropertySheet;

class CPropertyPage : public wxPanel {
public:
    // caption: the tab's (or tree item's) text; helpTopic 0: no help (Help is disabled
    // while the page shows).
    explicit CPropertyPage(const CString& caption, int helpTopic = 0);

    const CString& GetCaption() const { return m_caption; }
    int GetHelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(int topic) { m_helpTopic = topic; }
    CPropertySheet* GetSheet() const { return m_sheet; }
    // Whether the controls were made (the page was shown once).
    bool IsMade() const { return m_made; }
    CFormBuilder& GetForm() { return m_form; }
    // The page's controls from rows, inside the house margin.
    void BuildForm(std::vector<FORM_ROW> rows);

    // ---- hooks, called by the sheet
    // Makes the controls (BuildForm, or sizers of the page's own).
    virtual void OnCreatePage() = 0;
    // The page is shown; false asks the sheet to stay on the page left.
    virtual bool OnSetActive() { return true; }
    // The page is left, or OK or Apply pressed while it shows: Validate and
    // TransferDataFromWindow; false keeps it showing.
    virtual bool OnKillActive();
    // OK, for every made page once the page showing passed OnKillActive: writes the
    // settings its rows took.
    virtual void OnOK();
    // Cancel, for every made page.
    virtual void OnCancel() {}
    // Apply (for every made page that is modified): OnOK, then the page is unmodified.
    virtual bool OnApply();
    // A document hint the sheet passes to the page showing.
    virtual void OnDocumentHint(LPARAM hint, void* object) {}

    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }

    bool TransferDataToWindow() override;
    bool Validate() override;
    bool TransferDataFromWindow() override;

private:
    friend class CPropertySheet;
    // The sheet's first showing of the page.
    void Make();

    CString m_caption;
    int m_helpTopic;
    CPropertySheet* m_sheet = nullptr;
    CFormBuilder m_form;
    bool m_made = false;
    bool m_modified = false;
    bool m_transferring = false;
};
