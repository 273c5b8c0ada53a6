// What the budget window's dialogs share: the Yes/No question their checks may ask (No the
// default), and a refused OK shown: its message (none after a No), the fields shown again
// as the check left them, the focus on the field concerned.
#pragma once

#include "platform/base/CString.h"

class CMyDialog;

bool AskBudgetQuestion(const CString& question);
void ShowBudgetFormRefusal(CMyDialog& dialog, const CString& message, int fieldId);
