// The Find dialog without its window: the text and check boxes (remembered as "Find" and
// "FindChecks"), the checks before a search, and the document's find and bookmark-all.
// The window (editor/ui) binds its controls to the fields and calls the handlers.
#pragma once

#include "editor/FIND_CHECKS.h"
#include "platform/base/CString.h"

class CTaviDoc;

class CFindDlg {
public:
    explicit CFindDlg(CTaviDoc* doc = nullptr) : m_doc(doc) {}
    void SetDocument(CTaviDoc* doc) { m_doc = doc; }
    // Opening: the text and the check boxes from the settings.
    void OnInitDialog();
    // Find Next, Find Previous and Bookmark All are enabled while the text is not empty.
    bool AreButtonsEnabled() const { return !m_text.IsEmpty(); }
    DWORD GetFlags(bool forward) const { return m_checks.GetFlags(forward); }
    // The message and false when the search cannot run.
    bool ValidateSearch();
    // 1 when a hit was selected.
    int FindInDirection(bool forward);
    // true when the dialog closes (something was bookmarked).
    bool OnBookmarkAll();
    // Closing: the entries and the document's current find.
    void SaveState();

    CString m_text;
    FIND_CHECKS m_checks;

private:
    CTaviDoc* m_doc;
};

