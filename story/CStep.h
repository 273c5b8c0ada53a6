// CStep: one beat of the story (type 4, level 1), optionally on a story thread. Holding
// the thread raises its list count by one.
#pragma once

#include "content/CElement.h"

class CElementList;
class CThread;

class CStep : public CElement {
public:
    CStep();
    ~CStep() override;

    CThread* GetThread() const { return m_thread; }
    // Takes the new thread's count before releasing the old one (which is deleted when
    // nothing holds it any more), so setting the same thread again is harmless.
    void SetThread(CThread* thread);
    int GetImplemented() const { return m_implemented; }
    void SetImplemented(int v) { m_implemented = v; }
    int GetOffScreen() const { return m_offScreen; }
    void SetOffScreen(int v) { m_offScreen = v; }

    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;

    // The element part, the thread's position in the thread list (-1 for none), implemented,
    // off-screen, extension block. On reading the position is kept until the list that
    // reads the step resolves it; a position naming no thread leaves the step without one.
    void SerializeLinked(CArchive& ar, CElementList& threads);
    // The position read, once: -1 afterwards.
    int TakeStoredThreadIndex()
    {
        const int at = m_storedThread;
        m_storedThread = -1;
        return at;
    }

private:
    CThread* m_thread = nullptr;
    int m_implemented = 0;
    int m_offScreen = 0;
    int m_storedThread = -1;
};
