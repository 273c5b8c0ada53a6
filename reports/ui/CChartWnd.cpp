/*
 * Puts a read-only subject list over a single-page chart view and hands each choice to the view by
 * row index. Two commands open modal word statistics dialogs on the view's document.
 */
#include "reports/ui/CChartWnd.h"

#include "common/CWinAppEx.h"
#include "reports/ui/CStatisticsWnd.h"
#include "resources/CommandIds.h"

#include <wx/font.h>

CChartPicker::CChartPicker(wxWindow* parent)
    : wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY)
{
    SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    // The order is fixed: a row's index goes to SetSubject as the subject number, so the rows
    // follow SubjectNames.
    for (const char* subject : CChartView::SubjectNames)
        Append(subject);
    SetSelection(CChartView::SUBJECT_PARAGRAPHS);
}

CChartWnd::CChartWnd(wxWindow* parent, CTaviDoc* doc) : CSinglePageWnd(parent, doc, std::make_unique<CChartView>(doc))
{
    m_picker = new CChartPicker(this);
    m_picker->SetPosition(FromDIP(wxPoint(4, 4)));
    GetChart().SetPageTop(m_picker->GetSize().y + FromDIP(8));
    m_picker->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { GetChart().SetSubject(m_picker->GetSelection()); });
    auto dialog = [this](bool sets) {
        CWinAppEx* app = GetWinAppEx();
        if (!app)
            return;
        CTaviDoc& document = *GetChart().GetDoc();
        if (sets) {
            CSetWordsDlg dlg(wxGetTopLevelParent(this), *app, document);
            dlg.ShowModal();
        } else {
            CCharWordsDlg dlg(wxGetTopLevelParent(this), *app, document);
            dlg.ShowModal();
        }
    };
    // Each handler keeps its own copy of the lambda, since the local one is gone when a command
    // runs.
    OnCommand(ID_WORD_STATS_CHARACTER, [dialog] { dialog(false); });
    OnCommand(ID_WORD_STATS_SET, [dialog] { dialog(true); });
}
