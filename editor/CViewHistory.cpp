/*
 * Keeps view tops in a ring walked by one index between an oldest and a newest bound. Record fills
 * the current slot and steps on, cutting off what lay ahead, so the newest slot stays free until
 * Back parks the live top there for Forward. OnParagraphRemoved must run while the paragraph is
 * still linked, since it moves entries to its neighbours.
 */
#include "editor/CViewHistory.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

#include <cstdlib>

void CViewHistory::Record(const DocPos& top)
{
    if (!top.GetParagraph() || !m_doc.IsParagraphInScript(top.GetParagraph()))
        return;
    m_slots[m_current] = top;
    m_current = (m_current + 1) % SLOTS;
    // With 50 slots at most 49 recorded tops can be gone back to; the slot at the new index is
    // given up.
    if (m_current == m_oldest)
        m_oldest = (m_oldest + 1) % SLOTS;
    m_newest = m_current;
}

bool CViewHistory::Show(DocPos& show)
{
    DocPos& slot = m_slots[m_current];
    if (!slot.GetParagraph() || !m_doc.IsParagraphInScript(slot.GetParagraph()))
        return false;
    slot.Normalize();
    show = slot;
    return true;
}

bool CViewHistory::Back(const DocPos& top, DocPos& show)
{
    if (m_current == m_oldest)
        return false;
    // Only at the newest end: further back this would overwrite a recorded top.
    if (m_current == m_newest)
        m_slots[m_current] = top;
    // Adding SLOTS first keeps the index from going negative: 0 becomes 49.
    m_current = (m_current + SLOTS - 1) % SLOTS;
    return Show(show);
}

bool CViewHistory::Forward(DocPos& show)
{
    if (m_current == m_newest)
        return false;
    m_current = (m_current + 1) % SLOTS;
    return Show(show);
}

void CViewHistory::OnParagraphRemoved(const CParagraph* para)
{
    // Every slot from the oldest to the newest, both included.
    for (int i = m_oldest;; i = (i + 1) % SLOTS) {
        DocPos& slot = m_slots[i];
        if (slot.GetParagraph() == para) {
            CParagraph* next = para->GetNext();
            CParagraph* prev = para->GetPrev();
            if (next)
                slot.Set(next, 0);
            else if (prev && prev->GetType() != PT_SENTINEL)
                slot.Set(prev, 0);
            else
                slot.Clear();
        }
        if (i == m_newest)
            break;
    }
    if (m_savedTop.GetParagraph() == para)
        m_savedTop.Clear();
}

void CViewHistory::Clear()
{
    for (DocPos& slot : m_slots)
        slot.Clear();
    m_current = m_oldest = m_newest = 0;
    m_navigating = false;
    m_savedTop.Clear();
}

void CViewHistory::StartNavigation(const DocPos& top)
{
    if (m_navigating)
        return;
    m_navigating = true;
    m_savedTop = top;
}

void CViewHistory::EndNavigation(const DocPos& top)
{
    if (!m_navigating)
        return;
    m_navigating = false;
    DocPos saved = m_savedTop, now = top;
    if (saved.GetParagraph() && now.GetParagraph() &&
        std::abs(now.GetScriptLine() - saved.GetScriptLine()) > NAVIGATION_LINES)
        Record(saved);
    m_savedTop.Clear();
}

SCRIPT_SCROLLBAR ComputeScriptScrollBar(int totalLines, int linesPerPage, int topLine)
{
    SCRIPT_SCROLLBAR bar;
    bar.range = totalLines + linesPerPage + 1;
    bar.page = linesPerPage;
    bar.position = topLine;
    // For 40000 lines and 50 per page, 40051 is halved once to 20025, with page 25 and scale 2.
    while (bar.range > 32767) {
        bar.scale *= 2;
        bar.range /= 2;
        bar.page /= 2;
        bar.position /= 2;
    }
    return bar;
}
