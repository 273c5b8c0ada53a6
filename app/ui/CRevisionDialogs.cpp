/*
 * Shows the document's dialogs modally over the window that Parent() gives at that moment. Each
 * method builds its dialog on the stack, hands it the caller's values or model, and answers true
 * when the dialog ends with wxID_OK and false otherwise.
 */
#include "app/ui/CRevisionDialogs.h"

#include "document/CMarkListModel.h"
#include "document/CTaviDoc.h"
#include "format/ui/CMarkListDlg.h"
#include "format/ui/CRevPageDlg.h"
#include "format/ui/CRevisionSlugDlg.h"
#include "format/ui/CSidesDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "reports/ui/CProdInfoDlg.h"

bool CRevisionDialogs::EditRevisionPages(REV_PAGE_VALUES& values)
{
    CRevPageDlg dlg(Parent(), m_app, values);
    return dlg.ShowModal() == wxID_OK;
}

bool CRevisionDialogs::EditRevisionSlug(CRevisionSlug& slug)
{
    CTaviDoc* doc = CTaviDoc::GetTheDocument();
    // With no document open the dialog gets an empty slug date.
    CRevisionSlugDlg dlg(Parent(), m_app, slug, doc ? doc->GetPrint().GetSlugDate() : CString());
    if (dlg.ShowModal() != wxID_OK)
        return false;
    // The caller's slug is assigned here, after OK; the early return above skips this.
    slug = dlg.GetSlug();
    return true;
}

bool CRevisionDialogs::ShowMarkList(CMarkListModel& model)
{
    // An empty list is said first; the dialog still opens on it.
    if (model.GetEntries().empty())
        AfxMessageBox(model.GetEmptyMessage());
    // Every kind other than MARKS goes to the page-break dialog below.
    if (model.GetKind() == CMarkListModel::MARKS) {
        CManualMarksDlg dlg(Parent(), m_app, model);
        return dlg.ShowModal() == wxID_OK;
    }
    CManualPgBrkDlg dlg(Parent(), m_app, model);
    return dlg.ShowModal() == wxID_OK;
}

bool CRevisionDialogs::ShowSides(CSidesModel& model)
{
    CSidesDlg dlg(Parent(), m_app, model);
    return dlg.ShowModal() == wxID_OK;
}

bool CRevisionDialogs::EditReportStrings(CProdInfoModel& model)
{
    CProdInfoDlg dlg(Parent(), m_app, model);
    return dlg.ShowModal() == wxID_OK;
}
