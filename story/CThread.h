// CThread: a story thread (type 10) with a type text, display colours and an optional
// parent thread. Holding a parent raises its list count by one. Colours are palette
// values with high byte 0x02; 0 means not set.
#pragma once

#include "content/CElement.h"

class CElementList;

class CThread : public CElement {
public:
    CThread();
    ~CThread() override;

    CThread* GetParent() const { return m_parent; }
    // Takes the new parent's count before releasing the old one (which is deleted when
    // nothing holds it any more), so setting the same parent again is harmless.
    void SetParent(CThread* parent);
    // True when the given thread is this one or lies below it.
    bool IsAncestorOf(const CThread* thread) const;
    int GetDepth() const;
    // The colours of the thread or of its nearest ancestor with a colour of its own;
    // black on white when none has one.
    void GetColors(COLORREF& foreground, COLORREF& background) const;
    // The type text trimmed; parenthesised and not empty: " (" + type + ")".
    CString GetLabel(bool parenthesised) const;

    COLORREF GetForeground() const { return m_foreground; }
    COLORREF GetBackground() const { return m_background; }
    void SetForeground(COLORREF c) { m_foreground = c; }
    void SetBackground(COLORREF c) { m_background = c; }

    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;

    // The element part, type, background, foreground, parent position in the list (-1 for
    // none), extension block. On reading the position is kept until the list resolves it.
    void SerializeLinked(CArchive& ar, CElementList& threads);
    int GetStoredParentIndex() const { return m_storedParent; }

private:
    CString m_threadType;
    COLORREF m_foreground = 0;
    COLORREF m_background = 0;
    CThread* m_parent = nullptr;
    int m_storedParent = -1;
};
