/*
 * Runs the Find and Replace dialogs' buttons against the outline view they were made for, which
 * must outlive them because they hold it by reference. FindNext has to succeed before Replace does
 * anything.
 */
#include "app/outline/COutlineFindDlg.h"

#include "app/outline/COutlineView.h"
#include "app/outline/IOutlineDialogs.h"
#include "platform/base/AfxMessageBox.h"

namespace {
// Null until SetOutlineDialogs is called; the pointer is only kept here, never deleted.
IOutlineDialogs* s_dialogs = nullptr;
}

IOutlineDialogs* GetOutlineDialogs() { return s_dialogs; }
void SetOutlineDialogs(IOutlineDialogs* dialogs) { s_dialogs = dialogs; }

COutlineFindDlg::COutlineFindDlg(COutlineView& view)
    : findWhat(view.m_findText), matchCase(view.m_findCase), m_view(view)
{
}

bool COutlineFindDlg::FindNext() { return CanFind() && m_view.FindNext(findWhat, matchCase); }
bool COutlineFindDlg::FindPrior() { return CanFind() && m_view.FindPrior(findWhat, matchCase); }

void COutlineFindDlg::Close()
{
    m_view.m_findText = findWhat;
    m_view.m_findCase = matchCase;
}

COutlineReplaceDlg::COutlineReplaceDlg(COutlineView& view)
    : findWhat(view.m_replaceFind), replaceWith(view.m_replaceWith), matchCase(view.m_replaceCase), m_view(view)
{
}

bool COutlineReplaceDlg::FindNext()
{
    m_replaceEnabled = CanFind() && m_view.FindNext(findWhat, matchCase);
    return m_replaceEnabled;
}

bool COutlineReplaceDlg::Replace()
{
    // Without a match from before, the view is not called at all. Otherwise its result decides
    // whether the button stays enabled for another replacement.
    m_replaceEnabled = m_replaceEnabled && m_view.ReplaceSelection(findWhat, replaceWith, matchCase);
    return m_replaceEnabled;
}

bool COutlineReplaceDlg::ReplaceAll()
{
    if (CanFind() && m_view.ReplaceAll(findWhat, replaceWith, matchCase)) {
        Close();
        return true;
    }
    AfxMessageBox("Not found");
    return false;
}

void COutlineReplaceDlg::Close()
{
    m_view.m_replaceFind = findWhat;
    m_view.m_replaceWith = replaceWith;
    m_view.m_replaceCase = matchCase;
}
