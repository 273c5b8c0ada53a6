// CViewHistory: the Back and Forward ring of a script view. It records top positions (the
// first visible line), never caret positions: 50 slots with the current, oldest and newest
// indices; recording past the oldest drops it. A navigation (arrow and page keys) that
// moves the top by more than 5 lines records where it started.
#pragma once

#include "document/DocPos.h"

class CTaviDoc;

class CViewHistory {
public:
    enum { SLOTS = 50, NAVIGATION_LINES = 5 };

    explicit CViewHistory(CTaviDoc& doc) : m_doc(doc) {}
    // Nothing for a position without a paragraph or one that left the script.
    void Record(const DocPos& top);
    // Back: the position to show, given the view's top now; false (error sound for the
    // caller) when there is no older entry or its paragraph left the script.
    bool Back(const DocPos& top, DocPos& show);
    bool Forward(DocPos& show);
    // A paragraph about to be removed: the entries on it move to a neighbour.
    void OnParagraphRemoved(const CParagraph* para);
    void Clear();
    // Navigation keys: the first one remembers the top line, the key release compares.
    void StartNavigation(const DocPos& top);
    void EndNavigation(const DocPos& top);
    bool CanGoBack() const { return m_current != m_oldest; }
    bool CanGoForward() const { return m_current != m_newest; }

private:
    bool Show(DocPos& show);

    CTaviDoc& m_doc;
    DocPos m_slots[SLOTS];
    int m_current = 0, m_oldest = 0, m_newest = 0;
    bool m_navigating = false;
    DocPos m_savedTop;
};

// The vertical scroll bar of a view that scrolls by script lines: range, page and position
// scaled down by powers of 2 until the range fits 32767.
struct SCRIPT_SCROLLBAR {
    int range = 0, page = 0, position = 0, scale = 1;
};
SCRIPT_SCROLLBAR ComputeScriptScrollBar(int totalLines, int linesPerPage, int topLine);
