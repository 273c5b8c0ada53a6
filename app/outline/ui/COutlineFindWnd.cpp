/*
 * Builds the Find and Replace forms on their dialog objects and runs searches while the windows
 * stay open. A search button first moves the form's fields into the bound members and then calls
 * the dialog object, so it works on the text as it now stands in the box. The constructors must
 * call BuildForm before FinishSearchForm, which looks the controls up by id. From then on
 * UpdateButtons runs at every change of the "Find what" text.
 */
#include "app/outline/ui/COutlineFindWnd.h"

#include "app/outline/COutlineFindDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

void COutlineSearchWnd::FinishSearchForm(int findWhatId, std::vector<int> needText)
{
    m_findWhatId = findWhatId;
    m_needText = std::move(needText);
    if (auto* edit = m_form.Find<wxTextCtrl>(findWhatId)) {
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            UpdateButtons();
            e.Skip();
        });
        edit->SetFocus();
    }
    SetHelpTopic(13);
    // Sets the buttons before the first keystroke. The call is virtual but comes from the body of
    // the derived constructor, so the Replace window's override already runs here, with m_dlg
    // bound.
    UpdateButtons();
    OnInitDialog();
}

void COutlineSearchWnd::UpdateButtons()
{
    // Without the edit control the text counts as empty, and the listed buttons are disabled.
    const auto* edit = m_form.Find<wxTextCtrl>(m_findWhatId);
    const bool text = edit && !edit->GetValue().IsEmpty();
    for (int id : m_needText)
        if (wxWindow* b = m_form.FindControl(id))
            b->Enable(text);
}

COutlineFindWnd::COutlineFindWnd(wxWindow* parent, CWinAppEx& app, COutlineFindDlg& dlg)
    : COutlineSearchWnd(parent, COutlineFindDlg::IDD, "Find", app), m_dlg(dlg)
{
    // The button actions hold copies of this lambda, because the local one ends with the
    // constructor.
    auto search = [this](bool forward) {
        if (!CMyDialog::TransferDataFromWindow())
            return;
        if (forward)
            m_dlg.FindNext();
        else
            m_dlg.FindPrior();
    };
    BuildForm({{.id = COutlineFindDlg::IDC_FIND_WHAT,
                .kind = FK_EDIT,
                .label = "Find what:",
                .bind = FormBind(dlg.findWhat),
                .width = 240},
               {.id = COutlineFindDlg::IDC_MATCH_CASE, .kind = FK_CHECK, .label = "Match case", .bind = FormBind(dlg.matchCase)},
               {.id = COutlineFindDlg::IDC_FIND_NEXT,
                .kind = FK_BUTTON,
                .label = "Find &Next",
                .action = [search] { search(true); }},
               {.id = COutlineFindDlg::IDC_FIND_PRIOR,
                .kind = FK_BUTTON,
                .label = "Find &Prior",
                .flags = FF_SAME_ROW,
                .action = [search] { search(false); }}},
              {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    FinishSearchForm(COutlineFindDlg::IDC_FIND_WHAT, {COutlineFindDlg::IDC_FIND_NEXT, COutlineFindDlg::IDC_FIND_PRIOR});
}

COutlineReplaceWnd::COutlineReplaceWnd(wxWindow* parent, CWinAppEx& app, COutlineReplaceDlg& dlg)
    : COutlineSearchWnd(parent, COutlineReplaceDlg::IDD, "Replace", app), m_dlg(dlg)
{
    // which tells the buttons apart: 0 finds the next match, 1 replaces, 2 replaces all.
    auto act = [this](int which) {
        if (!CMyDialog::TransferDataFromWindow())
            return;
        if (which == 0)
            m_dlg.FindNext();
        else if (which == 1)
            m_dlg.Replace();
        else if (m_dlg.ReplaceAll()) {
            // A true result from ReplaceAll closes the window with the same code as "Close"; a
            // false one leaves it open and falls through to UpdateButtons.
            EndModal(wxID_CANCEL);
            return;
        }
        UpdateButtons();
    };
    BuildForm({{.id = COutlineReplaceDlg::IDC_FIND_WHAT,
                .kind = FK_EDIT,
                .label = "Find what:",
                .bind = FormBind(dlg.findWhat),
                .width = 240},
               {.id = COutlineReplaceDlg::IDC_REPLACE_WITH, .kind = FK_EDIT, .label = "Replace with:", .bind = FormBind(dlg.replaceWith)},
               {.id = COutlineReplaceDlg::IDC_MATCH_CASE, .kind = FK_CHECK, .label = "Match case", .bind = FormBind(dlg.matchCase)},
               {.id = COutlineReplaceDlg::IDC_FIND_NEXT, .kind = FK_BUTTON, .label = "Find &Next", .action = [act] { act(0); }},
               {.id = COutlineReplaceDlg::IDC_REPLACE,
                .kind = FK_BUTTON,
                .label = "&Replace",
                .flags = FF_SAME_ROW,
                .action = [act] { act(1); }},
               {.id = COutlineReplaceDlg::IDC_REPLACE_ALL,
                .kind = FK_BUTTON,
                .label = "Replace &All",
                .flags = FF_SAME_ROW,
                .action = [act] { act(2); }}},
              {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    // IDC_REPLACE is left out of the list because it depends on CanReplace, not only on there
    // being a text.
    FinishSearchForm(COutlineReplaceDlg::IDC_FIND_WHAT, {COutlineReplaceDlg::IDC_FIND_NEXT, COutlineReplaceDlg::IDC_REPLACE_ALL});
}

void COutlineReplaceWnd::UpdateButtons()
{
    COutlineSearchWnd::UpdateButtons();
    if (wxWindow* b = m_form.FindControl(COutlineReplaceDlg::IDC_REPLACE))
        b->Enable(m_dlg.CanReplace());
}
