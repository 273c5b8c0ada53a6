// The application's idle chores by idle count, and the gates of the chores that depend on
// time. Headless: the windowed program supplies an IIdleHost over the document and the
// main frame; tests supply a recording one.
#pragma once

#include "platform/base/Types.h"

// What the idle chores do, one call each.
class IIdleHost {
public:
    virtual ~IIdleHost() = default;
    // False without a main frame or without a current document.
    virtual bool HasFrameAndDocument() const = 0;
    // True while a print preview exists or a print started from it runs.
    virtual bool IsPreviewBusy() const { return false; }
    virtual void FlushDeferredHints() = 0;
    // The integrity check: true when it found damage.
    virtual bool CheckIntegrity() = 0;
    virtual void IdleUpdateExplorers() = 0;
    virtual void TimingCalc() = 0;
    // Resets the document's selection lock, then the frame's focus status text.
    virtual void ResetSelectionLockAndUpdateFocus() = 0;
    // 1 while it still waits for the typing to pause.
    virtual int IdleRepaginate() = 0;
    virtual void AutoSaveTick() = 0;
    // Drops stale current elements and checks for low memory.
    virtual void DropStaleSelectionAndCheckMemory() = 0;
};

// One idle call with the count of calls since the last input: true asks for more calls.
bool RunIdleChores(IIdleHost& host, long count);

// True for the counts at which RunIdleChores does nothing.
bool IsQuietIdleCount(long count);

