// CDocument and CView: the document/view vocabulary of the class library, headless. A
// document keeps its title, path name, modified flag and the views that show it; views
// are told of changes through OnUpdate (sender, hint code, object). Views are not owned.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CDocument;

class CView {
public:
    virtual ~CView() = default;
    CDocument* GetDocument() const { return m_pDocument; }
    // sender: whoever caused the change (a view, a window, or null); never this view.
    virtual void OnUpdate(const void* sender, LPARAM hint, void* object) = 0;
    // The view's class name ("CTaviView"), by which the document finds its views.
    virtual const char* GetViewClassName() const { return ""; }
    // Whether the view can be seen now (its tab in front, its pane shown).
    virtual bool IsViewVisible() const { return false; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

class CDocument {
public:
    virtual ~CDocument();

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title);
    const CString& GetPathName() const { return m_strPathName; }
    // A path also names the document: its title becomes the path's file name. An empty
    // path leaves the title as it is (a new document names itself).
    void SetPathName(const CString& path);
    // Called after every change of the title or the path, so that a frame's title bar
    // follows them (Save As, Import, a backup opened as an untitled copy).
    std::function<void()> onTitleChanged;

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // Empties the document; called before loading, by OnNewDocument and when it closes.
    virtual void DeleteContents() {}
    // The framework's new-document step: DeleteContents and a clean modified flag.
    virtual BOOL OnNewDocument();

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but the sender, in the order they were added.
    void UpdateAllViews(const void* sender, LPARAM hint = 0, void* object = nullptr);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> m_views;
};
