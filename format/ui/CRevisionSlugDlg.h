// CRevisionSlugDlg: "Revision Slug": the slug's text (a colour word in it chooses the
// colour), the colour list (a colour chosen replaces the word), and the resulting slug
// with the date in place of "%", painted on the slug's paper colour.
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/RevisionDialogs.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

class CRevisionSlugDlg : public CMyDialog {
public:
    enum { IDD = 246, IDC_TEXT = 1035, IDC_COLOUR = 1173, IDC_RESULT = 1338 };
    // date: what "%" shows in the result line.
    CRevisionSlugDlg(wxWindow* parent, CWinAppEx& app, const CRevisionSlug& slug, const CString& date);
    const CRevisionSlug& GetSlug() const { return m_model.GetSlug(); }

    wxTextCtrl* GetTextEdit() const;
    wxChoice* GetColourList() const;
    wxStaticText* GetResult() const { return m_result; }

private:
    void Follow();
    CRevisionSlugModel m_model;
    CString m_date;
    wxStaticText* m_result = nullptr;
};
