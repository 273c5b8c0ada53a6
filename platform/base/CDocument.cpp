/*
 * Keeps a document's title in step with its path and tells its views of changes. AddView and
 * RemoveView change the list and the view's back pointer together. A view must be removed before
 * it is destroyed, since CView's own destructor does not do it.
 */
#include "platform/base/CDocument.h"

#include <algorithm>

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const CString& title)
{
    const bool changed = title != m_strTitle;
    m_strTitle = title;
    if (changed && onTitleChanged)
        onTitleChanged();
}

void CDocument::SetPathName(const CString& path)
{
    bool changed = path != m_strPathName;
    m_strPathName = path;
    if (!path.IsEmpty()) {
        // Without a slash ReverseFind gives -1, so Mid(0) takes the whole path as the title.
        const CString title = path.Mid(path.ReverseFind('/') + 1);
        changed = changed || title != m_strTitle;
        m_strTitle = title;
    }
    if (changed && onTitleChanged)
        onTitleChanged();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Emptied directly, not through SetPathName, so onTitleChanged is not called.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(const void* sender, LPARAM hint, void* object)
{
    // A view may leave the list while it is told; walk a copy.
    const std::vector<CView*> views = m_views;
    // The copy holds plain pointers: a view removed during the walk is still told, so it must
    // outlive the walk.
    for (CView* view : views)
        if (static_cast<const void*>(view) != sender)
            view->OnUpdate(sender, hint, object);
}
