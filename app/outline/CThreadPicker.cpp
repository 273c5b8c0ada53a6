/*
 * Keeps a copy of the document's thread list by item index for a drop-down, and gives a picked
 * thread to the current step. Fill rebuilds the copy and ends in SelectCurrent, which takes the
 * selection and the enabled state from the document. The stored pointers can go stale between
 * refills, so GetText, GetColors and Pick look a thread up in the live list before using it.
 */
#include "app/outline/CThreadPicker.h"

#include "app/outline/COutlineView.h"
#include "common/DrawHelpers.h"
#include "document/CTaviDoc.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

void CThreadPicker::Fill()
{
    m_items.assign(1, nullptr);
    for (CElement* e : m_doc.GetThreadList())
        m_items.push_back(static_cast<CThread*>(e));
    SelectCurrent();
}

void CThreadPicker::SelectCurrent()
{
    bool isStep = false;
    const CThread* thread = m_doc.GetCurrentStepThread(&isStep);
    m_selection = 0;
    // Starts past item 0, so a missing thread, or one not yet in the items, leaves "No Thread"
    // selected.
    for (int i = 1; i < GetCount() && thread; i++)
        if (m_items[size_t(i)] == thread)
            m_selection = i;
    m_enabled = isStep;
}

CThread* CThreadPicker::GetThreadAt(int index) const
{
    return index > 0 && index < GetCount() ? m_items[size_t(index)] : nullptr;
}

CString CThreadPicker::GetText(int index) const
{
    const CThread* thread = GetThreadAt(index);
    // An item may outlive its thread's removal until the next refill.
    if (thread && m_doc.GetThreadList().FindNode(thread))
        return thread->GetName(EF_NAME);
    return "No Thread";
}

void CThreadPicker::GetColors(int index, bool selected, COLORREF& text, COLORREF& background) const
{
    const OUTLINE_SYSCOLORS& sys = GetOutlineSysColors();
    if (!m_enabled) {
        text = sys.grayText;
        background = sys.buttonFace;
        return;
    }
    const CThread* thread = GetThreadAt(index);
    if (thread && m_doc.GetThreadList().FindNode(thread)) {
        thread->GetColors(text, background);
        text = ResolvePaletteColor(text);
        background = ResolvePaletteColor(background);
    } else {
        text = RGB(0, 0, 0);
        background = sys.window;
    }
    if (selected)
        std::swap(text, background);
}

bool CThreadPicker::Pick(int index)
{
    CStep* step = m_doc.GetCurrentStep();
    if (!step || index < 0 || index >= GetCount())
        return false;
    CThread* thread = GetThreadAt(index);
    if (thread && !m_doc.GetThreadList().FindNode(thread))
        return false;
    // Set before the comparison below, so the picked item stays selected even when the step
    // already has that thread and no command runs.
    m_selection = index;
    if (step->GetThread() == thread)
        return false;
    m_doc.DoCmdSetStepThread(step, thread);
    return true;
}
