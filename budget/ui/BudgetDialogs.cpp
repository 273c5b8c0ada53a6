/*
 * Wraps the two message steps that budget dialogs share: asking a question with No as the safe
 * default answer, and putting a form back after a refused OK.
 */
#include "budget/ui/BudgetDialogs.h"

#include "app/ui/CMyDialog.h"
#include "platform/base/AfxMessageBox.h"

bool AskBudgetQuestion(const CString& question)
{
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void ShowBudgetFormRefusal(CMyDialog& dialog, const CString& message, int fieldId)
{
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The fields are refilled before the focus is set, so the user lands on a field that already
    // shows the value kept.
    dialog.TransferDataToWindow();
    if (wxWindow* field = dialog.GetForm().FindControl(fieldId))
        field->SetFocus();
}
