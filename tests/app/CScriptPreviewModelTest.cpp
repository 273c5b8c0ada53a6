// The script preview without its window: its pages drawn as the PDF draws them, page
// labels and go-to by page text in a revision set, and the metafile export of a preview.
#include "app/CScriptPreviewModel.h"

#include "app/FileDialogs.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CCairoDC.h"
#include "reports/export/PreviewExport.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void BuildScript(CTaviDoc& doc, int actionLines)
{
    doc.DeleteContents();
    CParagraph* last = doc.GetSentinel();
    auto add = [&](BYTE type, const char* text) {
        auto* p = new CParagraph(text, type);
        doc.LinkParagraphAfter(p, last);
        doc.RelayoutParagraph(p);
        last = p;
    };
    add(PT_SCENE, "INT. LIGHTHOUSE - NIGHT");
    for (int i = 0; i < actionLines; i++)
        add(PT_ACTION, i % 3 ? "The lamp turns, and turns again." : "Waves break on the rocks below.");
    add(PT_CUE, "KEEPER");
    add(PT_DIALOGUE, "Another night, another ship.");
    doc.UndoFlushCue();
}

// Dark pixels of an image (RGB24 rows), as a mask.
std::vector<bool> DarkMask(const unsigned char* data, int width, int height, int stride, int channels, bool bgrx)
{
    std::vector<bool> mask(size_t(width) * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const unsigned char* p = data + y * stride + x * channels;
            const int grey = bgrx ? (p[0] + p[1] + p[2]) / 3 : (p[0] + p[1] + p[2]) / 3;
            mask[size_t(y) * width + x] = grey < 128;
        }
    return mask;
}

// Dark pixels of a that have no dark pixel of b within one pixel.
int Unmatched(const std::vector<bool>& a, const std::vector<bool>& b, int width, int height)
{
    int n = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            if (!a[size_t(y) * width + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; dy++)
                for (int dx = -1; dx <= 1 && !near; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    near = xx >= 0 && yy >= 0 && xx < width && yy < height && b[size_t(yy) * width + xx];
                }
            n += !near;
        }
    return n;
}

// A binary PPM (P6) as written by pdftoppm.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (magic != "P6" || width <= 0 || height <= 0)
        return false;
    rgb.resize(size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    return bool(in);
}

// A source that prints its page number.
struct NUMBERED_PAGES : IPreviewSource {
    CFont font;
    NUMBERED_PAGES() { font.CreatePointFont(240, "Arial"); }
    void DrawPage(CDC* dc, CPrintInfo& info) override
    {
        dc->SetMapMode(MM_TWIPS);
        dc->SelectObject(&font);
        dc->TextOut(1440, -1440, CString::Formatted("PAGE %u", info.m_nCurPage));
        dc->MoveTo(1440, -2160);
        dc->LineTo(7200, -2160);
    }
};

} // namespace

TEST(CScriptPreviewModelTest, PreviewPage_IsThePdfPageDrawnAtTheSameScale)
{
    testenv::ResetWorld();
    CTaviDoc doc;
    BuildScript(doc, 30);
    CPreviewPages pages;
    CScriptPreviewModel model(doc, pages);
    ASSERT_TRUE(model.Begin(PRINT_SPEC));
    EXPECT_EQ(pages.GetMinPage(), 0u);
    EXPECT_EQ(pages.GetMaxPage(), 2u);

    // The preview's page 1 at 100 pixels per inch on Letter paper.
    const int width = 850, height = 1100;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    pages.DrawPageAt(cr, 100.0 / 1440, 1, model);
    cairo_surface_flush(surface);
    if (const char* dump = std::getenv("TAVI_DUMP_PREVIEW"))
        cairo_surface_write_to_png(surface, dump);
    const auto preview = DarkMask(cairo_image_surface_get_data(surface), width, height,
                                  cairo_image_surface_get_stride(surface), 4, true);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    const std::string folder = testenv::FreshHome();
    const std::string pdf = folder + "/script.pdf";
    ASSERT_TRUE(model.Export(pdf.c_str(), FK_PDF));
    int status = 0;
    testsupport::RunCommand("pdftoppm -r 100 -f 2 -l 2 '" + pdf + "' '" + folder + "/page'", status);
    if (std::getenv("TAVI_DUMP_PREVIEW"))
        testsupport::RunCommand("cp '" + folder + "/page-2.ppm' /tmp/pdfpage.ppm", status);
    ASSERT_EQ(status, 0);
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPpm(folder + "/page-2.ppm", w, h, rgb));
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    const auto paper = DarkMask(rgb.data(), w, h, w * 3, 3, false);
    int dark = 0;
    for (bool d : preview)
        dark += d;
    ASSERT_GT(dark, 2000); // the page holds text
    // Both rasterisers smooth edges their own way; a shifted or rescaled drawing would
    // leave most dark pixels without a partner.
    EXPECT_LT(Unmatched(preview, paper, w, h), dark / 50);
    EXPECT_LT(Unmatched(paper, preview, w, h), dark / 50);
    model.End();
    EXPECT_EQ(doc.GetPrint().GetPages().GetCount(), 0); // the job's pages went with the preview
}

TEST(CScriptPreviewModelTest, RevisionSet_LabelsArePageNumbersAndGoToFindsAPageLike12A)
{
    testenv::ResetWorld();
    testsupport::RevisionSession s;
    std::vector<std::pair<BYTE, const char*>> script;
    script.push_back({PT_SCENE, "INT. HOUSE - DAY"});
    for (int i = 0; i < 150; i++)
        script.push_back({PT_ACTION, "The clock ticks in the hall, louder than it should."});
    s.Build(script);
    s.StartAndLock();
    // Half a page more on page 1 makes a page 1A.
    CParagraph* first = s.doc.GetFirstParagraph()->GetNext();
    for (int i = 0; i < 25; i++) {
        auto* p = new CParagraph("A new line of action, added after the lock.", PT_ACTION);
        s.doc.LinkParagraphAfter(p, first);
        s.doc.RelayoutParagraph(p);
    }
    s.doc.IdleRepaginate(true);

    CPreviewPages pages;
    CScriptPreviewModel model(s.doc, pages);
    ASSERT_TRUE(model.Begin(PRINT_REVISION_SET));
    ASSERT_GE(pages.GetMaxPage(), 2u);
    CString label;
    EXPECT_FALSE(model.GetPageLabel(0, label));
    EXPECT_EQ(label, CString("Title Page"));
    std::vector<std::string> labels;
    for (UINT p = 1; p <= pages.GetMaxPage(); p++) {
        EXPECT_TRUE(model.GetPageLabel(p, label));
        labels.push_back(label.Str());
    }
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1A"), labels.end()) << ::testing::PrintToString(labels);
    UINT found = 0;
    EXPECT_TRUE(model.FindPage(" 1a ", found));
    EXPECT_EQ(labels[found - 1], "1A");
    EXPECT_FALSE(model.FindPage("40", found)); // not a page of this revision set
    // A revision set prints on the slug's paper.
    EXPECT_NE(model.GetPageColor(1), RGB(255, 255, 255));
}

TEST(CScriptPreviewModelTest, EmfExport_OneFilePerPageNumberedLikeThePagesAndReadByARealReader)
{
    testenv::ResetWorld();
    const std::string folder = testenv::FreshHome();
    CPreviewPages pages;
    pages.SetPageRange(1, 12);
    NUMBERED_PAGES source;
    {
        testsupport::MessageRecorder boxes(IDOK);
        ASSERT_TRUE(ExportPreviewEmf(pages, source, (folder + "/a.emf").c_str()));
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "EMF format does not support multiple pages. One EMF file will be created for each "
                                  "of the 12 pages.");
    }
    for (int n = 1; n <= 12; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "/a%02d.emf", n);
        std::ifstream in(folder + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        char head[44] = {};
        in.read(head, sizeof head);
        EXPECT_EQ(head[0], 1);                        // EMR_HEADER
        EXPECT_EQ(std::string(head + 40, 4), " EMF"); // the signature
    }
    // Inkscape reads the metafile: page 3's text and rule come back.
    int status = 0;
    const std::string svg = folder + "/a03.svg";
    testsupport::RunCommand("inkscape --export-type=svg --export-filename='" + svg + "' '" + folder +
                                "/a03.emf' 2>/dev/null",
                            status);
    ASSERT_EQ(status, 0);
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("PAGE 3"), std::string::npos);

    // One page: the chosen name, overwritten without a question; Cancel on several
    // pages writes nothing and is no failure.
    pages.SetPageRange(4, 4);
    testsupport::MessageRecorder boxes(IDCANCEL);
    ASSERT_TRUE(ExportPreviewEmf(pages, source, (folder + "/a03.emf").c_str()));
    EXPECT_TRUE(boxes.texts.empty());
    pages.SetPageRange(1, 2);
    ASSERT_TRUE(ExportPreviewEmf(pages, source, (folder + "/b.emf").c_str()));
    EXPECT_FALSE(std::ifstream(folder + "/b1.emf"));
}
