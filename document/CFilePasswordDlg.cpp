/*
 * Checks a password's length first and its characters second, keeping one message that later
 * checks overwrite. A non-empty message means refusal.
 */
#include "document/CFilePasswordDlg.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"


bool CFilePasswordDlg::OnOK()
{
    CString message;
    const int length = m_password.GetLength();
    if (length == 0)
        message = "Please enter a password";
    else if (length < MinLength)
        message = "Passwords must be at least 4 characters long";
    else if (length > MaxLength)
        message = CString::Formatted("Passwords can be no longer than %d characters", int(MaxLength));
    // Character faults replace a length message, and a space ends the loop so that its message
    // stands: "a b" reports the space, not the length.
    for (int i = 0; i < length; i++) {
        const char ch = m_password[i];
        if (ch == ' ') {
            message = "Spaces can't be used in the password";
            break;
        }
        if (!IsCharClass(ch, CC_ALNUM))
            message = "Only letters and digits can be used in the password";
    }
    if (message.IsEmpty())
        return true;
    AfxMessageBox(message);
    m_password.Empty();
    return false;
}

