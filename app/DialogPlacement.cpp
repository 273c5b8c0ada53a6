/*
 * Decides whether a stored dialog position can be used again, and whether a closing dialog counts
 * as centred on its parent.
 */
#include "app/DialogPlacement.h"

#include <cstdlib>

bool RestoredDialogPosition(int storedX, int storedY, const CRect& dialog, const CRect& screen, CPoint& at)
{
    if (storedX == DIALOG_CENTRED || storedY == DIALOG_CENTRED)
        return false;
    if (storedX < screen.left || storedY < screen.top || storedX + dialog.Width() > screen.right ||
        storedY + dialog.Height() > screen.bottom)
        return false;
    at = CPoint(storedX, storedY);
    return true;
}

CPoint StoredDialogPosition(const CRect& dialog, const CRect* parent)
{
    if (parent) {
        // A dialog spanning 100 to 500 over a parent spanning 90 to 450 has centres 300 and 270,
        // so dx is 30.
        const int dx = (dialog.left + dialog.right) / 2 - (parent->left + parent->right) / 2;
        const int dy = (dialog.top + dialog.bottom) / 2 - (parent->top + parent->bottom) / 2;
        if (std::abs(dx) < 64 && std::abs(dy) < 64)
            return CPoint(DIALOG_CENTRED, DIALOG_CENTRED);
    }
    return CPoint(dialog.left, dialog.top);
}
