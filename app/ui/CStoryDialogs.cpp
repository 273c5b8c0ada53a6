/*
 * Runs the story commands' questions as modal windows and turns a cancelled one into a value the
 * caller can tell from an answer.
 */
#include "app/ui/CStoryDialogs.h"

#include "app/ui/CHeaderQueryWnd.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CSortQueryDlg.h"
#include "app/ui/CThreadWnd.h"

bool CStoryDialogs::EditThread(THREAD_PROPS& props)
{
    CThreadDlg dlg;
    // Only the THREAD_PROPS part of the dialog data is filled; props is overwritten after OK
    // alone.
    static_cast<THREAD_PROPS&>(dlg) = props;
    CThreadWnd wnd(Parent(), m_app, dlg);
    if (wnd.ShowModal() != wxID_OK)
        return false;
    props = dlg;
    return true;
}

bool CStoryDialogs::AskText(const CString& title, const CString& prompt, CString& text)
{
    return CInputDlg::AskText(Parent(), m_app, title, prompt, text);
}

int CStoryDialogs::AskDeleteHeader(const CString& kind, int paragraphs)
{
    CHeaderQueryDlg dlg;
    dlg.m_kind = kind;
    dlg.m_paragraphs = paragraphs;
    CHeaderQueryWnd wnd(Parent(), m_app, dlg);
    return wnd.ShowModal() == wxID_OK ? dlg.m_choice : 0;
}

int CStoryDialogs::AskSortOrder()
{
    CSortQueryDlg wnd(Parent(), m_app);
    // Cancel is -1 because 0 is a real sort order.
    return wnd.ShowModal() == wxID_OK ? wnd.m_choice : -1;
}
