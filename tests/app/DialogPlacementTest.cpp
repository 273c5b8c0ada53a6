/*
 * Checks both directions of a dialog's remembered place: whether a stored point can be used on the
 * present screen, and which point is stored on closing. DIALOG_CENTRED stands in for a coordinate
 * when the dialog should be centred again.
 */
#include "app/DialogPlacement.h"

#include <gtest/gtest.h>

TEST(DialogPlacement, Restore_OnlyAStoredPlaceWhollyOnTheScreen)
{
    const CRect screen(0, 0, 1280, 1024), dialog(0, 0, 300, 200);
    CPoint at;
    EXPECT_TRUE(RestoredDialogPosition(211, 133, dialog, screen, at));
    EXPECT_EQ(at, CPoint(211, 133));
    EXPECT_FALSE(RestoredDialogPosition(DIALOG_CENTRED, 133, dialog, screen, at));
    // Stored under a wider layout: it would open off the screen, so it is centred.
    EXPECT_FALSE(RestoredDialogPosition(1900, 133, dialog, screen, at));
    // A dialog that is only partly off the screen is refused as well.
    EXPECT_FALSE(RestoredDialogPosition(-20, 133, dialog, screen, at));
}

TEST(DialogPlacement, Store_CentredWhenNearTheParentsCentre)
{
    const CRect parent(0, 0, 1000, 800);
    // The dialog's centre is (510, 410) and the parent's (500, 400): 10 pixels off each way still
    // counts as centred.
    EXPECT_EQ(StoredDialogPosition(CRect(360, 310, 660, 510), &parent), CPoint(DIALOG_CENTRED, DIALOG_CENTRED));
    EXPECT_EQ(StoredDialogPosition(CRect(420, 310, 720, 510), &parent), CPoint(420, 310)); // 70 px off
    // Without a parent there is no centre to compare with, so the corner is stored as it is.
    EXPECT_EQ(StoredDialogPosition(CRect(360, 310, 660, 510), nullptr), CPoint(360, 310));
}
