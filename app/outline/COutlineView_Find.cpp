// Find and replace over the rows of an outline view. A match is shown by editing its row
// with the match selected; replacements go through the document with undo. Rows that
// cannot be edited in place (a locked heading) are neither searched nor replaced: a match
// there could be neither shown nor stored.
#include "app/outline/COutlineView.h"

#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/UndoGroupCodes.h"
#include "platform/base/AfxMessageBox.h"

namespace {

CString Folded(const CString& text, bool matchCase)
{
    CString copy = text;
    if (!matchCase)
        copy.MakeUpper();
    return copy;
}

// The last occurrence of needle in hay that starts at or before offset; -1 for none.
int FindLastAtOrBefore(const CString& hay, const CString& needle, int offset)
{
    offset = std::min(offset, hay.GetLength() - needle.GetLength());
    if (offset < 0 || hay.IsEmpty() || needle.IsEmpty())
        return -1;
    int found = -1;
    for (int at = hay.Find(needle, 0); at >= 0 && at <= offset; at = hay.Find(needle, at + 1))
        found = at;
    return found;
}

} // namespace

void COutlineView::SetFindPosition(CElement* element, int offset)
{
    m_findElement = element;
    m_findOffset = element ? offset : -1;
}

bool COutlineView::FindNext(const CString& text, bool matchCase) { return Find(text, matchCase, true); }

bool COutlineView::FindPrior(const CString& text, bool matchCase) { return Find(text, matchCase, false); }

bool COutlineView::Find(const CString& text, bool matchCase, bool forward)
{
    CElementList* list = GetElementList();
    if (text.IsEmpty() || !list) {
        PlayError();
        return false;
    }
    // From just after (before) the last match, else from the first (last) row.
    constexpr int kWholeRow = 9999;
    ELEMENT_NODE* node = FindNode(m_findElement);
    int offset = node ? m_findOffset + (forward ? 1 : -1) : forward ? 0 : kWholeRow;
    if (!node)
        node = forward ? list->GetNextNode() : list->GetPrevNode();
    const CString needle = Folded(text, matchCase);
    for (; node; node = forward ? list->GetNextNode(node) : list->GetPrevNode(node), offset = forward ? 0 : kWholeRow) {
        if (!IsEditable(node))
            continue;
        const CString row = Folded(GetRowText(node), matchCase);
        const int at = forward ? row.Find(needle, std::max(offset, 0)) : FindLastAtOrBefore(row, needle, offset);
        if (at < 0)
            continue;
        CElement* element = node->element;
        if (!BeginEdit(node, -1))
            continue;
        SetSelection(at, at + text.GetLength());
        SetFindPosition(element, at);
        return true;
    }
    SetFindPosition(nullptr, -1);
    PlayError();
    return false;
}

namespace {

// Stores a row's new text: a heading's paragraph (trimmed, hint 22), else the name.
void StoreRowText(CTaviDoc& doc, CElement* element, CParagraph* heading, CString text)
{
    if (heading) {
        text.Trim();
        doc.ReplaceParaText(heading, text, text.GetLength(), true, -1, true);
    } else {
        doc.SetItemString(element, EF_NAME, text);
    }
}

} // namespace

bool COutlineView::ReplaceSelection(const CString& find, const CString& replacement, bool matchCase)
{
    if (!m_selShown || !IsEditing() || find.IsEmpty() || find == replacement)
        return false;
    const int from = std::min(m_anchor, m_caret), to = std::max(m_anchor, m_caret);
    CString text = m_editText;
    text.Delete(from, to - from);
    text.Insert(from, replacement);
    CElement* element = m_editElement;
    EndEdit();
    ELEMENT_NODE* node = FindNode(element);
    if (!node)
        return false;
    CParagraph* heading = GetHeadingParagraph(node);
    m_doc.UndoAddHeadAtPara(UG_REPLACE, heading);
    StoreRowText(m_doc, element, heading, text);
    // The search goes on after the inserted text.
    SetFindPosition(element, from + replacement.GetLength() - 1);
    return FindNext(find, matchCase);
}

bool COutlineView::ReplaceAll(const CString& find, const CString& replacement, bool matchCase)
{
    CElementList* list = GetElementList();
    if (!list || find.IsEmpty() || find == replacement)
        return false;
    EndEdit();
    m_doc.UndoAddHead(UG_REPLACE_ALL, -1, -1);
    const CString needle = Folded(find, matchCase);
    int count = 0;
    // The rows are read first: storing a heading's text relays the script out.
    std::vector<CElement*> rows;
    for (CElement* e : *list)
        rows.push_back(e);
    for (CElement* element : rows) {
        ELEMENT_NODE* node = FindNode(element);
        if (!node || !IsEditable(node))
            continue;
        CString text = GetRowText(node);
        CString search = Folded(text, matchCase);
        int found = 0;
        for (int at = search.Find(needle, 0); at >= 0; at = search.Find(needle, at + replacement.GetLength())) {
            text.Delete(at, find.GetLength());
            text.Insert(at, replacement);
            search.Delete(at, find.GetLength());
            search.Insert(at, replacement);
            found++;
        }
        if (found) {
            StoreRowText(m_doc, element, GetHeadingParagraph(node), text);
            count += found;
        }
    }
    if (count == 0) {
        m_doc.UndoRemoveLastGroup(0);
        return false;
    }
    AfxMessageBox(CString::Formatted("%d occurrences replaced", count));
    return true;
}
