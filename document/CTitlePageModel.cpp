/*
 * Edits a working copy of the title page: the constructor loads the values from the document and
 * the settings, callers change the public members, and Store writes them all back together. Until
 * Store runs, neither the document nor the settings change. GetHistory reads the print data afresh
 * at each call.
 */
#include "document/CTitlePageModel.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"

#include <cmath>

CTitlePageModel::CTitlePageModel(CTaviDoc& doc) : m_doc(doc)
{
    const TITLE_PAGE& page = doc.GetTitlePage();
    for (int i = 0; i < BLOCKS; i++) {
        m_text[i] = page.text[i];
        m_justify[i] = page.justify[i];
    }
    for (int i = 0; i < MARGINS; i++)
        m_margins[i] = page.margin[i] / 100.0;
    const CWinAppEx* app = GetWinAppEx();
    m_logo = (app ? app->GetSettingInt("TLogo", g_Settings.TLogo) : g_Settings.TLogo) != 0;
    m_location = doc.GetRevisionBlock();
    m_revisedDraft = doc.IsRevisedDraft();
}

CString CTitlePageModel::GetHistory() const
{
    TPrint& print = m_doc.GetPrint();
    CString history;
    if (print.GetRevisionAnchor()) {
        CStringArray slugs = print.GetPages().GetAllSlugs(60);
        // Without slugs among the current pages, the locked pages supply the list.
        if (!slugs.GetSize())
            slugs = print.GetLockedPages().GetAllSlugs(60);
        for (int i = 0; i < slugs.GetSize(); i++)
            history += slugs[i] + "\r\n";
    }
    CString current = print.GetSetup().m_slug.GetText();
    // Only the current slug has its "%" replaced by the date; the earlier ones are added as they
    // come.
    current.Replace("%", print.GetSlugDate());
    return history + current;
}

int CTitlePageModel::ChooseLocation(int location)
{
    const int before = m_location;
    m_location = location;
    return before >= 1 && before <= 4 && before != location ? before : 0;
}

void CTitlePageModel::Store()
{
    // Starting from the document's own page keeps the stored text of the corner skipped below.
    TITLE_PAGE page = m_doc.GetTitlePage();
    for (int i = 0; i < BLOCKS; i++) {
        if (!ShowsHistory(i))
            page.text[i] = m_text[i];
        page.justify[i] = SHORT(m_justify[i]);
    }
    // Rounding matters: 1.15 * 100.0 falls just under 115, and plain truncation would store 114.
    for (int i = 0; i < MARGINS; i++)
        page.margin[i] = int(std::lround(m_margins[i] * 100.0));
    m_doc.SetTitlePage(page);
    g_Settings.TLogo = m_logo ? 1 : 0;
    if (CWinAppEx* app = GetWinAppEx())
        app->WriteSettingInt("TLogo", g_Settings.TLogo);
    m_doc.SetRevisionBlock(m_location);
    m_doc.SaveTitlePageFields();
    m_doc.SetModifiedFlag(TRUE);
}
