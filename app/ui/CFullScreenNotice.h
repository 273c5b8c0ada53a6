// CFullScreenNotice: the notice shown the first time the frame goes full screen ("To exit
// full-screen mode, press F11 or use the floating full-screen button."). It stands beside
// the frame without holding the keys: F11 pressed while it shows leaves full-screen mode
// as it says, from the notice as from the frame (a modal box took that F11 for itself).
// OK, Enter and Escape close it; leaving full-screen mode closes it too.
#pragma once

#include "app/ui/CMyDialog.h"

#include <functional>

class CFullScreenNotice : public CMyDialog {
public:
    static const char* const Text;
    // onF11: what F11 pressed in the notice does (the frame leaves full-screen mode).
    CFullScreenNotice(wxWindow* parent, CWinAppEx& app, std::function<void()> onF11);
    // Shows it, centred on the screen, without taking the frame's keys from it.
    void ShowNotice();
    // Closes it (it deletes itself); onClosed runs then (the frame's view takes the keys).
    void CloseNotice();
    std::function<void()> onClosed;

private:
    std::function<void()> m_onF11;
};
