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
