/*
 * Prepares a CPrintSetup against measuring devices and checks the positions, margins and character
 * widths that come out. Distances are in 1440ths of an inch, with y falling below zero down the
 * page. PrepareDevice writes its results into the setup, so the tests call it again after an edit
 * or a change of mode before they read the fields. The last test needs no device and covers the
 * settings that SetDefaults reads and ClampMargins writes back.
 */
#include "format/CPrintSetup.h"

#include "app/CTaviApp.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A real printer of the same paper and margins at another resolution.
DEVICE_CAPS Printer600()
{
    // Letter paper at 600 dots per inch: 8.5 x 600 = 5100 and 11 x 600 = 6600. The offset of 150
    // is a quarter inch on each side, which leaves 5100 - 300 = 4800 and 6600 - 300 = 6300
    // printable.
    DEVICE_CAPS caps = VirtualPrinterCaps();
    caps.logPixelsX = caps.logPixelsY = 600;
    caps.physicalWidth = 5100;
    caps.physicalHeight = 6600;
    caps.physicalOffsetX = caps.physicalOffsetY = 150;
    caps.horzRes = 4800;
    caps.vertRes = 6300;
    return caps;
}

// Everything pagination reads from a prepared format.
std::vector<int> DeviceValues(const CPrintSetup& s)
{
    // One flat list lets a single EXPECT_EQ compare two prepared setups. A new field that affects
    // page breaks has to be added here, or the comparisons below will not notice it.
    std::vector<int> v = {s.m_textTop, s.m_textBottom, s.m_pageNumberY, s.m_headerY, s.m_footerY, s.m_xLeftScene,
                          s.m_xRightScene, s.m_xMore, s.m_xSlug, s.m_xRevisionMark, s.m_xBottomContinued,
                          s.m_xPageNumber, s.m_linesPerPage, s.m_maxLines, s.m_minPrintedLeft, s.m_textStart,
                          s.m_fileTopRow, s.m_lowestY, s.m_ascent, s.m_descent, s.m_lineHeight};
    v.insert(v.end(), s.m_left, s.m_left + MARGIN_SLOTS);
    v.insert(v.end(), s.m_right, s.m_right + MARGIN_SLOTS);
    for (const PARA_FORMAT& f : s.m_types)
        v.push_back(f.pushLeftAnchor);
    v.insert(v.end(), s.GetWidthTable(0), s.GetWidthTable(0) + 256);
    v.insert(v.end(), s.GetWidthTable(TF_BOLD), s.GetWidthTable(TF_BOLD) + 256);
    return v;
}

} // namespace

TEST(CPrintSetupDevice, DefaultFormatOnLetter_LinesPerPageAndCourierWidths)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CMeasureDC dc;
    setup.PrepareDevice(&dc, 1);
    ASSERT_TRUE(setup.m_font.IsCreated()) << setup.m_font.GetError().GetString();
    EXPECT_EQ(dc.GetTextFace(), "Courier New");
    EXPECT_EQ(setup.m_metricsValid, 1);
    EXPECT_GT(setup.m_ascent, 150);
    EXPECT_LT(setup.m_ascent, 240);
    // 1-inch margins on 11 inches of paper: (12960 - ascent) / 240 + 1.
    EXPECT_EQ(setup.m_linesPerPage, (12960 - setup.m_ascent) / 240 + 1);
    // The first line needs only its ascent and each further one 240. Any ascent between the two
    // bounds above gives the same count: 12960 less 151 to 239, divided by 240, is 53, plus 1 is
    // 54.
    EXPECT_EQ(setup.m_linesPerPage, 54);
    EXPECT_GE(setup.m_maxLines, setup.m_linesPerPage);
    EXPECT_EQ(setup.m_textTop, -1440 - setup.m_ascent);
    EXPECT_EQ(setup.m_textBottom, 1440 - 15840);
    // Twelve-point Courier sets ten characters to the inch, so each is 1440 / 10 = 144 wide. The
    // last two codes lie above 127, where a signed char index would go negative.
    for (int ch : {int(' '), int('A'), int('W'), int('i'), int('.'), 0xE9, 0x97}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(setup.GetWidthTable(0)[ch], 144);
        EXPECT_EQ(setup.GetWidthTable(TF_BOLD)[ch], 144);
    }
    EXPECT_EQ(setup.MeasureText("FADE IN:", 0), 8 * 144);
}

TEST(CPrintSetupDevice, WorkingMarginsPositionsAndPushLeft)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CMeasureDC dc;
    setup.PrepareDevice(&dc, 1);
    // Inches times 1440: 1.5 gives 2160 and 7.5 gives 10800.
    EXPECT_EQ(setup.m_left[FMT_ACTION], 2160);
    EXPECT_EQ(setup.m_right[FMT_ACTION], 10800);
    EXPECT_EQ(setup.m_left[FMT_DIALOGUE], 4032); // 2.8 inches, rounded
    EXPECT_EQ(setup.m_right[FMT_CUE], 11232);
    EXPECT_EQ(setup.m_right[FMT_CUE_RIGHT], 11808);
    // The last slot runs from a quarter inch to 8.25 inches, a quarter inch short of the paper's
    // right edge.
    EXPECT_EQ(setup.m_left[MARGIN_SLOTS - 1], 360);
    EXPECT_EQ(setup.m_right[MARGIN_SLOTS - 1], 11880);
    // Transition Out pushes left: its own margin becomes the anchor.
    EXPECT_EQ(setup.m_types[FMT_TRANS_OUT].pushLeftAnchor, 8496);
    EXPECT_EQ(setup.m_left[FMT_TRANS_OUT], 2160);
    EXPECT_EQ(setup.m_minPrintedLeft, 2160);
    EXPECT_EQ(setup.m_textStart, 2160);
    // The second argument selects the mode. Mode 2 moves the text start from 2160 to 1008 on the
    // same setup and device.
    setup.PrepareDevice(&dc, 2);
    EXPECT_EQ(setup.m_textStart, 1728 - 720);
    EXPECT_EQ(setup.m_xPageNumber, 11088);
    EXPECT_EQ(setup.m_pageNumberY, -720 - setup.m_ascent);

    // The same margins measured from the right edge give the same device values.
    const std::vector<int> fromLeft = DeviceValues(setup);
    setup.FlipRightMargins();
    // Preparing again must start from the stored margins and not from the last results; otherwise
    // Transition Out's anchor would become 2160 instead of 8496. Action's right margin is now 1.0
    // from the right edge, and 12240 - 1440 is 10800 again.
    setup.PrepareDevice(&dc, 2);
    EXPECT_EQ(DeviceValues(setup), fromLeft);
}

TEST(CPrintSetupDevice, SamePaginationOnTheVirtualDeviceAndRealPrinters)
{
    // Each device gets its own setup because the results are kept in the setup.
    CPrintSetup onVirtual, onRecording, on600;
    for (CPrintSetup* s : {&onVirtual, &onRecording, &on600})
        s->SetFactoryDefaults();
    CMeasureDC virtualDc;
    CRecordingDC recordingDc;
    CMeasureDC printer600(Printer600());
    onVirtual.PrepareDevice(&virtualDc, 2);
    onRecording.PrepareDevice(&recordingDc, 2);
    on600.PrepareDevice(&printer600, 2);
    EXPECT_EQ(DeviceValues(onRecording), DeviceValues(onVirtual));
    EXPECT_EQ(on600.m_linesPerPage, onVirtual.m_linesPerPage);
    EXPECT_EQ(on600.m_left[FMT_DIALOGUE], onVirtual.m_left[FMT_DIALOGUE]);
    // At 600 dots per inch a character is 60 dots wide, and 60 x 1440 / 600 is 144 again.
    EXPECT_EQ(on600.GetWidthTable(0)['A'], 144);
}

TEST(CPrintSetupDevice, LockedModesUseTheLockedMarginsAndWidths)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CMeasureDC dc;
    setup.PrepareDevice(&dc, 2);
    setup.LockMarginsAndWidths();
    EXPECT_EQ(setup.m_lockedLeft[FMT_DIALOGUE], 4032);

    // A later edit of the format does not move the locked draft's lines.
    setup.m_leftMargins[FMT_DIALOGUE] = 3.0f;
    // Mode 3 takes the locked values, so the margin stays at 2.8 x 1440 = 4032. Its width table is
    // the locked array itself, which the next check compares by address.
    setup.PrepareDevice(&dc, 3);
    EXPECT_EQ(setup.m_left[FMT_DIALOGUE], 4032);
    EXPECT_EQ(setup.GetWidthTable(0), setup.m_lockedWidths);
    // Locking does not hold in mode 2, which follows the edit: 3.0 x 1440 = 4320.
    setup.PrepareDevice(&dc, 2);
    EXPECT_EQ(setup.m_left[FMT_DIALOGUE], 4320);
    EXPECT_NE(setup.GetWidthTable(0), setup.m_lockedWidths);
}

TEST(CPrintSetupDevice, CourierFacesByPrintOrigin)
{
    struct CASE {
        const char* face;
        int origin;
        const char* selected;
    };
    // Only the plain Courier face depends on the print origin; Courier New stays as it is, and a
    // Courier face the device lacks becomes Courier New. The width is 144 for each, so the
    // substitution does not move line breaks.
    const CASE cases[] = {
        {"Courier", 0, "Courier New"},
        {"Courier", 1, "Dark Courier"},
        {"Courier", 2, "Dark Courier"},
        {"Courier Final Draft", 1, "Courier New"}, // not on the device
        {"Courier New", 2, "Courier New"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(CString(c.face) + CString::Formatted(" origin %d", c.origin));
        CPrintSetup setup;
        setup.SetFactoryDefaults();
        setup.m_face = c.face;
        setup.m_printOrigin = c.origin;
        CMeasureDC dc;
        setup.PrepareDevice(&dc, 2);
        EXPECT_EQ(dc.GetTextFace(), c.selected);
        EXPECT_EQ(setup.m_formatFontInUse, 1);
        EXPECT_EQ(setup.GetWidthTable(0)['M'], 144);
    }
}

TEST(CPrintSetupDevice, MeasureRun_FollowsTheInTextCodes)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    // A proportional face is needed here: in Courier plain and bold are equally wide, and the sums
    // below could not tell them apart.
    setup.m_face = "Arial";
    CMeasureDC dc;
    setup.PrepareDevice(&dc, 1);
    const int* plain = setup.GetWidthTable(0);
    const int* bold = setup.GetWidthTable(TF_BOLD);
    ASSERT_NE(plain['r'], bold['r']);
    EXPECT_EQ(setup.MeasureRun("rr", 0, 0), 2 * plain['r']);
    // Code 2 starts bold and code 5 ends it, and neither adds any width.
    EXPECT_EQ(setup.MeasureRun("r\x02r\x05r", 0, 0), 2 * plain['r'] + bold['r']);
    EXPECT_EQ(setup.MeasureRun("rr\x01r", 1, 0), plain['r']); // ends at an underline code
    EXPECT_EQ(setup.MeasureRun("r", 0, TF_BOLD), bold['r']);
    EXPECT_STREQ(setup.RtfFontFamily(), "swiss");
}

TEST(CPrintSetup, Settings_RevisionDefaultsAreReadWithTheirRangesAndWrittenBack)
{
    testenv::FreshHome();
    // The settings must be in place before SetDefaults, which reads them. 20 and 0 are out of
    // range and come back as 8 and 2, while 3 is kept.
    CTaviApp app;
    app.WriteSettingInt("PgIntegWgt", 20);
    app.WriteSettingInt("RevFdg", 3);
    app.WriteSettingInt("RevNumDepth", 0);
    app.WriteSettingString("OmitStr", "OMITTED");
    CPrintSetup setup;
    setup.SetDefaults();
    EXPECT_EQ(setup.m_pageIntegrityWeight, 8);
    EXPECT_EQ(setup.m_revisionFudge, 3);
    EXPECT_EQ(setup.m_revisionDepth, 2);
    EXPECT_EQ(setup.m_omittedString, "OMITTED");
    EXPECT_EQ(setup.m_andString, "AND");

    setup.m_revisionMark = "#";
    setup.m_pageConsolidation = 50;
    // ClampMargins also writes the revision settings back, so the stored 20 is replaced by the 8
    // in use.
    setup.ClampMargins();
    EXPECT_EQ(app.GetSettingString("RevMark"), "#");
    EXPECT_EQ(app.GetSettingInt("RvConPg", 0), 50);
    EXPECT_EQ(app.GetSettingInt("PgIntegWgt", 0), 8);
}
