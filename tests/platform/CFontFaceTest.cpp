/*
 * Checks how a requested face name, weight and size lead to a font file, and how text widths
 * follow from that file. PointFont makes a font for a context, which then realises it as a
 * CFontFace at some number of pixels per em. The expected values do not rest on the tested classes
 * alone: ReadAdvances and Ink open the realised file with FreeType and take its advances or
 * rendered pixels directly. The tests need the mapped families installed on the machine.
 */
#include "platform/base/Encoding.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace {

// A point font for the DC in MM_TWIPS on the virtual printer unless the test says otherwise.
CFont PointFont(CDC& dc, int tenths, const char* face, int weight = FW_NORMAL)
{
    // The tenths of a point are converted with the mapping mode and resolution the DC has at this
    // moment, so the mode must be set before the call. A failure is recorded without stopping the
    // test, since ASSERT cannot be used in a function that returns a value.
    LOGFONT lf;
    lf.lfHeight = tenths;
    lf.lfWeight = weight;
    lf.SetFaceName(face);
    CFont font;
    EXPECT_TRUE(font.CreatePointFontIndirect(lf, &dc)) << face << ": " << font.GetError().GetString();
    return font;
}

// The advances of a font file read straight from its tables, in font units.
struct FILE_ADVANCES {
    // Stays 0 when the file cannot be opened, which the caller's check for 2048 turns into a
    // failure.
    int unitsPerEm = 0;
    int advances[256] = {};
};

FILE_ADVANCES ReadAdvances(const std::string& path)
{
    FILE_ADVANCES result;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    EXPECT_EQ(FT_New_Face(lib, path.c_str(), 0, &face), 0) << path;
    if (!face)
        return result;
    result.unitsPerEm = face->units_per_EM;
    for (int c = 0; c < 256; ++c) {
        // The table is indexed by code page 1252 bytes, while the font is asked for Unicode code
        // points: byte 0x80 is U+20AC. A character the font lacks gives glyph 0, and that glyph's
        // advance is stored.
        const FT_UInt glyph = FT_Get_Char_Index(face, Cp1252ToCodePoint(BYTE(c)));
        EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        result.advances[c] = int(face->glyph->metrics.horiAdvance);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return result;
}

} // namespace

TEST(CFontFace, CourierAtTwelvePoints_Measures144TwipsPerCharacter)
{
    for (const char* face : {"Courier New", "Courier", "Liberation Mono"}) {
        SCOPED_TRACE(face);
        CMeasureDC dc;
        dc.SetMapMode(MM_TWIPS);
        CFont font = PointFont(dc, 120, face);
        dc.SelectObject(&font);
        int ppem = 0;
        const CFontFace* realized = dc.GetRealizedFace(&ppem);
        ASSERT_NE(realized, nullptr);
        EXPECT_EQ(realized->GetFamilyName(), "Liberation Mono");
        EXPECT_EQ(ppem, 240);
        const FONT_FACE_METRICS& m = realized->GetMetrics();
        // An advance of 1229 units in 2048 gives 144.02 at 240 pixels per em; the widths below
        // must have lost that excess by rounding.
        const double exact = double(realized->GetAdvances()['M']) * 240 / m.unitsPerEm;
        EXPECT_NEAR(exact, 144.0, 0.05);

        int widths[256];
        ASSERT_TRUE(dc.GetCharWidth32(0, 255, widths));
        for (int c = 32; c < 256; ++c)
            EXPECT_EQ(widths[c], 144) << "character " << c;
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmAveCharWidth, 144);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 240);
        EXPECT_GE(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_MODERN);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0); // fixed pitch clears the bit
        EXPECT_EQ(dc.GetTextExtent("HELLO").cx, 5 * 144);
        // The DC answers the name that was asked for, not the family of the file that stands in
        // for it.
        EXPECT_EQ(dc.GetTextFace(), face);
    }
}

TEST(CFontFace, ArialWidths_MatchTheFontsOwnTables)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font = PointFont(dc, 100, "Arial");
    dc.SelectObject(&font);
    int ppem = 0;
    const CFontFace* face = dc.GetRealizedFace(&ppem);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetFamilyName(), "Liberation Sans");
    ASSERT_EQ(ppem, 200);

    const FILE_ADVANCES file = ReadAdvances(face->GetFilePath());
    ASSERT_EQ(file.unitsPerEm, 2048);
    // Advances that the Arial metrics are known for.
    EXPECT_EQ(file.advances['W'], 1933);
    EXPECT_EQ(file.advances['i'], 455);
    EXPECT_EQ(file.advances[' '], 569);

    int widths[256];
    ASSERT_TRUE(dc.GetCharWidth(0, 255, widths));
    for (int c = 32; c < 256; ++c) {
        // Rounds to the nearest unit: W is 1933 * 200 / 2048 = 188.8 and gives 189, i is 455 * 200
        // / 2048 = 44.4 and gives 44.
        const int expected = int(std::floor(file.advances[c] * 200.0 / 2048 + 0.5));
        EXPECT_EQ(widths[c], expected) << "character " << c;
    }
    // Both ends of a range are included, so W to Y fills three entries. An end of 256 is past the
    // last byte value and is refused.
    int range[3];
    ASSERT_TRUE(dc.GetCharWidth('W', 'Y', range));
    EXPECT_EQ(range[0], widths['W']);
    EXPECT_EQ(range[2], widths['Y']);
    EXPECT_FALSE(dc.GetCharWidth(10, 256, range));
}

TEST(CFontFace, ScreenWidths_AreWholePixelsInLogicalUnits)
{
    // 12 points on a 96 dpi screen are 16 pixels; 1229/2048 of them round to 10 pixels,
    // which are 150 twips.
    CMeasureDC dc(ScreenCaps(1280, 1024, 96));
    dc.SetMapMode(MM_TWIPS);
    CFont font = PointFont(dc, 120, "Courier New");
    dc.SelectObject(&font);
    int w = 0;
    ASSERT_TRUE(dc.GetCharWidth('A', 'A', &w));
    EXPECT_EQ(w, 150);
    // The font's height is logical: in MM_TEXT the same -240 asks for 240 pixels.
    dc.SetMapMode(MM_TEXT);
    ASSERT_TRUE(dc.GetCharWidth('A', 'A', &w));
    EXPECT_EQ(w, 144);
    // Made in MM_TEXT at 96 dpi, the same 12 points become 12 * 96 / 72 = 16 pixels, and widths
    // come back in pixels.
    CFont pixels = PointFont(dc, 120, "Courier New");
    dc.SelectObject(&pixels);
    EXPECT_EQ(pixels.GetLogFont().lfHeight, -16);
    ASSERT_TRUE(dc.GetCharWidth('A', 'A', &w));
    EXPECT_EQ(w, 10);
}

TEST(CFontFace, HeightForms_CharacterAndCellHeight)
{
    CMeasureDC dc;
    LOGFONT lf;
    lf.SetFaceName("Courier New");
    // A negative height is that of the characters, the em itself; a positive one is the whole cell
    // with its internal leading. The second request must take the leading off again to arrive at
    // the same 240 pixels per em.
    lf.lfHeight = -240;
    CFont character;
    ASSERT_TRUE(character.CreateFontIndirect(lf));
    dc.SelectObject(&character);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));

    lf.lfHeight = tm.tmHeight; // the same font asked for by its cell
    CFont cell;
    ASSERT_TRUE(cell.CreateFontIndirect(lf));
    dc.SelectObject(&cell);
    int ppem = 0;
    dc.GetRealizedFace(&ppem);
    EXPECT_EQ(ppem, 240);
}

TEST(CFontFace, StylesAndPrivateFace_ResolveToTheirOwnFiles)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont bold = PointFont(dc, 120, "Arial", FW_BOLD);
    CFont dark = PointFont(dc, 120, "Dark Courier");
    CFont times = PointFont(dc, 120, "Times New Roman");
    // The faces are dereferenced next, so a font that was not created must end the test here.
    ASSERT_TRUE(bold.IsCreated() && dark.IsCreated() && times.IsCreated());
    EXPECT_EQ(bold.GetFace()->GetStyleName(), "Bold");
    EXPECT_EQ(dark.GetFace()->GetFamilyName(), "Courier Prime");
    EXPECT_EQ(times.GetFace()->GetFamilyName(), "Liberation Serif");
    dc.SelectObject(&times);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_ROMAN);
    OUTLINETEXTMETRIC otm;
    ASSERT_EQ(dc.GetOutlineTextMetrics(sizeof(otm), &otm), sizeof(otm));
    EXPECT_EQ(otm.otmEMSquare, 2048u);
    EXPECT_EQ(otm.otmTextMetrics.tmHeight, tm.tmHeight);
    EXPECT_GT(otm.otmAscent, 0);
    // This descent is a signed distance below the baseline, while tmDescent is added to the ascent
    // to give the cell height.
    EXPECT_LT(otm.otmDescent, 0);
    EXPECT_EQ(otm.otmpFaceName, "Times New Roman");
}

TEST(CFontFace, MissingFace_FailsWithAReasonAndIsNotSelected)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont arial = PointFont(dc, 100, "Arial");
    dc.SelectObject(&arial);

    for (const char* face : {"No Such Face Anywhere", "Symbol"}) {
        SCOPED_TRACE(face);
        LOGFONT lf;
        lf.lfHeight = 130;
        lf.lfCharSet = SYMBOL_CHARSET;
        lf.SetFaceName(face);
        CFont missing;
        if (missing.CreatePointFontIndirect(lf, &dc)) {
            // A machine with a real "Symbol" face may select it; it must then be that face.
            EXPECT_STRCASEEQ(missing.GetFace()->GetFamilyName(), face);
            continue;
        }
        EXPECT_FALSE(missing.IsCreated());
        EXPECT_EQ(missing.GetError(), CString("Font not installed: ") + face);
        // A font that failed to be created is refused with null, and the earlier selection stays
        // in force, both by name and by object.
        EXPECT_EQ(dc.SelectObject(&missing), nullptr);
        EXPECT_EQ(dc.GetTextFace(), "Arial");
        EXPECT_EQ(dc.GetCurrentFont(), &arial);
    }
}

namespace {

// The ink of "HIMO" rendered from a font file at 64 pixels per em: bold is heavier.
long Ink(const std::string& path)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    long ink = 0;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, path.c_str(), 0, &face) != 0)
        return 0;
    FT_Set_Pixel_Sizes(face, 0, 64);
    for (char c : std::string("HIMO")) {
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
            continue;
        const FT_Bitmap& b = face->glyph->bitmap;
        // Sums the coverage of the pixels, 0 to 255 each. Rows start pitch bytes apart, which can
        // be more than the width.
        for (unsigned y = 0; y < b.rows; y++)
            for (unsigned x = 0; x < b.width; x++)
                ink += b.buffer[y * unsigned(b.pitch) + x];
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ink;
}

} // namespace

// Guards against "Dark Courier" printing bold: every file of Debian's Courier Prime carries
// the same names and fontconfig answers the Bold file for every request.
TEST(CFontFace, EveryMappedFamily_HasFourDifferentFacesForTheFourStyles)
{
    for (const char* family : {"Courier New", "Arial", "Times New Roman", "Dark Courier"}) {
        SCOPED_TRACE(family);
        std::shared_ptr<const CFontFace> faces[2][2];
        for (int bold = 0; bold < 2; bold++)
            for (int italic = 0; italic < 2; italic++) {
                LOGFONT lf;
                lf.SetFaceName(family);
                lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
                lf.lfItalic = BYTE(italic);
                CString error;
                faces[bold][italic] = CFontFace::Find(lf, &error);
                ASSERT_NE(faces[bold][italic], nullptr) << error.GetString();
                const CFontFace& face = *faces[bold][italic];
                // Counting 600 and above as bold parts the regular weight of 400 from the bold one
                // of 700.
                EXPECT_EQ(face.GetMetrics().weightClass >= 600, bold == 1) << face.GetFilePath();
                EXPECT_EQ(face.GetMetrics().italic, italic == 1) << face.GetFilePath();
                // The font's own data agrees: its italic angle, and below its ink.
                EXPECT_EQ(face.GetMetrics().italicAngleTenths != 0, italic == 1) << face.GetFilePath();
                EXPECT_EQ(face.GetStyleName().Find("Bold") >= 0, bold == 1) << face.GetStyleName().GetString();
            }
        // Runs through the six pairs of the four styles: i / 2 is the bold index and i % 2 the
        // italic one, so 3 is bold italic. One file answering for two styles fails here.
        for (int i = 0; i < 4; i++)
            for (int j = i + 1; j < 4; j++)
                EXPECT_NE(faces[i / 2][i % 2]->GetFilePath(), faces[j / 2][j % 2]->GetFilePath());
        for (int italic = 0; italic < 2; italic++) {
            const long regular = Ink(faces[0][italic]->GetFilePath());
            const long bold = Ink(faces[1][italic]->GetFilePath());
            EXPECT_GT(regular, 0);
            // Bold must carry over a fifth more ink than the regular face of the same slant: 1000
            // asks for more than 1200. This judges the drawn shapes, so it does not depend on
            // names or weights stated in the files.
            EXPECT_GT(bold, regular * 6 / 5) << faces[1][italic]->GetFilePath();
        }
        EXPECT_EQ(faces[0][0]->GetAdvances()['M'], faces[1][1]->GetAdvances()['M']); // same metrics
    }
}
