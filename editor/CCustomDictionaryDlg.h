// The "Edit Custom Dictionary" dialog without its window: the custom store's words in a
// sorted list, adding (checked, lowercased, within a budget of 1900 items less the
// store's count at opening) and removing, and on OK the store refilled from the list and
// the script checked again. The caller writes Custom.dct after OK.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/CString.h"

class CSpellDictionary;
class CTaviDoc;

class CCustomDictionaryDlg {
public:
    enum { MaxWordLength = 25, Capacity = 1900 };
    // main: the main store, asked whether it knows a word being added (may be null).
    CCustomDictionaryDlg(CSpellDictionary& custom, CSpellDictionary* main, CTaviDoc* doc)
        : m_custom(custom), m_main(main), m_doc(doc)
    {
    }
    void OnInitDialog();
    bool IsAddEnabled() const;
    bool IsRemoveEnabled() const { return m_selection >= 0 && m_selection < m_list.GetSize(); }
    // Adds the edit's word (messages for a refused one); answers whether it was added.
    bool OnAdd();
    void OnSelect(int index) { m_selection = index; }
    void OnRemove();
    // Replaces the store by the list when something changed.
    void OnOK();

    CString m_edit;
    CStringArray m_list;
    int m_selection = -1;
    int m_changed = 0;
    int m_budget = 0;

private:
    int FindWord(const CString& word) const;
    CSpellDictionary& m_custom;
    CSpellDictionary* m_main;
    CTaviDoc* m_doc;
};
