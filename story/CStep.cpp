/*
 * Keeps a step's counted link to its thread, checks its state and stores it with the thread
 * written as a list position.
 */
#include "story/CStep.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/CElementList.h"
#include "platform/base/CArchive.h"
#include "story/CThread.h"

CStep::CStep()
{
    SetType(ET_STEP);
    SetLevel(1);
}

// Gives back the count held on the thread.
CStep::~CStep() { SetThread(nullptr); }

void CStep::SetThread(CThread* thread)
{
    ReplaceLink(m_thread, thread);
}

int CStep::GetImage(int& selected) const
{
    // Off-screen takes precedence over implemented; IsCorrupt rejects a step with both set.
    const int image = m_offScreen ? 33 : m_implemented ? 30 : 29;
    selected = image;
    return image;
}

bool CStep::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    if (m_thread && m_thread->IsCorrupt())
        return true;
    TraceStep("CStep::IsCorrupt");
    if (GetType() != ET_STEP) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    if (m_implemented && m_offScreen) {
        ReportCorruptCode(200);
        return true;
    }
    return false;
}

void CStep::SerializeLinked(CArchive& ar, CElementList& threads)
{
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << threads.GetIndex().IndexOf(m_thread) << m_implemented << m_offScreen;
    } else {
        ar >> m_storedThread >> m_implemented >> m_offScreen;
        // The old thread is released and the link stays empty until the stored position is
        // resolved, as the thread list may not be complete yet.
        SetThread(nullptr);
    }
    SerializeExtensionBlock(ar);
}
