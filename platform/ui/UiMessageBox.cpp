/*
 * Translates MB_* requests into wxMessageDialog calls and the dialog's result back into ID* codes.
 * MessageBoxStyle and Answer must agree: the retry and abort types borrow OK/Cancel or
 * Yes/No/Cancel, the installed handler relabels those buttons, and Answer maps them back.
 */
#include "platform/ui/UiMessageBox.h"

#include "platform/ui/WxStrings.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

long MessageBoxStyle(UINT type)
{
    long style = 0;
    switch (type & 0x0F) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    // Three buttons are needed, so Yes stands for Abort, No for Retry and Cancel for Ignore.
    case MB_ABORTRETRYIGNORE: style = wxYES_NO | wxCANCEL; break;
    default: style = wxOK; break;
    }
    switch (type & 0xF0) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
    }
    // With MB_YESNO this makes No the default, with MB_OKCANCEL it makes Cancel the default.
    if (type & MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    return style;
}

static int Answer(UINT type, int result)
{
    UINT kind = type & 0x0F;
    if (kind == MB_RETRYCANCEL)
        return result == wxID_OK ? IDRETRY : IDCANCEL;
    if (kind == MB_ABORTRETRYIGNORE)
        return result == wxID_YES ? IDABORT : result == wxID_NO ? IDRETRY : IDIGNORE;
    switch (result) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

MessageBoxHandler InstallWxMessageBoxes(const CString& caption, std::function<wxWindow*()> parent)
{
    return SetMessageBoxHandler([caption, parent](const CString& text, UINT type, UINT) {
        // Asked at each showing, so a window created after installation is found; an empty
        // function or a null answer falls back to the top window.
        wxWindow* owner = parent ? parent() : nullptr;
        if (!owner && wxTheApp)
            owner = wxTheApp->GetTopWindow();
        long style = MessageBoxStyle(type);
        wxMessageDialog dlg(owner, ToWx(text), ToWx(caption), style);
        if ((type & 0x0F) == MB_RETRYCANCEL)
            dlg.SetOKCancelLabels("&Retry", "Cancel");
        if ((type & 0x0F) == MB_ABORTRETRYIGNORE)
            dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
        return Answer(type, dlg.ShowModal());
    });
}
