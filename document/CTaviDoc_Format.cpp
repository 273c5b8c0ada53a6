// The script format and the title page after their windows changed them: the layouts and
// pages that follow the format, and the title page's fields as the user's defaults.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"

void CTaviDoc::OnFormatChanged()
{
    TraceStep("CTaviDoc::OnFormatChanged()");
    CPrintSetup& setup = GetPrintSetup();
    setup.m_metricsValid = 0;
    m_print.m_formatChanged = 1;
    m_print.m_metricsStale = 1;
    SetModifiedFlag(TRUE);
    // The screen's margins follow the format's.
    if (m_screenComputed)
        ComputeScreenMargins(m_viewWidth);
    // An open preview builds its pages on its own printer at its next page and lays the
    // script out for the screen again when it closes.
    const CWinAppEx* app = GetWinAppEx();
    if (app && app->m_previewOpen)
        return;
    m_print.GetPages().Reset();
    LayoutAllParagraphs();
    UpdateAllTaviViews(nullptr, SVH_RELAYOUT_ALL);
    NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
}

void CTaviDoc::SaveTitlePageFields() const
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || IsTrackingMode())
        return;
    const TITLE_PAGE& t = m_titlePage;
    app->WriteSettingString("tpLH", t.text[TITLE_PAGE::LEFT_HEADER]);
    app->WriteSettingString("tpRH", t.text[TITLE_PAGE::RIGHT_HEADER]);
    app->WriteSettingString("tpLF", t.text[TITLE_PAGE::LEFT_FOOTER]);
    app->WriteSettingString("tpRF", t.text[TITLE_PAGE::RIGHT_FOOTER]);
    const struct {
        const char* name;
        int value;
    } numbers[] = {
        {"tpTJ", t.justify[TITLE_PAGE::TITLE]},        {"tpLHJ", t.justify[TITLE_PAGE::LEFT_HEADER]},
        {"tpRHJ", t.justify[TITLE_PAGE::RIGHT_HEADER]}, {"tpLFJ", t.justify[TITLE_PAGE::LEFT_FOOTER]},
        {"tpRFJ", t.justify[TITLE_PAGE::RIGHT_FOOTER]}, {"tpSP", t.spacing},
        {"tpLM", t.margin[0]},                          {"tpRM", t.margin[1]},
        {"tpTM", t.margin[2]},                          {"tpBM", t.margin[3]},
        {"tpTD", t.margin[4]},
    };
    for (const auto& n : numbers)
        app->WriteSettingInt(n.name, n.value);
}
