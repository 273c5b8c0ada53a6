// CThesDlg: the thesaurus dialog ("Thesaurus", dialog 194) without its window. It holds
// what the controls show and does what their commands do; the window binds its controls
// to these members and forwards the notifications:
//   combo box 1173 "1. The word to look up:"        GetComboText, GetComboEntries
//   list box 1212 "2. The cluster(s) ..." (sorted)  GetListItems, GetListSelection
//   tree 1285 "3. Contents of the selected cluster" GetTreeNode, GetTreeRoots
//   static 1287 "Replace with:"                     GetReplaceText
//   buttons 1286 "&Look up", 3 "&Replace", 2 "Close", 1057 "&Help"
// Set nodes of the tree open lazily: a placeholder child ("dummy") stands under a node
// until it is expanded.
#pragma once

#include "editor/CThesaurus.h"
#include "platform/base/Collections.h"

#include <vector>

class CThesDlg {
public:
    enum { IDD = 194, HelpTopic = 68, RESULT_REPLACE = 3 };
    static constexpr DWORD NothingFound = 0xFFFEFFFE;

    struct LIST_ITEM {
        CString text;
        DWORD data; // (cluster << 16) | set, NothingFound for "Nothing found"
    };
    struct TREE_NODE {
        enum KIND { SET, WORD_LEAF, PLACEHOLDER };
        CString text;
        KIND kind;
        DWORD data; // a set index, a word index, or NothingFound for the placeholder
        int parent; // -1 for a root
        std::vector<int> children;
        bool expanded = false;
    };

    // The data folder and the word at the caret (empty: none); nothing is read yet.
    CThesDlg(const CString& folder, const CString& word);

    // Opens the data; on failure shows "Unable to open the thesaurus data file." and the
    // dialog ends with IDCANCEL (false). Otherwise looks up the word, "existence" when
    // none was given (Replace then stays disabled).
    bool OnInitDialog();
    // The window is going: the first ten entries of the combo become "Thes0".."Thes9".
    void OnDestroy();

    // "&Look up": the combo's text, trimmed, when it is not empty.
    void OnLookUp();
    // A word chosen from the combo's drop-down list.
    void OnComboCloseUp(int entry);
    void SetComboText(const CString& text) { m_comboText = text; }
    // The list's selection changed.
    void OnListSelChange(int item);
    // Expanding a set node fills it the first time.
    void OnItemExpanding(int node);
    // The tree's selection changed: the replacement follows it.
    void OnTreeSelChanged(int node);
    // "&Replace": the replacement becomes the result.
    void OnReplace();

    void LookUp(const CString& text);
    void ShowWord(WORD word);
    void FillClusterList(WORD word);
    void ShowListItem(int item);
    void FillSetTree(WORD cluster, WORD set);
    int AddSetNode(const CString& label, WORD set, int parent);

    const CString& GetComboText() const { return m_comboText; }
    const CStringArray& GetComboEntries() const { return m_comboEntries; }
    const std::vector<LIST_ITEM>& GetListItems() const { return m_listItems; }
    int GetListSelection() const { return m_listSelection; }
    const std::vector<int>& GetTreeRoots() const { return m_roots; }
    const TREE_NODE& GetTreeNode(int node) const { return m_nodes[size_t(node)]; }
    int GetTreeSelection() const { return m_treeSelection; }
    const CString& GetReplaceText() const { return m_replaceText; }
    bool IsReplaceEnabled() const { return m_replaceEnabled; }
    int GetResult() const { return m_result; }
    const CString& GetResultText() const { return m_resultText; }
    const CThesaurus& GetData() const { return m_data; }
    WORD GetCurrentWord() const { return m_currentWord; }

private:
    void LoadHistory();
    void AddComboEntry(const CString& text, bool atTop);
    int AddWordLeaf(WORD word, int parent);
    bool HasWordLeafAbove(int node, WORD word) const;
    bool HasSetNodeAbove(int node, WORD set) const;
    void ClearTree();
    CString Shown(const CString& text) const;

    CString m_folder;
    CString m_word;
    CThesaurus m_data;
    WORD m_currentWord = CThesaurus::NoIndex;
    bool m_allCapitals = false;
    CString m_comboText;
    CStringArray m_comboEntries;
    std::vector<LIST_ITEM> m_listItems;
    int m_listSelection = -1;
    std::vector<TREE_NODE> m_nodes;
    std::vector<int> m_roots;
    int m_treeSelection = -1;
    CString m_replaceText;
    bool m_replaceEnabled = true;
    int m_result = 0;
    CString m_resultText;
};
