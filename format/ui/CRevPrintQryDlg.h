// CRevPrintQryDlg: "Print What?", the kind of print a preview of a locked script shows
// (revision pages, a new white draft or the outstanding draft).
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/RevisionDialogs.h"

#include <functional>

class wxListBox;
class wxStaticText;
class wxButton;

class CRevPrintQryDlg : public CMyDialog {
public:
    CRevPrintQryDlg(wxWindow* parent, CWinAppEx& app, bool hasRevisions);
    int ShowModal() override;
    int GetChosenMode() const { return m_model.GetChosenMode(); }
    // "Revision Slug..." opens the document's slug editor.
    std::function<void()> editSlug;
    wxListBox* GetList() const { return m_list; }

private:
    void Follow();
    void OnPreview();
    CRevPrintQryModel m_model;
    wxListBox* m_list = nullptr;
    wxStaticText* m_description = nullptr;
    wxButton* m_slug = nullptr;
};
