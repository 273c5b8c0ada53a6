/*
 * Looks up a word in the thesaurus and lets the user walk from set to set to choose a replacement.
 * OnInitDialog has to open the data before any lookup. A found word fills the list with its sets,
 * the chosen list item fills the tree with the sets of its cluster, and the tree selection sets
 * the replacement text. Tree nodes are named by their index in m_nodes, and their children are
 * built only when a node is expanded.
 */
#include "editor/CThesDlg.h"

#include "common/CWinAppEx.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"

#include <algorithm>

namespace {

const char* const kLabels[THES_CLUSTER::LISTS] = {"(noun)  ", "(verb)  ", "(adjective)  ", "(adverb)  "};
constexpr int kHistory = 10;

// The length test comes first, so a shorter entry never matches: "cat" does not start with
// "category".
bool StartsWithNoCase(const CString& entry, const CString& text)
{
    return entry.GetLength() >= text.GetLength() && entry.Left(text.GetLength()).CompareNoCase(text) == 0;
}

CString Capitals(CString text)
{
    for (int i = 0; i < text.GetLength(); i++)
        text.SetAt(i, CharToUpper(text[i]));
    return text;
}

} // namespace

CThesDlg::CThesDlg(const CString& folder, const CString& word) : m_folder(folder), m_word(word) {}

bool CThesDlg::OnInitDialog()
{
    if (!m_data.OpenData(m_folder)) {
        AfxMessageBox("Unable to open the thesaurus data file.", MB_OK | MB_ICONERROR);
        m_result = IDCANCEL;
        return false;
    }
    CString word = m_word;
    if (word.IsEmpty()) {
        // With no word to replace, a stock word is looked up so that the dialog does not open
        // empty.
        m_replaceEnabled = false;
        word = "existence";
    }
    // Taken from the starting word only: "DOG" makes Shown answer in capitals for the whole
    // dialog, "Dog" does not.
    m_allCapitals = word == Capitals(word);
    // The history is loaded before the first lookup, so a newly found word lands above the saved
    // entries.
    LoadHistory();
    m_comboText = word;
    OnLookUp();
    return true;
}

void CThesDlg::OnDestroy()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    for (int i = 0; i < kHistory && i < m_comboEntries.GetSize(); i++)
        app->WriteSettingString(CString::Formatted("Thes%d", i), m_comboEntries[i]);
}

void CThesDlg::LoadHistory()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    for (int i = 0; i < kHistory; i++) {
        const CString text = app->GetSettingString(CString::Formatted("Thes%d", i));
        // Entries are numbered without gaps, so the first empty one ends the history.
        if (text.IsEmpty())
            break;
        AddComboEntry(text, false);
    }
}

// Text is dropped when an entry already begins with it: "cat" is not added beside "category", but
// "category" is added beside "cat". An entry that is already there keeps its place.
void CThesDlg::AddComboEntry(const CString& text, bool atTop)
{
    for (const CString& entry : m_comboEntries)
        if (StartsWithNoCase(entry, text))
            return;
    if (atTop)
        m_comboEntries.InsertAt(0, text);
    else
        m_comboEntries.Add(text);
}

CString CThesDlg::Shown(const CString& text) const { return m_allCapitals ? Capitals(text) : text; }

// ---- commands

void CThesDlg::OnLookUp()
{
    CString text = m_comboText;
    text.Trim();
    if (!text.IsEmpty())
        LookUp(text);
}

void CThesDlg::OnComboCloseUp(int entry)
{
    // LookUp gets a reference into m_comboEntries, and ShowWord may insert there, so LookUp must
    // not read its text after calling ShowWord.
    if (entry >= 0 && entry < m_comboEntries.GetSize())
        LookUp(m_comboEntries[entry]);
}

void CThesDlg::OnListSelChange(int item)
{
    if (item >= 0 && item < int(m_listItems.size()))
        m_listSelection = item;
    // -1 stands for the current selection, so an item out of range just shows the selected one
    // again.
    ShowListItem(-1);
}

void CThesDlg::OnReplace()
{
    m_resultText = m_replaceText;
    m_result = RESULT_REPLACE;
}

// ---- lookups

void CThesDlg::LookUp(const CString& text)
{
    // The inflected search is only a fallback; a direct match wins.
    WORD word = m_data.FindWord(text);
    if (word == CThesaurus::NoIndex)
        word = m_data.FindInflected(text);
    if (word == CThesaurus::NoIndex) {
        m_listItems.clear();
        ClearTree();
        m_replaceText.Empty();
        m_listItems.push_back({"Nothing found", NothingFound});
        m_listSelection = -1;
        // The list no longer shows the word shown before: looking it up again refills it.
        m_currentWord = CThesaurus::NoIndex;
        return;
    }
    ShowWord(word);
}

void CThesDlg::ShowWord(WORD word)
{
    // Looking up the word already shown keeps the list, the tree and their selections; only the
    // combo box is brought up to date.
    if (word != m_currentWord) {
        m_currentWord = word;
        FillClusterList(word);
        ShowListItem(0);
    }
    const CString text = m_data.GetWordText(word);
    m_comboText = text;
    AddComboEntry(text, true);
}

void CThesDlg::FillClusterList(WORD word)
{
    m_listItems.clear();
    // Every set of every cluster that holds the word, in cluster and list order.
    for (const THES_PLACE& place : m_data.FindPlaces(word)) {
        // Cluster and set share one value, which ShowListItem splits again: cluster 3 and set 18
        // give 0x00030012. The label leads the text, so sorting groups the items by label.
        LIST_ITEM item{CString(kLabels[place.list]) + m_data.GetSetText(place.set),
                       DWORD(place.cluster) << 16 | place.set};
        // A sorted list: after the items that sort before or equal to it.
        auto at = std::upper_bound(m_listItems.begin(), m_listItems.end(), item,
                                   [](const LIST_ITEM& a, const LIST_ITEM& b) {
                                       return a.text.CompareNoCase(b.text) < 0;
                                   });
        m_listItems.insert(at, item);
    }
    m_listSelection = m_listItems.empty() ? -1 : 0;
}

void CThesDlg::ShowListItem(int item)
{
    if (item < 0)
        item = m_listSelection;
    if (item < 0 || item >= int(m_listItems.size()))
        return;
    const DWORD data = m_listItems[size_t(item)].data;
    const WORD cluster = WORD(data >> 16);
    const WORD set = WORD(data & 0xFFFF);
    // A pair outside the data's counts leaves the tree as it was.
    if (cluster < m_data.GetClusterCount() && set < m_data.GetSetCount())
        FillSetTree(cluster, set);
}

// ---- the tree

void CThesDlg::ClearTree()
{
    m_nodes.clear();
    m_roots.clear();
    m_treeSelection = -1;
}

void CThesDlg::FillSetTree(WORD cluster, WORD set)
{
    ClearTree();
    int chosen = -1;
    const THES_CLUSTER& c = m_data.GetCluster(cluster);
    for (int list = 0; list < THES_CLUSTER::LISTS; list++)
        for (WORD s : c.sets[list]) {
            const int node = AddSetNode(kLabels[list], s, -1);
            if (s == set)
                chosen = node;
        }
    if (chosen >= 0) {
        // The chosen set is opened and selected at once, so a replacement is ready without a click
        // in the tree.
        OnItemExpanding(chosen);
        OnTreeSelChanged(chosen);
    }
}

// Each set node starts with a dummy child that marks it as not yet filled. The first root is thus
// node 0 with its dummy at 1, and the next root is node 2. Indexes stay valid until ClearTree, as
// m_nodes only grows; references into it may not survive an addition.
int CThesDlg::AddSetNode(const CString& label, WORD set, int parent)
{
    const int node = int(m_nodes.size());
    m_nodes.push_back({label + m_data.GetSetText(set), TREE_NODE::SET, set, parent, {}});
    (parent < 0 ? m_roots : m_nodes[size_t(parent)].children).push_back(node);
    const int dummy = int(m_nodes.size());
    m_nodes.push_back({"dummy", TREE_NODE::PLACEHOLDER, NothingFound, node, {}});
    m_nodes[size_t(node)].children.push_back(dummy);
    return node;
}

int CThesDlg::AddWordLeaf(WORD word, int parent)
{
    const int node = int(m_nodes.size());
    m_nodes.push_back({m_data.GetWordText(word), TREE_NODE::WORD_LEAF, word, parent, {}});
    m_nodes[size_t(parent)].children.push_back(node);
    return node;
}

// Climbs from the node to its root and looks at the direct children on each level. A start of -1
// finds nothing.
bool CThesDlg::HasWordLeafAbove(int node, WORD word) const
{
    for (int q = node; q >= 0; q = m_nodes[size_t(q)].parent)
        for (int child : m_nodes[size_t(q)].children)
            if (m_nodes[size_t(child)].kind == TREE_NODE::WORD_LEAF && m_nodes[size_t(child)].data == word)
                return true;
    return false;
}

bool CThesDlg::HasSetNodeAbove(int node, WORD set) const
{
    for (int q = node; q >= 0; q = m_nodes[size_t(q)].parent) {
        // Roots are nobody's child, so the node itself is tested as well as its children.
        if (m_nodes[size_t(q)].kind == TREE_NODE::SET && m_nodes[size_t(q)].data == set)
            return true;
        for (int child : m_nodes[size_t(q)].children)
            if (m_nodes[size_t(child)].kind == TREE_NODE::SET && m_nodes[size_t(child)].data == set)
                return true;
    }
    return false;
}

void CThesDlg::OnItemExpanding(int node)
{
    if (node < 0 || node >= int(m_nodes.size()))
        return;
    TREE_NODE& n = m_nodes[size_t(node)];
    n.expanded = true;
    // A set that was filled before no longer starts with a placeholder, so expanding it again adds
    // nothing twice.
    if (n.kind != TREE_NODE::SET || n.children.empty() ||
        m_nodes[size_t(n.children[0])].kind != TREE_NODE::PLACEHOLDER)
        return;
    // The placeholder goes (its record stays, unreachable); then one level of the set.
    n.children.erase(n.children.begin());
    // Index and parent are copied first, because adding nodes can move m_nodes and leave n
    // dangling.
    const WORD setIndex = WORD(n.data);
    const int parent = n.parent;
    const THES_SET& set = m_data.GetSet(setIndex);
    // Word 0 gets no leaf. Both loops search from the parent up: if A and B are related and B was
    // opened under root A, B does not list A again. A root has no parent, so nothing is filtered
    // there.
    for (size_t i = 1; i < set.words.size(); i++)
        if (!HasWordLeafAbove(parent, set.words[i]))
            AddWordLeaf(set.words[i], node);
    for (WORD related : set.related)
        if (!HasSetNodeAbove(parent, related))
            AddSetNode(CString(), related, node);
}

void CThesDlg::OnTreeSelChanged(int node)
{
    if (node < 0 || node >= int(m_nodes.size()))
        return;
    m_treeSelection = node;
    const TREE_NODE& n = m_nodes[size_t(node)];
    // A set only changes the replacement; a word leaf also fills the combo box, ready for the next
    // OnLookUp.
    if (n.kind == TREE_NODE::SET) {
        m_replaceText = Shown(m_data.GetSetText(WORD(n.data)));
    } else if (n.kind == TREE_NODE::WORD_LEAF) {
        m_replaceText = Shown(m_data.GetWordText(WORD(n.data)));
        m_comboText = m_replaceText;
    }
}
