// Where a dialog opens and what it stores when it closes ("dlg%dx", "dlg%dy" by template
// id in the display section; 100000 for both means centred on its parent).
#pragma once

#include "platform/base/CRect.h"

enum { DIALOG_CENTRED = 100000 };

// The stored position to restore: false (centre) when either value is DIALOG_CENTRED, or
// when the dialog would not lie wholly on the screen (a layout from other monitors).
bool RestoredDialogPosition(int storedX, int storedY, const CRect& dialog, const CRect& screen, CPoint& at);
// What a closing dialog stores: its top-left corner, or DIALOG_CENTRED twice when its
// centre lies within 64 pixels of its parent's centre both ways.
CPoint StoredDialogPosition(const CRect& dialog, const CRect* parent);
