/*
 * Edits a copy of the custom dictionary and writes it back only when the dialog is accepted.
 * OnInitDialog must run first: it loads the store's words into m_list, sorted without regard to
 * case. OnAdd and OnRemove then change that list alone and set m_changed. OnOK moves the list to
 * the store, so dropping the dialog without OnOK leaves the store as it was.
 */
#include "editor/CCustomDictionaryDlg.h"

#include "document/CTaviDoc.h"
#include "editor/CSpellDictionary.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <string>
#include <vector>

void CCustomDictionaryDlg::OnInitDialog()
{
    CStringArray words;
    m_custom.FillListBox(words);
    std::vector<CString> sorted;
    for (int i = 0; i < words.GetSize(); i++)
        sorted.push_back(words[i]);
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    m_list.RemoveAll();
    for (const CString& w : sorted)
        m_list.Add(w);
    m_budget = Capacity - m_custom.GetItemCount();
    m_changed = 0;
    m_selection = -1;
}

bool CCustomDictionaryDlg::IsAddEnabled() const
{
    CString word = m_edit;
    return !word.Trim().IsEmpty();
}

int CCustomDictionaryDlg::FindWord(const CString& word) const
{
    for (int i = 0; i < m_list.GetSize(); i++)
        if (m_list[i].CompareNoCase(word) == 0)
            return i;
    return -1;
}

bool CCustomDictionaryDlg::OnAdd()
{
    CString word = m_edit;
    word.Trim();
    if (word.IsEmpty())
        return false;
    if (word.GetLength() > MaxWordLength)
        word = word.Left(MaxWordLength);
    if (word.GetLength() >= m_budget) {
        AfxMessageBox("Custom dictionary is full.", MB_OK);
        return false;
    }
    std::string lower;
    for (int i = 0; i < word.GetLength(); i++) {
        char c = word[i];
        // Capitals, plain and accented, lie 32 below their small letters, so byte 201 becomes 233.
        // This runs before the letter test and the duplicate search, which both see the lowercased
        // word.
        if ((c >= 'A' && c <= 'Z') || (BYTE(c) >= 192 && BYTE(c) <= 221))
            c = char(BYTE(c) + 32);
        if (!IsCharClass(c, 0x0001 | 0x0002) && c != '\'') {
            AfxMessageBox(c == ' ' ? "Spaces not allowed" : "Words can contain letters and apostrophes only", MB_OK);
            return false;
        }
        lower += c;
    }
    const CString added(lower.c_str());
    if (FindWord(added) >= 0) {
        AfxMessageBox("Word already exists in custom dictionary.", MB_OK);
        return false;
    }
    // No is the default button, and whatever answer is not IDYES leaves the list unchanged.
    if (m_main && m_main->CheckWord(added) &&
        AfxMessageBox("Word already exists in main dictionary.\r\nAdd it anyway?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
        return false;
    // Kept sorted, as the list box sorts.
    int at = 0;
    while (at < m_list.GetSize() && m_list[at].CompareNoCase(added) < 0)
        at++;
    m_list.InsertAt(at, added);
    m_changed = 1;
    m_budget -= added.GetLength();
    return true;
}

void CCustomDictionaryDlg::OnRemove()
{
    if (!IsRemoveEnabled())
        return;
    m_changed = 1;
    m_list.RemoveAt(m_selection);
    // The index now points at the following word. After removing index 2 of three words it drops
    // to 1; an emptied list gives -1, which disables Remove.
    if (m_selection >= m_list.GetSize())
        m_selection = int(m_list.GetSize()) - 1;
}

void CCustomDictionaryDlg::OnOK()
{
    if (!m_changed)
        return;
    // The store is emptied before refilling, so removed words go too; the script is checked last,
    // against the new words.
    m_custom.ClearStore();
    m_custom.AddWordsFromListBox(m_list);
    if (m_doc)
        m_doc->SpellRebuildAll(nullptr, -1);
}
