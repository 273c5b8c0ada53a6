/*
 * Checks the PDF writer mostly by searching the bytes of small finished files for the expected
 * objects and operators, and for fonts also by reading the file back with an outside library. Most
 * cases share one helper that runs a document from opening to closing and leaves the page content
 * to the caller. The expected object numbers follow from the order in which the writer creates
 * objects, so a new object moves them. The last case covers the merging of ruled lines, which
 * needs no file.
 */
#include "reports/export/CPDFWriter.h"

#include "reports/export/CLineSegment.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a document through the writer and answers the file's bytes (and its path).
template <typename Draw>
std::string WritePdf(Draw&& draw, std::string* pathOut = nullptr)
{
    // The file is read only after Finish and Close, when it is complete. The callback has to begin
    // and end its own pages, since only the document around them is handled here.
    const std::string path = testenv::FreshHome() + "/w.pdf";
    if (pathOut)
        *pathOut = path;
    CPDFWriter writer;
    EXPECT_TRUE(writer.Open(path.c_str()));
    writer.SetPageSize(612, 792);
    writer.BeginDocument();
    draw(writer);
    writer.Finish();
    writer.Close();
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

LOGFONT Font(const char* face, int weight = FW_NORMAL, bool italic = false)
{
    LOGFONT f;
    f.SetFaceName(face);
    f.lfWeight = weight;
    f.lfItalic = italic ? 1 : 0;
    return f;
}

} // namespace

TEST(CPDFWriter, RealNumbersHaveNoTrailingZeros)
{
    // Numbers are rounded to four decimals, so 0.12345 becomes 0.1235. A tiny negative value
    // rounds to zero but keeps its sign. The blank at the end separates the number from what
    // follows it.
    const std::pair<double, const char*> cases[] = {{1.5, "1.5 "}, {72, "72 "}, {0, "0 "}, {-0.00001, "-0 "},
                                                    {0.12345, "0.1235 "}, {-86.4, "-86.4 "}, {612, "612 "}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CPDFWriter::FormatReal(value), text) << value;
}

TEST(CPDFWriter, EmptyPageHasTheObjectsInOrder)
{
    const std::string pdf = WritePdf([](CPDFWriter& w) {
        w.BeginLabeledPage(nullptr);
        w.PageBreak();
    });
    // 1 information, 2 content, 3 page tree, 4 page, 5 catalog.
    EXPECT_NE(pdf.find("2 0 obj\r\n<< /Length 2 >> \r\nstream"), std::string::npos);
    EXPECT_NE(pdf.find("3 0 obj\r\n<< \r\n/Type /Pages "), std::string::npos);
    EXPECT_NE(pdf.find("5 0 obj\r\n<< \r\n/Type /Catalog "), std::string::npos);
    // The size counts the five objects and the free entry 0 at the head of the cross-reference
    // table.
    EXPECT_NE(pdf.find("/Size 6 "), std::string::npos);
    // A page begun with a null label and without text leaves no label table and no font in the
    // file.
    EXPECT_EQ(pdf.find("/PageLabels"), std::string::npos);
    EXPECT_EQ(pdf.find("/Font"), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 7), "%%EOF\r\n");
    // Every cross-reference entry points at its object.
    const size_t xref = pdf.find("xref\r\n0 6\r\n");
    ASSERT_NE(xref, std::string::npos);
    for (int n = 1; n <= 5; n++) {
        // The heading "xref", "0 6" and their line ends take 11 bytes, and each entry takes 20.
        // Skipping n entries passes the free entry 0, so for n = 1 the offset digits start at xref
        // + 31. The first ten characters are the byte offset.
        const size_t offset = std::stoul(pdf.substr(xref + 11 + 20 * size_t(n), 10));
        const std::string header = std::to_string(n) + " 0 obj";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << n;
    }
}

TEST(CPDFWriter, TextPositioningAndEscapes)
{
    const std::string pdf = WritePdf([](CPDFWriter& w) {
        w.BeginLabeledPage("1");
        w.SelectFont(Font("Courier New"), 12);
        w.DrawText(100, 700, "a(b\\", -1, 0, 0);
        w.DrawText(100, 688, "second", -1, 0, 0); // one size down: TD, then '
        w.DrawText(100, 676, "third", -1, 0, 0);
        w.DrawText(100, 676, "again", -1, 0, 0); // the same point: stays on its line
        w.DrawText(150, 676, "right", -1, 0, 0);
        w.PageBreak();
    });
    // Positions are written relative to the previous line. The first move down uses TD, which also
    // sets the line spacing to 12; the third text lies another 12 lower, so the ' operator moves
    // and shows it alone. The last step is 150 - 100 = 50 to the right. Parentheses and
    // backslashes get a backslash, since they have a meaning inside a PDF string.
    EXPECT_NE(pdf.find("100 700 Td (a\\(b\\\\) Tj\r\n0 -12 TD (second) Tj\r\n(third) '\r\n0 0 Td (again) Tj\r\n"
                       "50 0 Td (right) Tj"),
              std::string::npos)
        << pdf.substr(0, 600);
    EXPECT_NE(pdf.find("/PageLabels << /Nums [0 << /P (1) >> \r\n] >> "), std::string::npos);
}

TEST(CPDFWriter, PieOfTwoHundredDegreesIsThreeArcs)
{
    const std::string pdf = WritePdf([](CPDFWriter& w) {
        w.BeginLabeledPage(nullptr);
        // The angle is given in radians. Two curves would have to cover 100 degrees each, more
        // than a quarter circle, so 200 degrees takes three.
        w.DrawPie(300, 300, 100, 0, 200 * 3.14159265358979 / 180, RGB(255, 0, 0), 0, 1);
        w.PageBreak();
    });
    size_t curves = 0;
    // Counts the curve operators; moving on by one character after a hit keeps the same one from
    // being found again.
    for (size_t at = 0; (at = pdf.find(" c\r\n", at)) != std::string::npos; at++)
        curves++;
    EXPECT_EQ(curves, 3u);
    EXPECT_NE(pdf.find("1 0 0 rg"), std::string::npos);
}

TEST(CPDFWriter, OutlineLevelsAndCounts)
{
    // Levels 3, 3, 4 become 0, 0, 1: two top entries, the third the second's child.
    const std::string pdf = WritePdf([](CPDFWriter& w) {
        w.BeginLabeledPage(nullptr);
        w.AddOutlineEntry("A", 3, 1);
        w.AddOutlineEntry("B", 3, 2);
        w.AddOutlineEntry("C", 4, 3);
        w.PageBreak();
    });
    // Root 5 (after info 1, content 2, pages 3, page 4), entries 6, 7, 8.
    EXPECT_NE(pdf.find("5 0 obj\r\n<< /Type /Outlines \r\n/First 6 0 R \r\n/Last 7 0 R \r\n/Count 3 "), std::string::npos);
    // B follows A under the root and is the parent of C, so it has a previous entry and a first
    // and last child that are the same object.
    EXPECT_NE(pdf.find("/Title (B) \r\n/Parent 5 0 R \r\n/Prev 6 0 R \r\n/First 8 0 R \r\n/Last 8 0 R \r\n/Count 1 "),
              std::string::npos);
    // C is an only child: it has neither a previous nor a next entry, and its parent is B and not
    // the root.
    EXPECT_NE(pdf.find("/Title (C) \r\n/Parent 7 0 R \r\n/Count 0 "), std::string::npos);
    EXPECT_NE(pdf.find("/PageMode /UseOutlines"), std::string::npos);
}

TEST(CPDFWriter, FontsAreEmbeddedSubsetsWithTheirDescriptors)
{
    const std::string pdf = WritePdf([](CPDFWriter& w) {
        w.BeginLabeledPage(nullptr);
        w.SelectFont(Font("Arial", FW_BOLD), 10);
        w.DrawText(72, 700, "Hi", -1, 0, 0);
        w.PageBreak();
    });
    EXPECT_NE(pdf.find("/Subtype /TrueType "), std::string::npos);
    // Arial resolves to Liberation Sans here, and the plus sign follows the tag that marks an
    // embedded subset.
    EXPECT_NE(pdf.find("+LiberationSans,Bold"), std::string::npos);
    // The range covers just the characters drawn: H is 72 and i is 105.
    EXPECT_NE(pdf.find("/FirstChar 72 \r\n/LastChar 105 "), std::string::npos);
    EXPECT_NE(pdf.find("/CapHeight "), std::string::npos);
    EXPECT_NE(pdf.find("/FontFile2 "), std::string::npos);
}

// A face that is not installed falls back to the standard font of its kind and style;
// every font a page names is an object of the file, and each embedded one's descriptor
// has its cap height (read back with pypdf).
TEST(CPDFWriter, MissingFacesBecomeStandardFontsAndEveryFontObjectExists)
{
    // The missing names lead to three families: Times, Courier, and Helvetica for the name that
    // fits neither. The last row is a face that is found and embedded, so the script also meets a
    // font with a descriptor.
    const struct {
        const char* face;
        int weight;
        bool italic;
        const char* base;
    } cases[] = {
        {"Times Gone", FW_NORMAL, false, "Times-Roman"},     {"Times Gone", FW_BOLD, false, "Times-Bold"},
        {"Times Gone", FW_NORMAL, true, "Times-Italic"},     {"Times Gone", FW_BOLD, true, "Times-BoldItalic"},
        {"Courier Gone", FW_NORMAL, true, "Courier-Oblique"}, {"Gone Sans", FW_BOLD, true, "Helvetica-BoldOblique"},
        {"Courier New", FW_NORMAL, false, "+LiberationMono"},
    };
    std::string path;
    // The returned bytes are not needed; the path is, because the script opens the file itself.
    WritePdf(
        [&](CPDFWriter& w) {
            w.BeginLabeledPage(nullptr);
            double y = 700;
            for (const auto& c : cases) {
                // Every row selects a different font, so the resource names run from F1 to F7 in
                // the order of the table. The checks below rely on that.
                w.SelectFont(Font(c.face, c.weight, c.italic), 12);
                w.DrawText(72, y -= 14, c.base, -1, 0, 0);
            }
            w.PageBreak();
        },
        &path);
    const std::string script = testenv::Root() + "/fonts.py";
    // Prints one row per font with its resource name, type, base font and a flag. The flag is true
    // for a font without a descriptor, as the standard fonts may have none, and otherwise tells
    // whether the cap height is present.
    const std::string program = "import pypdf, sys\n"
                                "for page in pypdf.PdfReader(sys.argv[1]).pages:\n"
                                "    fonts = page['/Resources']['/Font']\n"
                                "    for name in sorted(fonts):\n"
                                "        f = fonts[name].get_object()\n"
                                "        d = f.get('/FontDescriptor')\n"
                                "        cap = d is None or '/CapHeight' in d.get_object()\n"
                                "        print(name, f['/Type'], f['/BaseFont'], cap)\n";
    testenv::WriteFile(script, std::vector<unsigned char>(program.begin(), program.end()));
    int status = 0;
    // Error output is joined to the normal output, so a Python failure appears in the message of
    // the status check.
    const std::string out = testsupport::RunCommand("/usr/bin/python3 " + script + " " + path + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    for (size_t i = 0; i < std::size(cases); i++) {
        // The type after the name keeps a search for F1 from stopping at a longer name such as
        // F10.
        const std::string line = "/F" + std::to_string(i + 1) + " /Font ";
        const size_t at = out.find(line);
        ASSERT_NE(at, std::string::npos) << out;
        const std::string row = out.substr(at, out.find('\n', at) - at);
        EXPECT_NE(row.find(cases[i].base), std::string::npos) << row;
        EXPECT_EQ(row.substr(row.size() - 5), " True") << row;
    }
}

TEST(CLineSegment, MergesTouchingLinesOnOneLine)
{
    // Ends may lie slightly apart: a gap of 0.8 is closed, one of 1.5 is not. A refused merge
    // leaves the first segment as it was, which the result column repeats.
    struct Case {
        CLineSegment a, b;
        bool merged;
        CLineSegment result;
    } cases[] = {
        {{0, 10, 50, 10}, {50.8, 10, 80, 10}, true, {0, 10, 80, 10}},
        {{0, 10, 50, 10}, {51.5, 10, 80, 10}, false, {0, 10, 50, 10}},
        {{5, 0, 5, 20}, {5, 15, 5, 40}, true, {5, 0, 5, 40}},
        {{5, 0, 5, 20}, {0, 20, 5, 20}, false, {5, 0, 5, 20}}, // touching, different ways
        {{0, 10, 50, 10}, {0, 11, 50, 11}, false, {0, 10, 50, 10}},
    };
    // Taken by value, because Merge changes the segment it is called on.
    for (Case c : cases) {
        EXPECT_EQ(c.a.Merge(c.b), c.merged);
        EXPECT_EQ(c.a.x1, c.result.x1);
        EXPECT_EQ(c.a.x2, c.result.x2);
        EXPECT_EQ(c.a.y1, c.result.y1);
        EXPECT_EQ(c.a.y2, c.result.y2);
    }
    // Added in any order, a grid's border pieces become one line.
    CLineSegmentList list;
    // The pieces 40-60 and 0-20 start as two entries. 20-40 touches both but joins one of them,
    // and 60-80 extends the entry that ends at 60. Entries already in the list are not joined with
    // each other, so two remain.
    for (double x : {40.0, 0.0, 20.0, 60.0})
        list.Add(CLineSegment(x, 5, x + 20, 5));
    EXPECT_EQ(list.GetCount(), 2); // 40-60 and 0-20 meet only through 20-40, which merges into one
}
