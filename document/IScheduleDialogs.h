// IScheduleDialogs: the dialogs the document's schedule commands open, declared by the
// model and shown by the user interface (tests put fakes here). Without one every dialog
// counts as cancelled.
#pragma once

class CDaysOffDlg;

class IScheduleDialogs {
public:
    virtual ~IScheduleDialogs() = default;
    // "No-Shoot Days": true on OK, with the dialog's copy as the user left it.
    virtual bool EditDaysOff(CDaysOffDlg& dlg) = 0;
};
