// File Print through the toolkit's print framework: the print engine's pages drawn through
// our device context onto the toolkit's printer context, rendered onto a Cairo PDF surface
// (what a GTK print job draws on) and onto a bitmap.
#include "app/ui/CScriptPrintout.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <string>

namespace {

class ScriptPrintTest : public ShellTest {
protected:
    // A scene of 40 action lines: two pages after the title page.
    void SetUp() override
    {
        ShellTest::SetUp();
        CTaviDoc& doc = shell->GetDocument();
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        auto add = [&](BYTE type, const char* text) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            doc.RelayoutParagraph(p);
            last = p;
        };
        add(PT_SCENE, "INT. LIGHTHOUSE - NIGHT");
        for (int i = 0; i < 40; i++)
            add(PT_ACTION, i == 0 ? "Waves break on the rocks below." : "The lamp turns, and turns again.");
        doc.UndoFlushCue();
        TITLE_PAGE title = doc.GetTitlePage();
        title.text[TITLE_PAGE::TITLE] = "THE KEEPER";
        doc.SetTitlePage(title);
    }
    // The printout on the toolkit's DC as a print job sets it up: ppi, the printable area
    // (area) and the paper around it, `margin` pixels each side.
    static void Attach(CScriptPrintout& printout, wxDC& dc, int ppi, wxSize area, int margin)
    {
        printout.SetDC(&dc);
        printout.SetPPIPrinter(ppi, ppi);
        printout.SetPPIScreen(ppi, ppi);
        printout.SetPageSizePixels(area.x, area.y);
        printout.SetPaperRectPixels(wxRect(-margin, -margin, area.x + 2 * margin, area.y + 2 * margin));
    }
};

} // namespace

// The toolkit's printer DC on GTK is a Cairo context on the print job's surface; here the
// same printout runs the toolkit's print loop onto a Cairo PDF surface in its place.
TEST_F(ScriptPrintTest, Printout_OntoACairoPdfSurfaceHoldsTheTitlePageAndEveryScriptPage)
{
    EXPECT_TRUE(MenuEnabled(ID_FILE_PRINT)); // File Print runs this printout
    const std::string pdf = testenv::FreshHome() + "/script.pdf";
    CTaviDoc& doc = shell->GetDocument();
    {
        CScriptPrintJob job(doc);
        CPrintInfo info;
        info.m_bDirect = TRUE;
        ASSERT_TRUE(doc.GetPrint().OnPreparePrinting(info));
        CScriptPrintout printout(doc, info, "test");
        // Letter paper in points, the printable area a quarter inch in, as GTK gives it.
        const int ppi = 72;
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, 18, 18);
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        {
            wxGCDC dc(gc);
            Attach(printout, dc, ppi, wxSize(576, 756), 18);
            // The toolkit's print loop.
            printout.OnPreparePrinting();
            int minPage, maxPage, from, to;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            EXPECT_EQ(maxPage, 3); // the title page and two pages
            printout.OnBeginPrinting();
            for (int page = from; page <= to && printout.HasPage(page); page++) {
                ASSERT_TRUE(printout.OnPrintPage(page));
                cairo_show_page(cr);
            }
            printout.OnEndPrinting();
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }

    int status = 0;
    const std::string info = testsupport::RunCommand("pdfinfo '" + pdf + "'", status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    const std::string text = testsupport::RunCommand("pdftotext -layout '" + pdf + "' -", status);
    ASSERT_EQ(status, 0);
    const size_t title = text.find("THE KEEPER");
    const size_t scene = text.find("INT. LIGHTHOUSE - NIGHT");
    const size_t first = text.find("Waves break on the rocks below.");
    ASSERT_NE(title, std::string::npos) << text;
    ASSERT_NE(scene, std::string::npos) << text;
    EXPECT_LT(title, scene);
    EXPECT_LT(scene, first);
    // Page 2 of the script carries its number; the first page none.
    const size_t secondPage = text.find('\f', text.find('\f') + 1);
    ASSERT_NE(secondPage, std::string::npos);
    EXPECT_NE(text.find("2.", secondPage), std::string::npos) << text.substr(secondPage);
    EXPECT_EQ(text.substr(text.find('\f'), secondPage - text.find('\f')).find("1."), std::string::npos);
    const std::string fonts = testsupport::RunCommand("pdffonts '" + pdf + "'", status);
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    // Printing is over: the job's pages are gone and the screen layout is back.
    EXPECT_EQ(doc.GetPrint().GetPages().GetCount(), 0);
    EXPECT_EQ(doc.GetScriptLineCount(), doc.CountAllLines());
}

TEST_F(ScriptPrintTest, Printout_OntoABitmapDrawsTheFirstLineBelowTheTopMargin)
{
    CTaviDoc& doc = shell->GetDocument();
    CScriptPrintJob job(doc);
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(doc.GetPrint().OnPreparePrinting(info));
    CScriptPrintout printout(doc, info, "test");
    // Letter paper at 100 pixels per inch; the printable area starts a quarter inch in.
    wxBitmap bitmap(800, 1050, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    Attach(printout, dc, 100, wxSize(800, 1050), 25);
    printout.OnBeginPrinting();
    int minPage, maxPage, from, to;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 3); // the title page and two pages
    ASSERT_TRUE(printout.OnPrintPage(2));
    printout.OnEndPrinting();
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    if (const char* shots = getenv("TAVI_SCREENSHOTS"))
        image.SaveFile(std::string(shots) + "/script_printout_page1.png", wxBITMAP_TYPE_PNG);
    // Dark pixels: none above the top margin (one inch from the paper's top), the
    // scene heading's line just below it, at the left margin (1.5 inches).
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += image.GetRed(x, y) < 128;
        return n;
    };
    const int top = 100 - 25, left = 150 - 25;
    EXPECT_EQ(darkIn(0, 0, 800, top - 5), 0);
    EXPECT_GT(darkIn(left - 2, top, left + 300, top + 20), 50);
    EXPECT_EQ(darkIn(0, top, left - 5, 1000), 0);
}
