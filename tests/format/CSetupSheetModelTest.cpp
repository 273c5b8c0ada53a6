/*
 * Checks the rules of the format setup sheet without opening its pages. Load copies a live format
 * into m_values and adjusts the copy, the tests edit that copy as the pages would, and Store
 * writes it back while correcting values that don't fit together. The header and footer fonts take
 * another way, through the settings, so they are read back from there. The remaining tests cover
 * single rules: the ranges of sizes and margins, the page number format, the change of dialogue
 * style and the limits of the arrows.
 */
#include "format/CSetupSheetModel.h"

#include "app/CTaviApp.h"
#include "format/CFontEnumerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A device of two faces: a TrueType one and a raster one with three sizes.
class CTwoFaces : public CFontFamilySource {
public:
    // The callback answers false to end the listing, so the second family is offered only if the
    // first one was accepted.
    void EnumFamilies(const std::function<bool(const FAMILY&)>& callback) override
    {
        callback({"Liberation Serif", 0, true}) && callback({"Terminal", 0, false});
    }
    // Heights are negative and in twentieths of a point: 8, 10 and 12 points become -160, -200 and
    // -240. The face is ignored, so the TrueType face would report the same three sizes if it were
    // asked.
    void EnumFaceFonts(const CString& face, const std::function<bool(int)>& callback) override
    {
        for (int points : {8, 10, 12})
            if (!callback(-points * 20))
                return;
    }
};

// Answers a model of its own for each call, so edits to it can't reach the setup until Store is
// called. Without an enumerator the model is loaded with no list of fonts.
CSetupSheetModel Loaded(const CPrintSetup& setup, const CFontEnumerator* fonts = nullptr)
{
    CSetupSheetModel model;
    model.Load(setup, fonts, false, false);
    return model;
}

} // namespace

TEST(CSetupSheetModel, LoadAndStore_CopyTheFormatWithTheRulesAcrossPages)
{
    CTaviApp app; // the header and footer fonts and the revision defaults live in the settings
    CPrintSetup live;
    live.SetDefaults();
    live.m_types[FMT_DIALOGUE].flags &= ~TF_PRINT;
    live.m_types[FMT_PAREN].flags |= TF_PRINT | TF_PARENS;
    // Right margins measured from the right edge of Letter paper.
    live.FlipRightMargins();
    ASSERT_EQ(live.m_rightFromLeftEdge, 0);
    // A copy taken before Load, to show below that loading changes only the model's values.
    const PRINT_FORMAT before = live;

    CSetupSheetModel model = Loaded(live);
    // The pages edit right margins from the left edge and the Parenthetical prints as the
    // Dialogue does; the live format is not touched.
    EXPECT_EQ(model.m_values.m_rightFromLeftEdge, 1);
    // On paper 8.5 inches wide, 7.5 inches from the left edge is the same place as 1 inch from the
    // right edge, the way the live format holds it at this point.
    EXPECT_FLOAT_EQ(model.m_values.m_rightMargins[FMT_ACTION], 7.5f);
    EXPECT_EQ(model.m_values.m_types[FMT_PAREN].flags & TF_PRINT, 0);
    EXPECT_EQ(live.m_rightFromLeftEdge, before.m_rightFromLeftEdge);
    EXPECT_FLOAT_EQ(live.m_rightMargins[FMT_ACTION], before.m_rightMargins[FMT_ACTION]);

    // These edits each break or trigger one rule of Store: parentheses on the Dialogue, a style
    // that embeds the parentheticals, a top margin under the minimum and a cue column without any
    // width.
    model.m_values.m_types[FMT_DIALOGUE].flags |= TF_PARENS | TF_PRINT;
    model.m_values.m_dialogueStyle = 3;
    model.m_values.m_types[FMT_DIALOGUE].blankBefore = 2;
    model.m_values.m_types[FMT_DIALOGUE].blankWithin = 1;
    model.m_values.m_topMargin = 0.1f;
    model.m_values.m_rightMargins[FMT_CUE] = model.m_values.m_leftMargins[FMT_CUE];
    model.m_headerFont.face = "Liberation Serif";
    model.m_footerFont.position = 0.75f;
    model.Store(live);

    // Store leaves the live format measuring from the left edge, even though it measured from the
    // right before. The flag and the margins have to change together, or each right margin would
    // be read from the wrong side.
    EXPECT_EQ(live.m_rightFromLeftEdge, 1);
    EXPECT_EQ(live.m_types[FMT_DIALOGUE].flags & TF_PARENS, 0);
    EXPECT_EQ(live.m_types[FMT_PAREN].flags & TF_PARENS, 0);
    EXPECT_NE(live.m_types[FMT_PAREN].flags & TF_PRINT, 0) << "the Parenthetical prints as the Dialogue";
    // Embedded parentheticals take the Dialogue's blank lines.
    EXPECT_EQ(live.m_types[FMT_PAREN].blankBefore, 2);
    EXPECT_EQ(live.m_types[FMT_PAREN].blankWithin, 1);
    // A top margin of 0.1 is raised to a quarter inch. The cue's right margin, set equal to its
    // left one, is moved to 0.3 inch beyond it, so the column keeps some width.
    EXPECT_FLOAT_EQ(live.m_topMargin, 0.25f);
    EXPECT_FLOAT_EQ(live.m_rightMargins[FMT_CUE], live.m_leftMargins[FMT_CUE] + 0.3f);
    // Measurements made for the old fonts and margins no longer hold after Store, so they are
    // marked as not valid.
    EXPECT_EQ(live.m_metricsValid, 0);
    // The header and footer records go to the settings, where the next sheet finds them.
    EXPECT_EQ(CPrintSetup::ReadHeaderFont("Header").face, CString("Liberation Serif"));
    EXPECT_FLOAT_EQ(CPrintSetup::ReadHeaderFont("Footer").position, 0.75f);
    EXPECT_EQ(Loaded(live).m_headerFont.face, CString("Liberation Serif"));
}

TEST(CSetupSheetModel, PageNumberFormat_NeedsExactlyOnePoundSign)
{
    const struct {
        const char* format;
        int noNumbers;
        CSetupSheetModel::NUMBER_FORMAT result;
        const char* kept;
    } cases[] = {
        {"Page #", 0, CSetupSheetModel::NUMBER_FORMAT_OK, "Page #"},
        {"#.", 0, CSetupSheetModel::NUMBER_FORMAT_OK, "#."},
        {"##", 0, CSetupSheetModel::NUMBER_FORMAT_MANY, "#."},
        {"", 0, CSetupSheetModel::NUMBER_FORMAT_NONE, "#."},
        {"Page", 0, CSetupSheetModel::NUMBER_FORMAT_NONE, "#."},
        {"##", 1, CSetupSheetModel::NUMBER_FORMAT_OK, "##"}, // no page numbers: no check
        // Only the first 30 characters count.
        {"123456789012345678901234567890#", 0, CSetupSheetModel::NUMBER_FORMAT_NONE, "#."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CSetupSheetModel model;
        model.m_values.m_pageNumberFormat = c.format;
        model.m_values.m_noPageNumbers = c.noNumbers;
        CString message;
        EXPECT_EQ(model.CheckPageNumberFormat(&message), c.result);
        // A refused format is replaced by "#." at once, in the same call that answers the reason.
        // With page numbers off the text is kept as typed, even "##". In the last case the pound
        // sign is character 31, just past the part that is looked at.
        EXPECT_EQ(model.m_values.m_pageNumberFormat, CString(c.kept));
        if (c.result == CSetupSheetModel::NUMBER_FORMAT_NONE)
            EXPECT_EQ(message, CString("The page number format string needs a pound character (#) to indicate where "
                                       "the page number goes.\n\r\rRestoring default..."));
        if (c.result == CSetupSheetModel::NUMBER_FORMAT_MANY)
            EXPECT_EQ(message, CString("The page number format string may contain only single pound character "
                                       "(#).\n\r\rRestoring default..."));
    }
}

TEST(CSetupSheetModel, Font_SizeAndSpacingRangesAndTheSizeLists)
{
    // Points are held to 4 through 72 and the spacing to 10 through 40 twips for each point. The
    // size has to be corrected first: 2 points become 4, and only then does the lower limit of 4 *
    // 10 = 40 apply to the spacing of 10. With the uncorrected size the limit would have been 20.
    const struct {
        int points, spacing;
        int wantPoints, wantSpacing;
    } cases[] = {
        {100, 2000, 72, 2000}, {12, 50, 12, 120}, {12, 600, 12, 480}, {2, 10, 4, 40}, {10, 240, 10, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt, " + std::to_string(c.spacing) + " twips");
        CSetupSheetModel model;
        model.m_values.m_pointSize = c.points;
        model.m_values.m_lineSpacing = c.spacing;
        model.ClampSizeAndSpacing();
        EXPECT_EQ(model.m_values.m_pointSize, c.wantPoints);
        EXPECT_EQ(model.m_values.m_lineSpacing, c.wantSpacing);
    }

    CFontEnumerator fonts;
    CTwoFaces device;
    fonts.Enumerate(device);
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    CSetupSheetModel model = Loaded(setup, &fonts);
    EXPECT_TRUE(model.IsKnownFace("Courier")) << "the enumerator always has Courier";
    EXPECT_FALSE(model.IsKnownFace("Nowhere Sans"));
    // A raster face offers just the sizes the device reports. The TrueType face gets a fixed list
    // of 15 sizes instead, and a face that isn't known still gets a list, from 6 to 23, so the
    // size box is not left empty.
    EXPECT_EQ(model.SizesOfFace("Terminal"), (std::vector<int>{8, 10, 12}));
    EXPECT_EQ(model.SizesOfFace("Liberation Serif").size(), 15u);
    EXPECT_EQ(model.SizesOfFace("Nowhere Sans").front(), 6);
    EXPECT_EQ(model.SizesOfFace("Nowhere Sans").back(), 23);
    model.SetPointSize(10);
    EXPECT_EQ(model.m_values.m_lineSpacing, 200) << "a new size comes with single spacing";
    // An inch has 1440 twips, so a spacing of 240 gives 1440 / 240 = 6 lines.
    EXPECT_EQ(model.SpacingLabel(240), CString("twips   (6.00 lines per inch)"));
    model.m_values.m_face = "Terminal";
    // Face, size and spacing are all reset together: the size of 10 and the spacing of 200 set
    // above are gone as well.
    model.RestoreDefaultFont();
    EXPECT_EQ(model.m_values.m_face, CString("Courier"));
    EXPECT_EQ(model.m_values.m_pointSize, 12);
    EXPECT_EQ(model.m_values.m_lineSpacing, 240);
}

TEST(CSetupSheetModel, MarginArrows_StepATenthAndKeepMoreThanHalfAnInchBetweenAPair)
{
    CSetupSheetModel model; // Letter paper: 11 inches high
    // The distance is tested after the step, not before it. Edit 5 at 2.4 moves to 2.5 and leaves
    // 0.6 to its partner at 3.1; from 2.5 it would leave exactly 0.5, which is refused. Top and
    // bottom are measured from opposite edges, so their distance is the paper's height less both:
    // 11 - 5.5 - 5.0 = 0.5 is refused too.
    const struct {
        int id, direction;
        double current, partner;
        bool stepped;
        double result;
    } cases[] = {
        {11, 1, 1.5, 7.5, true, 1.6},   // a left margin up
        {12, -1, 7.5, 1.5, true, 7.4},  // a right margin down
        {11, -1, 0.1, 7.5, false, 0},   // never below 0.1
        {11, -1, 0.2, 7.5, true, 0.1},
        {5, 1, 2.4, 3.1, true, 2.5},    // 0.6 apart after the step
        {5, 1, 2.5, 3.1, false, 0},     // 0.5 apart would be too close
        {6, -1, 3.1, 2.6, false, 0},
        {6, -1, 3.3, 2.6, true, 3.2},
        {24, 1, 4.9, 2.5, true, 5.0},   // the dual columns pair the same way
        {21, -1, 0.3, 1.0, false, 0},   // top and bottom keep the format's quarter inch
        {21, 1, 1.0, 1.0, true, 1.1},
        {22, 1, 5.4, 5.0, false, 0},    // and more than half an inch of text between them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("edit " + std::to_string(c.id) + " from " + std::to_string(c.current));
        // A refused step has no result to compare, so the 0 in those rows of the table is never
        // looked at.
        double result = -1;
        EXPECT_EQ(model.StepMargin(c.id, c.direction, c.current, c.partner, result), c.stepped);
        if (c.stepped)
            EXPECT_DOUBLE_EQ(result, c.result);
    }
    // The addresses are compared, not the values: MarginOf has to answer the field itself, so that
    // writing through it changes the model.
    EXPECT_EQ(&model.MarginOf(1), &model.m_values.m_leftMargins[FMT_CUE]);
    EXPECT_EQ(&model.MarginOf(6), &model.m_values.m_rightMargins[FMT_DIALOGUE]);
    EXPECT_EQ(&model.MarginOf(22), &model.m_values.m_bottomMargin);
    EXPECT_EQ(&model.MarginOf(34), &model.m_values.m_rightMargins[FMT_DUAL_RIGHT]);
}

TEST(CSetupSheetModel, DialogueStyle_CrossingPlayStyleMovesBlankLinesAndOffersTheMargins)
{
    CPrintSetup setup;
    setup.SetFactoryDefaults();
    setup.m_types[FMT_DIALOGUE].blankWithin = 1;
    setup.m_types[FMT_DIALOGUE].blankBefore = 1;
    CSetupSheetModel model = Loaded(setup);
    // A reference, so the checks below see each change the model makes.
    PRINT_FORMAT& v = model.m_values;

    // The answer is true only when play style (2) is entered or left, which is when the margins
    // are worth changing. Style 3 embeds the parentheticals in the Dialogue, so they have no
    // spacing of their own to set.
    EXPECT_FALSE(model.SetDialogueStyle(3)) << "standard to embedded does not cross play style";
    EXPECT_EQ(v.m_types[FMT_DIALOGUE].blankBefore, 1);
    EXPECT_FALSE(model.IsParenSpacingEnabled());
    EXPECT_TRUE(model.IsCueSpacingEnabled());

    // Entering play style takes away the blank line between cue and Dialogue. The margins stay as
    // they are until ApplyPlayStyleMargins is called, so the change can be offered first.
    EXPECT_TRUE(model.SetDialogueStyle(2));
    EXPECT_EQ(v.m_types[FMT_DIALOGUE].blankBefore, 0);
    EXPECT_FALSE(model.IsCueSpacingEnabled());
    model.ApplyPlayStyleMargins(true);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_CUE], 1.5f);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_DIALOGUE], 1.7f);
    EXPECT_FLOAT_EQ(v.m_rightMargins[FMT_DIALOGUE], 7.7f);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_CUE_LEFT], v.m_leftMargins[FMT_DUAL_LEFT]);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_CUE_RIGHT], v.m_leftMargins[FMT_DUAL_RIGHT]);
    EXPECT_NE(v.m_types[FMT_CUE].flags & TF_BOLD, 0);

    // Coming back, blankBefore is 0, so the 1 expected here can only be taken from blankWithin.
    // The margins again wait for their own call, which also takes the bold off the cue.
    EXPECT_TRUE(model.SetDialogueStyle(1));
    EXPECT_EQ(v.m_types[FMT_DIALOGUE].blankBefore, 1) << "leaving play style: the blank lines within";
    model.ApplyPlayStyleMargins(false);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_CUE], 3.7f);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_DIALOGUE], 2.5f);
    // Standard dialogue stays inside the action's column and on the paper.
    EXPECT_FLOAT_EQ(v.m_rightMargins[FMT_DIALOGUE], 5.5f);
    EXPECT_LE(v.m_rightMargins[FMT_DIALOGUE], model.m_printableRight);
    EXPECT_FLOAT_EQ(v.m_leftMargins[FMT_CUE_LEFT], v.m_leftMargins[FMT_DUAL_LEFT] + 0.9f);
    EXPECT_EQ(v.m_types[FMT_CUE].flags & TF_BOLD, 0);

    // An action column that already runs to the paper's edge keeps the dialogue on it.
    v.m_rightMargins[FMT_ACTION] = 11.0f;
    // The Dialogue's right margin follows the action's, but 11 inches lies beyond Letter paper, so
    // the printable edge is used in its place.
    model.ApplyPlayStyleMargins(true);
    EXPECT_FLOAT_EQ(v.m_rightMargins[FMT_DIALOGUE], model.m_printableRight);
}

TEST(CSetupSheetModel, BreaksAndPages_ListPositionsArrowCapsAndTheFirstPage)
{
    // The position in the list is not the number of the format type, so it has to be translated
    // before m_types is used with it.
    EXPECT_EQ(CSetupSheetModel::BreakSlot(2), FMT_PAREN);
    EXPECT_EQ(CSetupSheetModel::BreakSlot(3), FMT_CUE);
    EXPECT_EQ(CSetupSheetModel::BreakSlot(8), FMT_TRANS_OUT);
    EXPECT_FALSE(CSetupSheetModel::CanBeginNewPage(3));
    EXPECT_TRUE(CSetupSheetModel::CanBeginNewPage(4));
    // Each edit has its own upper limit: 20 and 10 stay where they are, while the third one still
    // goes from 24 to 25. A step down from 0 stays at 0.
    EXPECT_EQ(CSetupSheetModel::StepBreakValue(CSetupSheetModel::BREAK_AVOID_EDIT, 20, 1), 20);
    EXPECT_EQ(CSetupSheetModel::StepBreakValue(CSetupSheetModel::BREAK_MIN_LINES_EDIT, 10, 1), 10);
    EXPECT_EQ(CSetupSheetModel::StepBreakValue(CSetupSheetModel::BREAK_AFTER_EDIT, 24, 1), 25);
    EXPECT_EQ(CSetupSheetModel::StepBreakValue(CSetupSheetModel::BREAK_AFTER_EDIT, 0, -1), 0);
    EXPECT_EQ(CSetupSheetModel::StepBlankLines(true, 8, 1), 8);
    EXPECT_EQ(CSetupSheetModel::StepBlankLines(false, 3, 1), 4);
    // The production page opens only while tracking is on.
    EXPECT_EQ(CSetupSheetModel::FirstPage(4, false), 0);
    EXPECT_EQ(CSetupSheetModel::FirstPage(4, true), 4);
    EXPECT_EQ(CSetupSheetModel::FirstPage(2, false), 2);
    // A remembered page number that doesn't exist opens the first page rather than none.
    EXPECT_EQ(CSetupSheetModel::FirstPage(9, true), 0);
    EXPECT_EQ(CSetupSheetModel::kSlugAlignOfPosition[0], 1);
    EXPECT_TRUE(CSetupSheetModel::IsSlugIndentEnabled(0));
    EXPECT_FALSE(CSetupSheetModel::IsSlugIndentEnabled(3));
}
