// The running program with the budget window of its first unit (or another) at hand.
#pragma once

#include "budget/CBudget.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"
#include "tests/support/MemoryArchive.h"
#include "tests/ui/ShellFixture.h"
#include "tests/ui/UiHarness.h"

#include <wx/defs.h>

#include <vector>

class BudgetWindowShellTest : public ShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CBudgetPropSheet* Window() { return dynamic_cast<CBudgetPropSheet*>(Doc().GetBudgetWindow()); }
    CBudget& Budget(int unit = 0) { return *Doc().GetUnit(unit)->GetBudget(); }
    std::vector<BYTE> Bytes(int unit = 0) { return testsupport::StoreObject(Budget(unit)); }
    // F12 opens the window on `page` (the page it remembers); null when it did not open.
    CBudgetPropSheet* Open(int page)
    {
        shell->GetApp().WriteProfileInt("dialogpos", "bpg", page);
        uitest::PointAt(frame);
        uitest::PressKey(WXK_F12);
        uitest::RunUntil([&] { return Window() && Window()->IsShownOnScreen(); });
        // Without a window manager the focus follows the pointer into the window.
        if (Window())
            uitest::PointAt(Window());
        uitest::RunLoopFor(150);
        return Window();
    }
};
