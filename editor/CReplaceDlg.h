// The Replace dialog without its window: find and replacement texts (remembered as
// "Replace1", "Replace2", "ReplaceChecks"), the found flag that a Replace needs, and the
// document's find, replace and replace-all.
#pragma once

#include "editor/FIND_CHECKS.h"
#include "platform/base/CString.h"

class CTaviDoc;

class CReplaceDlg {
public:
    explicit CReplaceDlg(CTaviDoc* doc = nullptr) : m_doc(doc) {}
    void SetDocument(CTaviDoc* doc) { m_doc = doc; }
    void OnInitDialog();
    bool AreButtonsEnabled() const { return !m_find.IsEmpty(); }
    DWORD GetFlags(bool forward) const { return m_checks.GetFlags(forward); }
    bool ValidateSearch();
    int FindInDirection(bool forward);
    // Replaces the hit the last Find selected; without one the error sound.
    void OnReplace();
    // true when the dialog closes (something was replaced).
    bool OnReplaceAll();
    void SaveState();

    CString m_find;
    CString m_replacement;
    FIND_CHECKS m_checks;
    int m_found = 0;

private:
    CTaviDoc* m_doc;
};

