/*
 * Implements story threads that form a tree through counted parent links. Depth, ancestry and
 * inherited colours are found by walking up that chain, each walk bounded by kMaxChain. In storage
 * the parent is a list position, which reading keeps without setting the link.
 */
#include "story/CThread.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/CElementList.h"
#include "platform/base/CArchive.h"

namespace {
// Parent chains are kept free of cycles; the bound only guards a damaged model.
constexpr int kMaxChain = 0x10000;
} // namespace

CThread::CThread() { SetType(ET_THREAD); }

CThread::~CThread() { SetParent(nullptr); }

void CThread::SetParent(CThread* parent)
{
    ReplaceLink(m_parent, parent);
}

bool CThread::IsAncestorOf(const CThread* thread) const
{
    // The walk starts at the given thread itself, so a thread counts as its own ancestor; null
    // gives false.
    for (int n = 0; thread && n < kMaxChain; thread = thread->m_parent, n++)
        if (thread == this)
            return true;
    return false;
}

int CThread::GetDepth() const
{
    int depth = 0;
    // A thread without a parent has depth 0, its child 1, its grandchild 2.
    for (const CThread* t = m_parent; t && depth < kMaxChain; t = t->m_parent)
        depth++;
    return depth;
}

void CThread::GetColors(COLORREF& foreground, COLORREF& background) const
{
    int n = 0;
    // One colour is enough to stop the walk, and both are taken from that thread: with just a
    // foreground set, the background comes out as 0 and not from an ancestor.
    for (const CThread* t = this; t && n < kMaxChain; t = t->m_parent, n++)
        if (t->m_foreground || t->m_background) {
            foreground = t->m_foreground;
            background = t->m_background;
            return;
        }
    foreground = 0x02000000;
    background = 0x02FFFFFF;
}

CString CThread::GetLabel(bool parenthesised) const
{
    // Trimmed in a copy; the stored type text keeps its blanks.
    CString label = m_threadType;
    label.Trim();
    if (parenthesised && !label.IsEmpty())
        return " (" + label + ")";
    return label;
}

void CThread::SetName(int field, const CString& text)
{
    if (field == EF_THREAD_TYPE)
        m_threadType = text;
    else
        CElement::SetName(field, text);
}

CString CThread::GetName(int field) const { return field == EF_THREAD_TYPE ? m_threadType : CElement::GetName(field); }

int CThread::GetImage(int& selected) const
{
    selected = 17;
    return 17;
}

bool CThread::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    TraceStep("CThread::IsCorrupt");
    if (GetType() != ET_THREAD) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    return false;
}

void CThread::SerializeLinked(CArchive& ar, CElementList& threads)
{
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        // Background goes before foreground, and reading must keep the same order.
        ar << m_threadType << int(m_background) << int(m_foreground) << threads.GetIndex().IndexOf(m_parent);
    } else {
        int background, foreground;
        ar >> m_threadType >> background >> foreground >> m_storedParent;
        m_background = COLORREF(background);
        m_foreground = COLORREF(foreground);
    }
    SerializeExtensionBlock(ar);
}
