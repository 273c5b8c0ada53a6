// IOutlineDialogs: the dialogs the outline views and the strip board open, declared here
// and shown by the window layer (tests put recording fakes here). Each works on the
// headless half of its dialog; without an installed one every dialog counts as cancelled.
#pragma once

#include "platform/base/CString.h"

class COutlineFindDlg;
class COutlineReplaceDlg;
class CAutoSchedulePreDlg;
class CAutoScheduleDlg;
class CLoadScheduleList;
class CUnitDlg;

class IOutlineDialogs {
public:
    virtual ~IOutlineDialogs() = default;
    // "Find" (370) and "Replace" (371): modal; they search and replace while open and
    // hand their texts back when closed.
    virtual void RunFind(COutlineFindDlg& dlg) = 0;
    virtual void RunReplace(COutlineReplaceDlg& dlg) = 0;
    // The input box with a title and a prompt, the text as default: true on OK.
    virtual bool AskText(const CString& title, const CString& prompt, CString& text) = 0;
    // "Load Schedule": modal, acting through the list until it closes.
    virtual void RunLoadSchedule(CLoadScheduleList& list) = 0;
    // "Auto Schedule": true for Run, with the values as the user left them.
    virtual bool RunAutoSchedulePre(CAutoSchedulePreDlg& dlg) = 0;
    // "Auto Schedule Progress": modal over the running search until it finishes or is
    // cancelled.
    virtual void RunAutoScheduleProgress(CAutoScheduleDlg& dlg) = 0;
    // "Availability Violation": the heading and the text.
    virtual void ShowAvailabilityViolation(const CString& heading, const CString& text) = 0;
    // "Production Units": modal.
    virtual void RunUnits(CUnitDlg& dlg) = 0;
};

// The installed dialogs (null: none).
IOutlineDialogs* GetOutlineDialogs();
void SetOutlineDialogs(IOutlineDialogs* dialogs);
