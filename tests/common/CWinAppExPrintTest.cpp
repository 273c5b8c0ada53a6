// The printer setups of the print kinds: the device of a setup, the kinds following the
// desktop's default printer, the setup and page-setup dialogs' results and the preparation
// of a job's range.
#include "common/CAppUiHooks.h"
#include "common/CWinAppEx.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/DeviceCaps.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Printers as a desktop might list them; the default can change under the program.
struct FakePrinters : IPrinterSystem {
    CString byDefault = "Laser";
    std::vector<CString> names = {"Laser", "Wide"};
    bool GetDefaultPrinter(PRINTER_SETUP& setup) override
    {
        if (byDefault.IsEmpty())
            return false;
        return GetPrinter(byDefault, setup);
    }
    std::vector<CString> GetPrinterNames() override { return names; }
    bool GetPrinter(const CString& name, PRINTER_SETUP& setup) override
    {
        setup = PRINTER_SETUP();
        setup.printer = name;
        if (name == "Wide") // tabloid paper
            setup.paperWidth = 15840, setup.paperHeight = 24480;
        return name == "Laser" || name == "Wide";
    }
};

struct PostedCommands : CAppUiHooks {
    std::vector<unsigned> posted;
    void PostCommand(unsigned id) override { posted.push_back(id); }
};

} // namespace

TEST(PrinterSetup, CapsOfLetterAreTheVirtualPrinterAndLandscapeTurnsThem)
{
    PRINTER_SETUP letter;
    const DEVICE_CAPS caps = PrinterCaps(letter);
    const DEVICE_CAPS& virtualCaps = VirtualPrinterCaps();
    EXPECT_EQ(caps.physicalWidth, virtualCaps.physicalWidth);
    EXPECT_EQ(caps.horzRes, virtualCaps.horzRes);
    EXPECT_EQ(caps.physicalOffsetY, virtualCaps.physicalOffsetY);
    letter.orientation = 2;
    const DEVICE_CAPS turned = PrinterCaps(letter);
    EXPECT_EQ(turned.physicalWidth, 15840);
    EXPECT_EQ(turned.horzRes, 15120);
    // The page extent in sixteenths: 8.25 inches across (offset and printable width).
    int w = 0, h = 0;
    PageExtent(caps, w, h);
    EXPECT_EQ(w, 132);
    EXPECT_EQ(h, 172);
}

TEST(CWinAppExPrintKinds, AKindTakesTheDefaultPrinterAndFollowsItWhenItChanges)
{
    FakePrinters printers;
    SetPrinterSystem(&printers);
    CWinAppEx app;
    app.InitPrintKinds(3);
    PRINTER_SETUP setup;
    EXPECT_FALSE(app.GetPrintKindSetup(0, setup)) << "empty until first used";
    ASSERT_TRUE(app.GetPrinterSetup(0, setup));
    EXPECT_EQ(setup.printer, CString("Laser"));
    printers.byDefault = "Wide";
    ASSERT_TRUE(app.GetPrinterSetup(0, setup));
    EXPECT_EQ(setup.printer, CString("Wide"));
    EXPECT_EQ(app.GetPrinterCaps(0).physicalWidth, 15840);
    // A printer chosen by hand stays whatever the default does.
    setup.followsDefault = 0;
    app.SetPrintKindSetup(1, setup);
    printers.byDefault = "Laser";
    ASSERT_TRUE(app.GetPrinterSetup(1, setup));
    EXPECT_EQ(setup.printer, CString("Wide"));
    // No default printer left: a following kind has none.
    printers.byDefault.Empty();
    EXPECT_FALSE(app.GetPrinterSetup(0, setup));
    EXPECT_EQ(app.GetPrinterCaps(0).physicalWidth, VirtualPrinterCaps().physicalWidth);
    EXPECT_FALSE(app.GetPrinterSetup(7, setup)) << "out of range";
}

TEST(CWinAppExPrintKinds, SetupDialogKeepsItsPrinterAndItsPreviewAsksForThePreview)
{
    CWinAppEx app;
    app.InitPrintKinds(3);
    PostedCommands hooks;
    SetAppUiHooks(&hooks);
    // OK: the dialog's printer becomes the kind's.
    EXPECT_EQ(app.ShowPrintSetupDialog(2,
                                       [](PRINTER_SETUP& s, bool&) {
                                           s.orientation = 2;
                                           return IDOK;
                                       }),
              IDOK);
    PRINTER_SETUP setup;
    ASSERT_TRUE(app.GetPrintKindSetup(2, setup));
    EXPECT_EQ(setup.orientation, 2);
    // Preview: IDCANCEL, the preview asked for.
    EXPECT_EQ(app.ShowPrintSetupDialog(0,
                                       [](PRINTER_SETUP&, bool& preview) {
                                           preview = true;
                                           return IDOK;
                                       }),
              IDCANCEL);
    EXPECT_EQ(app.m_pendingPreview, 1);
    EXPECT_EQ(hooks.posted, std::vector<unsigned>{57609});
    EXPECT_EQ(app.ShowPrintSetupDialog(3, [](PRINTER_SETUP&, bool&) { return IDOK; }), IDCANCEL);
    SetAppUiHooks(nullptr);
}

TEST(CWinAppExPrintKinds, PreparePrintingMakesTheRangeWholeAndKeepsAPrintFromThePreviewInIt)
{
    CWinAppEx app;
    app.InitPrintKinds(3);
    int dialogs = 0;
    auto dialog = [&dialogs](PRINTER_SETUP&, bool&) {
        dialogs++;
        return IDOK;
    };
    CPrintInfo info;
    info.SetMinPage(4);
    info.SetMaxPage(2);
    info.m_bDirect = TRUE;
    ASSERT_TRUE(app.PreparePrinting(0, info, dialog));
    EXPECT_EQ(info.GetMaxPage(), 4u) << "the last page is at least the first";
    EXPECT_EQ(dialogs, 0) << "a direct print takes the kind's printer";
    EXPECT_EQ(info.m_nNumPreviewPages, 2u);
    // An ordinary print always asks; Cancel ends it.
    CPrintInfo print;
    print.SetMinPage(1);
    print.SetMaxPage(10);
    ASSERT_TRUE(app.PreparePrinting(0, print, dialog));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(app.PreparePrinting(0, print, [](PRINTER_SETUP&, bool&) { return IDCANCEL; }));
    // The pages remembered from a preview are clamped into the job: never past its end.
    app.m_printFromPreview = 1;
    app.m_previewFirstPage = 3;
    app.m_previewLastPage = 40;
    ASSERT_TRUE(app.PreparePrinting(0, print, dialog));
    EXPECT_EQ(print.GetFromPage(), 3u);
    EXPECT_EQ(print.GetToPage(), 10u);
    app.m_previewFirstPage = -5;
    ASSERT_TRUE(app.PreparePrinting(0, print, dialog));
    EXPECT_EQ(print.GetFromPage(), 1u);
    EXPECT_FALSE(app.PreparePrinting(5, print, dialog));
}
