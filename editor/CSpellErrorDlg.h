// The modeless "Spelling Error" dialog without its window: the word the run found, the
// suggestions offered for it, the Replace button's state, checking and restart-from-
// cursor modes, and what each button does to the run (the document's EndSpellCheck goes
// on to the next word).
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/CString.h"

class CSpellChecker;
class CTaviDoc;
class IScriptView;

class CSpellErrorDlg {
public:
    CSpellErrorDlg(CTaviDoc& doc, CSpellChecker& spelling) : m_doc(doc), m_spelling(spelling) {}
    // Shows a word the view found and selected: the label, up to eight suggestions of the
    // main store and, when it offered five or fewer, those of the custom store.
    void ShowWord(const CString& word, IScriptView* view);
    CString GetWordLabel() const { return m_checking ? " " + m_word : CString(); }
    const CStringArray& GetSuggestions() const { return m_suggestions; }
    // The replacement text changed (typed or chosen from the list).
    void SetReplacement(const CString& text);
    bool IsReplaceEnabled() const { return m_checking && m_replaceEnabled; }
    bool IsChecking() const { return m_checking; }
    const char* GetFirstButtonText() const { return m_checking ? "Ignore this occurrence" : "Restart from cursor"; }
    // The user went back to the script: the run waits for "Restart from cursor".
    void EnterRestartMode();
    void OnIgnoreOnce();
    void OnIgnoreAll();
    void OnReplace();
    void OnAddToCustom();
    // After the custom dictionary dialog ended with OK: Custom.dct is written at once.
    void OnCustomEdited();
    // The window goes: a changed custom store is written.
    void OnClose();
    int IsCustomChanged() const { return m_customChanged; }

private:
    CTaviDoc& m_doc;
    CSpellChecker& m_spelling;
    IScriptView* m_view = nullptr;
    CString m_word;
    CString m_replacement;
    CStringArray m_suggestions;
    bool m_replaceEnabled = false;
    bool m_checking = true;
    int m_customChanged = 0;
};
