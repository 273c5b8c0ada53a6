/*
 * Shows the auto-scheduler's settings before a search and its progress during one, each window
 * working on a dialog object it holds by reference. The settings window builds its controls from
 * the settings, shows or hides the search controls as the depth changes, and writes the values
 * back when the dialog is accepted. The progress window polls its dialog object with a timer and
 * ends in one of two ways: Cancel stops the search, or a tick reports that it is over.
 */
#include "app/schedule/ui/CAutoScheduleWnd.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "production/schedule/CAutoScheduleDlgs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Static text doesn't break lines to a width by itself, so the note is wrapped here, at a width
// the caller has already scaled for the display.
wxStaticText* Note(wxWindow* parent, const char* text, int width)
{
    auto* note = new wxStaticText(parent, wxID_ANY, text);
    note->Wrap(width);
    return note;
}

} // namespace

CAutoSchedulePreWnd::CAutoSchedulePreWnd(wxWindow* parent, CWinAppEx& app, CAutoSchedulePreDlg& dlg)
    : CMyDialog(parent, IDD, ToWx(dlg.caption.IsEmpty() ? CString("Auto Schedule") : dlg.caption), app), m_dlg(dlg)
{
    const int wrap = FromDIP(320);
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto group = [&](const char* title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        content->Add(box, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
        return box;
    };
    auto* depth = group(" 1. Search Depth ");
    m_depth = new wxChoice(depth->GetStaticBox(), IDC_DEPTH);
    for (const AUTO_SCHEDULE_DEPTH& d : AUTO_SCHEDULE_SETTINGS::Depths)
        m_depth->Append(d.name);
    // The stored depth is forced into the list's range, so a negative one selects the first entry
    // and one past the end selects the last.
    m_depth->SetSelection(std::clamp(dlg.settings.depth, 0, int(AUTO_SCHEDULE_SETTINGS::DepthCount) - 1));
    m_depth->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // The depth is stored at once because ShowSearchControls asks the dialog object, not the
        // choice control, whether the search controls apply.
        m_dlg.settings.depth = e.GetSelection();
        ShowSearchControls();
    });
    depth->Add(m_depth, 0, wxBOTTOM, FromDIP(4));
    depth->Add(Note(depth->GetStaticBox(),
                    "Indicates how many potential schedules will be examined. The deeper the search, the longer the "
                    "run time.",
                    wrap));

    auto* rate = group(" 2. Shoot Rate ");
    m_rate = new wxTextCtrl(rate->GetStaticBox(), IDC_RATE, wxString::Format("%g", dlg.settings.shootRate),
                            wxDefaultPosition, FromDIP(wxSize(60, -1)));
    rate->Add(m_rate, 0, wxBOTTOM, FromDIP(4));
    // Texts collected in m_searchTexts are greyed by ShowSearchControls. The depth note is left
    // out of it and stays enabled.
    m_searchTexts.push_back(Note(rate->GetStaticBox(),
                                 "The maximum screen-minutes shot in a day under ideal conditions (a dialogue intensive "
                                 "scene shot on a stage).",
                                 wrap));
    rate->Add(m_searchTexts.back());

    // Builds one titled group with a slider running from 0 to MaxSlider between two end labels,
    // and a note below. The three texts join m_searchTexts; the slider is returned so that its
    // value can be read later.
    auto slider = [&](const char* title, int id, int value, const char* low, const char* high, const char* text) {
        auto* box = group(title);
        wxWindow* owner = box->GetStaticBox();
        auto* s = new wxSlider(owner, id, value, 0, AUTO_SCHEDULE_SETTINGS::MaxSlider, wxDefaultPosition,
                               FromDIP(wxSize(260, -1)), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
        s->SetTickFreq(AUTO_SCHEDULE_SETTINGS::SliderTicks);
        s->SetLineSize(1);
        s->SetPageSize(4);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* lowLabel = new wxStaticText(owner, wxID_ANY, low);
        auto* highLabel = new wxStaticText(owner, wxID_ANY, high);
        row->Add(lowLabel, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(s, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));
        row->Add(highLabel, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(row, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
        m_searchTexts.push_back(lowLabel);
        m_searchTexts.push_back(highLabel);
        m_searchTexts.push_back(Note(owner, text, wrap));
        box->Add(m_searchTexts.back());
        return s;
    };
    m_bias = slider(" 3. In-Sequence Bias ", IDC_BIAS, dlg.settings.bias, "Off", "High",
                    "The higher the bias, the more the search algorithm will favor keeping the schedule in "
                    "script-order.");
    m_balance = slider(" 4. Cast / Location Balance ", IDC_BALANCE, dlg.settings.balance, "Cast", "Location",
                       "The relative importance of keeping cast members sequential in the schedule vs. keeping "
                       "locations sequential.");
    content->Add(new wxStaticText(this, wxID_ANY, "Patent Pending"), 0, wxALIGN_RIGHT);
    SetContent(content, {{wxID_OK, "&Run"}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // Has to follow the creation of the rate, bias and balance controls, since it uses all three
    // pointers.
    ShowSearchControls();
    OnInitDialog();
}

// Texts are only greyed, while the controls themselves are hidden; Layout then arranges the window
// again for what is left.
void CAutoSchedulePreWnd::ShowSearchControls()
{
    const bool shown = m_dlg.AreSearchControlsShown();
    for (wxWindow* w : m_searchTexts)
        w->Enable(shown);
    m_rate->Show(shown);
    m_bias->Show(shown);
    m_balance->Show(shown);
    Layout();
}

bool CAutoSchedulePreWnd::TransferDataFromWindow()
{
    m_dlg.settings.depth = m_depth->GetSelection();
    // With the search controls hidden, only the depth is stored; rate, bias and balance keep their
    // earlier settings.
    if (m_dlg.AreSearchControlsShown()) {
        double rate = 0;
        // ToCDouble expects a decimal point whatever the locale: "4.5" gives 4.5, while "abc"
        // fails and becomes -1. Validate then judges either value.
        if (!m_rate->GetValue().ToCDouble(&rate))
            rate = -1;
        m_dlg.settings.shootRate = rate;
        CString message;
        if (!m_dlg.Validate(message)) {
            AfxMessageBox(message);
            m_rate->SetFocus();
            // Returning false keeps the dialog open, with the focus on the rate. Bias and balance
            // have not been stored at this point.
            return false;
        }
        m_dlg.settings.bias = m_bias->GetValue();
        m_dlg.settings.balance = m_balance->GetValue();
    }
    return true;
}

CAutoScheduleWnd::CAutoScheduleWnd(wxWindow* parent, CWinAppEx& app, CAutoScheduleDlg& dlg)
    : CMyDialog(parent, IDD, "Auto Schedule Progress", app), m_dlg(dlg), m_timer(this)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, ToWx(dlg.GetText())), 0, wxBOTTOM, FromDIP(DLG_GAP));
    // A limit of 0 would give the gauges an empty range, so it is raised to 1. Both bars share
    // this range.
    const int limit = std::max(dlg.GetLimit(), 1);
    m_longest = new wxGauge(this, wxID_ANY, limit, wxDefaultPosition, FromDIP(wxSize(300, 16)));
    m_present = new wxGauge(this, wxID_ANY, limit, wxDefaultPosition, FromDIP(wxSize(300, 16)));
    content->Add(m_longest, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    content->Add(m_present, 0, wxEXPAND);
    SetContent(content, {{wxID_CANCEL}});
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        // The timer stops before the search is cancelled, so no further tick polls it. Skip passes
        // the click on to the standard handling, which closes the dialog.
        m_timer.Stop();
        m_dlg.Cancel();
        e.Skip();
    }, wxID_CANCEL);
    Bind(wxEVT_TIMER, &CAutoScheduleWnd::OnTimer, this);
    m_timer.Start(500);
    OnInitDialog();
}

CAutoScheduleWnd::~CAutoScheduleWnd() { m_timer.Stop(); }

void CAutoScheduleWnd::OnTimer(wxTimerEvent&)
{
    int longest = 0, stagnant = 0;
    // A false result means there is nothing more to poll. The timer stops before EndModal so that
    // a later tick can't end the dialog twice, and wxID_OK lets the caller tell this end from
    // Cancel.
    if (!m_dlg.OnTimer(longest, stagnant)) {
        m_timer.Stop();
        EndModal(wxID_OK);
        return;
    }
    // The counts may pass the gauge's range: with a limit of 100, a count of 120 is shown as 100.
    m_longest->SetValue(std::min(longest, m_longest->GetRange()));
    m_present->SetValue(std::min(stagnant, m_present->GetRange()));
}
