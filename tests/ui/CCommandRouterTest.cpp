/*
 * Checks that a command runs only if its update state is enabled, and that command ids map to wx
 * ids and back. The router asks its route callback for an ordered list of targets, and the tests
 * compare what Update reports with what Execute then does. The id table is tested on its own.
 */
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCommandIdTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CCommandRouter, Gate_ADisabledCommandNeverRunsAndUnhandledOnesAreDisabled)
{
    CCmdTarget view, frame;
    // Handlers and the pre-step write to one log, so the final comparison checks their order as
    // well as which of them ran.
    std::vector<std::string> log;
    bool enabled = false;
    view.OnCommand(100, [&] { log.push_back("view 100"); });
    // Captures the flag by reference, so setting it later enables the command without registering
    // again.
    view.OnUpdate(100, [&](CCmdUI& ui) { ui.Enable(enabled); });
    frame.OnCommand(100, [&] { log.push_back("frame 100"); });
    frame.OnCommandRange(200, 209, [&](UINT id) { log.push_back("frame " + std::to_string(id)); });
    CCommandRouter router;
    router.route = [&] { return std::vector<CCmdTarget*>{&view, &frame}; };
    router.preStep = [&](UINT id) { log.push_back("pre " + std::to_string(id)); };

    EXPECT_FALSE(router.Execute(100));
    EXPECT_TRUE(log.empty()) << "a disabled command ran, or its pre-step did";
    EXPECT_FALSE(router.Update(300).m_enabled); // nobody handles it
    EXPECT_FALSE(router.Execute(300));
    EXPECT_TRUE(router.Update(205).m_enabled); // a handler without an update is enabled
    enabled = true;
    EXPECT_TRUE(router.Execute(100));
    EXPECT_TRUE(router.Execute(205));
    // The first target in the route that handles the command takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"pre 100", "view 100", "pre 205", "frame 205"}));
}

TEST(CCommandRouter, UpdateHandler_FromAnEarlierTargetDecidesForALaterHandler)
{
    CCmdTarget doc, app;
    int runs = 0;
    // One target holds only the update handler and the other only the command handler, so the
    // state has to carry across targets.
    doc.OnUpdate(57603, [](CCmdUI& ui) {
        ui.Enable(FALSE);
        ui.SetCheck(1);
        ui.SetText("Save (read-only)");
    });
    app.OnCommand(57603, [&] { runs++; });
    CCommandRouter router;
    router.route = [&] { return std::vector<CCmdTarget*>{&doc, &app}; };
    CCmdUI ui = router.Update(57603);
    EXPECT_FALSE(ui.m_enabled);
    EXPECT_EQ(ui.m_check, 1);
    EXPECT_EQ(ui.m_text, CString("Save (read-only)"));
    EXPECT_FALSE(router.Execute(57603));
    EXPECT_EQ(runs, 0);
}

TEST(CCommandIdTable, SystemIds_GetPrivateWxIdsBothWays)
{
    CCommandIdTable table;
    // Both ids exceed 0x7FFF (32767), so neither could be a wx menu id unchanged.
    const int a = table.ToWx(57600), b = table.ToWx(32876);
    EXPECT_NE(a, b);
    EXPECT_EQ(table.ToWx(57600), a);
    // wx refuses menu ids of 0x7FFF and above and keeps 5000-6000 for stock items.
    for (int id : {a, b}) {
        EXPECT_LT(id, 0x7FFF);
        EXPECT_FALSE(id >= 5000 && id <= 6000);
    }
    EXPECT_EQ(table.FromWx(a), 57600u);
    EXPECT_EQ(table.FromWx(b), 32876u);
    // Zero means the table gave out no such wx id.
    EXPECT_EQ(table.FromWx(12345), 0u);
}
