#include "reports/export/ScriptPdfExport.h"

#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "tests/format/ScriptFixture.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The output of a command (standard error included); exitCode receives its status.
std::string RunTool(const std::string& command, int* exitCode = nullptr)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return "<popen failed>";
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = pclose(pipe);
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The lines of a page that hold text, each without its leading and trailing blanks.
std::vector<std::string> TextLines(const std::string& page)
{
    std::vector<std::string> lines;
    for (std::string line : Split(page, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return lines;
}

// A generated production's script, paginated on the virtual printer in the given face.
struct PaginatedScript {
    CTaviDoc doc;
    CMeasureDC printer;
    std::string folder = testenv::FreshHome();

    PaginatedScript(int scenes, const char* face = nullptr)
    {
        PRODUCTION_SPEC spec;
        spec.scenes = scenes;
        GenerateProduction(doc, spec);
        TPrint& print = doc.GetPrint();
        if (face)
            print.GetSetup().m_face = face;
        print.PrepareDevice(&printer);
        print.ScratchBuild(false);
    }
    std::string ExportPdf(const char* name = "script.pdf")
    {
        const std::string path = folder + "/" + name;
        return ExportScriptPdf(doc, &printer, path.c_str()) ? path : std::string();
    }
    // The text of page n as the plain-text export writes it.
    std::string TextPage(int n) { return pagetest::PageText(doc.GetPrint(), n); }
};

struct WORD_BOX {
    double xMin;
    std::string text;
};

// The words of every page with their left edges, from pdftotext's bounding boxes.
std::vector<std::vector<WORD_BOX>> WordBoxes(const std::string& pdf)
{
    const std::string xml = RunTool("pdftotext -bbox " + pdf + " -");
    std::vector<std::vector<WORD_BOX>> pages;
    static const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    size_t at = 0;
    while ((at = xml.find("<page ", at)) != std::string::npos) {
        const size_t end = xml.find("</page>", at);
        const std::string body = xml.substr(at, end - at);
        std::vector<WORD_BOX> words;
        for (std::sregex_iterator it(body.begin(), body.end(), word), last; it != last; ++it)
            words.push_back({std::stod((*it)[1]), (*it)[2]});
        pages.push_back(words);
        at = end;
    }
    return pages;
}

// A 120-page script as PDF in the given face: the file is sound, every font is embedded
// as a subset with its encoding, each page holds the text of the same page of the text
// export, and every word stands where the layout puts it, to the twip. Answers the pages.
int CheckPagesAgainstTheLayout(const char* face, const char* embedded)
{
    PaginatedScript script(320, face);
    const int pages = script.doc.GetPrint().GetPages().GetCount(true);
    EXPECT_GE(pages, 120);
    const std::string pdf = script.ExportPdf();
    EXPECT_FALSE(pdf.empty());
    if (pdf.empty())
        return pages;

    int status = 0;
    const std::string check = RunTool("qpdf --check " + pdf, &status);
    EXPECT_EQ(status, 0) << check;

    // Every font a subset (its name tagged), embedded, in the code page's encoding.
    const std::string fontList = RunTool("pdffonts " + pdf);
    EXPECT_NE(fontList.find(embedded), std::string::npos) << fontList;
    const std::vector<std::string> fonts = Split(fontList, '\n');
    EXPECT_GT(fonts.size(), 2u);
    static const std::regex row(R"re([A-Z]{6}\+\S+\s+(TrueType|Type 1C)\s+WinAnsi\s+yes yes .*)re");
    for (size_t i = 2; i < fonts.size(); i++)
        EXPECT_TRUE(std::regex_match(fonts[i], row)) << fonts[i];

    const std::vector<std::string> pdfPages = Split(RunTool("pdftotext -layout " + pdf + " -"), '\f');
    EXPECT_GE(int(pdfPages.size()), pages + 1);
    const std::vector<std::vector<WORD_BOX>> boxes = WordBoxes(pdf);
    EXPECT_EQ(int(boxes.size()), pages + 1);
    if (int(pdfPages.size()) < pages + 1 || int(boxes.size()) != pages + 1)
        return pages;
    const double columnZero = 108.0; // the action margin: 1.5 inches from the paper's edge
    for (int n = 1; n <= pages; n++) {
        SCOPED_TRACE("page " + std::to_string(n));
        const std::string text = script.TextPage(n);
        EXPECT_EQ(TextLines(pdfPages[size_t(n)]), TextLines(text));
        // Each word's column in the text export is its place on the 10-to-the-inch grid.
        std::vector<double> expected;
        for (const std::string& line : Split(text, '\n'))
            for (size_t c = 0; c < line.size(); c++)
                if (line[c] != ' ' && (c == 0 || line[c - 1] == ' '))
                    expected.push_back(columnZero + 7.2 * double(c));
        EXPECT_EQ(boxes[size_t(n)].size(), expected.size());
        if (boxes[size_t(n)].size() != expected.size())
            return pages;
        for (size_t w = 0; w < expected.size(); w++)
            if (std::fabs(boxes[size_t(n)][w].xMin - expected[w]) > 0.05) {
                ADD_FAILURE() << boxes[size_t(n)][w].text << " at " << boxes[size_t(n)][w].xMin << ", the layout's "
                              << expected[w];
                return pages;
            }
    }
    return pages;
}


} // namespace

// Both script faces: the same pages, every word at the layout's place to the twip.
TEST(ScriptPdfExport, PagesHoldTheTextExportAtTheLayoutsPositions)
{
    const int mono = CheckPagesAgainstTheLayout("Liberation Mono", "LiberationMono");
    const int prime = CheckPagesAgainstTheLayout("Courier Prime", "CourierPrime");
    EXPECT_EQ(mono, prime);
}

TEST(ScriptPdfExport, PageLabelsAndTheSceneOutline)
{
    PaginatedScript script(30);
    const std::string pdf = script.ExportPdf();
    ASSERT_FALSE(pdf.empty());
    const std::string out = RunTool("/usr/bin/python3 -c \"import pypdf; r = pypdf.PdfReader('" + pdf +
                                    "'); print(r.page_labels[:4]); "
                                    "flat = lambda o: [t for e in o for t in (flat(e) if isinstance(e, list) else "
                                    "[e.title])]; print(flat(r.outline)[:4])\"");
    EXPECT_NE(out.find("['Title Page', '1', '2', '3']"), std::string::npos) << out;
    // The title page, then the scene headings in script order.
    std::string headings = "['Title Page'";
    int found = 0;
    for (CParagraph* p = script.doc.GetFirstParagraph(); p && found < 3; p = p->GetNext())
        if (p->GetType() == PT_SCENE) {
            headings += ", '" + std::string(script.doc.GetHeadingLabel(p, 0)) + "'";
            found++;
        }
    EXPECT_NE(out.find(headings + "]"), std::string::npos) << out << headings;
}

// Regression: bookmarks pointed at the page top, not at the heading's line. Each heading's
// destination lies at its own line: at or just above the top of the line's characters.
TEST(ScriptPdfExport, SceneBookmarksPointAtTheirHeadingLines)
{
    PaginatedScript script(30);
    const std::string pdf = script.ExportPdf();
    ASSERT_FALSE(pdf.empty());
    // Per entry: its page index, its top in points from the paper's top edge, its title.
    const std::string out = RunTool(
        "/usr/bin/python3 -c \"import pypdf; r = pypdf.PdfReader('" + pdf +
        "'); flat = lambda o: [t for e in o for t in (flat(e) if isinstance(e, list) else [e])]; "
        "[print(r.get_destination_page_number(e), float(r.pages[r.get_destination_page_number(e)].mediabox.height) - "
        "float(e.top), e.title, sep='|') for e in flat(r.outline)]\"");
    // The text lines of every page with their tops, from pdftotext's layout boxes.
    const std::string xml = RunTool("pdftotext -bbox-layout " + pdf + " -");
    static const std::regex lineBox(R"re(<line xMin="[0-9.]+" yMin="([0-9.]+)"[^>]*>((?:\s*<word[^>]*>[^<]*</word>)+)\s*</line>)re");
    static const std::regex wordBox(R"re(<word[^>]*>([^<]*)</word>)re");
    std::vector<std::vector<std::pair<double, std::string>>> lines;
    size_t at = 0;
    while ((at = xml.find("<page ", at)) != std::string::npos) {
        const size_t end = xml.find("</page>", at);
        const std::string body = xml.substr(at, end - at);
        std::vector<std::pair<double, std::string>> pageLines;
        for (std::sregex_iterator it(body.begin(), body.end(), lineBox), last; it != last; ++it) {
            std::string text;
            const std::string words = (*it)[2];
            for (std::sregex_iterator w(words.begin(), words.end(), wordBox), wl; w != wl; ++w)
                text += (text.empty() ? "" : " ") + std::string((*w)[1]);
            pageLines.push_back({std::stod((*it)[1]), text});
        }
        lines.push_back(pageLines);
        at = end;
    }
    int checked = 0, belowTop = 0;
    for (const std::string& entry : Split(out, '\n')) {
        const std::vector<std::string> f = Split(entry, '|');
        ASSERT_EQ(f.size(), 3u) << out;
        if (f[2] == "Title Page")
            continue;
        SCOPED_TRACE(entry);
        const size_t page = size_t(std::stoi(f[0]));
        const double top = std::stod(f[1]);
        ASSERT_LT(page, lines.size());
        const double* textTop = nullptr;
        for (const auto& line : lines[page])
            if (line.second == f[2] && line.first >= top - 0.5 && (!textTop || line.first < *textTop))
                textTop = &line.first;
        std::string shown;
        for (const auto& line : lines[page])
            shown += std::to_string(line.first) + " " + line.second + "\n";
        ASSERT_NE(textTop, nullptr) << "no line below the destination reads the heading\n" << shown;
        EXPECT_LE(*textTop - top, 6.0); // well within the line above
        if (top > 100)
            belowTop++;
        checked++;
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(belowTop, checked / 2); // most headings stand well down their pages
}

// The same script formatted in Courier Prime and in Liberation Mono breaks its pages alike
// and puts every word at the same place; each PDF embeds its own face.
TEST(ScriptPdfExport, CourierPrimeAndLiberationMonoPaginateAlike)
{
    PaginatedScript prime(40, "Courier Prime");
    PaginatedScript mono(40, "Liberation Mono");
    const std::string a = prime.ExportPdf("prime.pdf"), b = mono.ExportPdf("mono.pdf");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(RunTool("pdffonts " + a).find("CourierPrime"), std::string::npos);
    EXPECT_NE(RunTool("pdffonts " + b).find("LiberationMono"), std::string::npos);
    const auto boxesA = WordBoxes(a), boxesB = WordBoxes(b);
    ASSERT_EQ(boxesA.size(), boxesB.size());
    for (size_t n = 0; n < boxesA.size(); n++) {
        std::string wa, wb;
        for (const auto& w : boxesA[n]) wa += w.text + "|";
        for (const auto& w : boxesB[n]) wb += w.text + "|";
        ASSERT_EQ(wa, wb) << "page " << n;
        for (size_t w = 0; w < boxesA[n].size(); w++) {
            EXPECT_EQ(boxesA[n][w].text, boxesB[n][w].text);
            EXPECT_NEAR(boxesA[n][w].xMin, boxesB[n][w].xMin, 0.05);
        }
    }
}

TEST(ScriptPdfExport, PagesRenderAsImages)
{
    PaginatedScript script(10);
    const std::string pdf = script.ExportPdf();
    ASSERT_FALSE(pdf.empty());
    int status = 0;
    RunTool("pdftoppm -r 60 -png -f 2 -l 2 " + pdf + " " + script.folder + "/page", &status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(testenv::ReadFile(script.folder + "/page-2.png").size(), 2000u);
}

TEST(ScriptPdfExport, UnwritableFileFails)
{
    PaginatedScript script(3);
    EXPECT_FALSE(ExportScriptPdf(script.doc, &script.printer, "/nonexistent-folder/x.pdf"));
}

namespace {

// A short script of the given paragraphs in a new document, paginated on the printer.
struct SmallScript {
    CTaviDoc doc;
    CMeasureDC printer;
    std::string folder = testenv::FreshHome();

    explicit SmallScript(const std::vector<std::pair<BYTE, const char*>>& paragraphs)
    {
        doc.DeleteContents(); // a new script's title page, no paragraphs yet
        CParagraph* last = doc.GetSentinel();
        for (const auto& [type, text] : paragraphs) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
        doc.LayoutAllParagraphs();
        Paginate();
    }
    void Paginate()
    {
        doc.GetPrint().PrepareDevice(&printer);
        doc.GetPrint().ScratchBuild(false);
    }
    std::string Pdf(const char* name)
    {
        const std::string path = folder + "/" + name;
        return ExportScriptPdf(doc, &printer, path.c_str()) ? path : std::string();
    }
};

// The grey levels of a page rendered by pdftoppm at 72 dots per inch (one dot a point).
struct GREY_PAGE {
    int width = 0, height = 0;
    std::vector<unsigned char> dots;
    int At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 255 : dots[size_t(y * width + x)]; }
};

GREY_PAGE RenderPage(const std::string& pdf, int page, const std::string& stem)
{
    RunTool("pdftoppm -r 72 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " +
            pdf + " " + stem);
    const std::vector<unsigned char> bytes = testenv::ReadFile(stem + ".pgm");
    GREY_PAGE out;
    int maxValue = 0, header = 0;
    if (std::sscanf(reinterpret_cast<const char*>(bytes.data()), "P5 %d %d %d%n", &out.width, &out.height, &maxValue,
                    &header) != 3)
        return out;
    out.dots.assign(bytes.begin() + header + 1, bytes.end());
    if (out.dots.size() < size_t(out.width * out.height))
        out.width = out.height = 0;
    return out;
}

// The most of a row under a word, from its top to just below its box, that is dark: a line
// drawn under the word darkens a whole row, the letters never do.
double DarkestRowUnder(const GREY_PAGE& page, double xMin, double xMax, double yMin, double yMax)
{
    double most = 0;
    for (int y = int(yMin); y <= int(yMax) + 2; y++) {
        int dark = 0, dots = 0;
        for (int x = int(xMin) + 1; x < int(xMax) - 1; x++, dots++)
            dark += page.At(x, y) < 128;
        if (dots > 0)
            most = std::max(most, double(dark) / dots);
    }
    return most;
}

} // namespace

// The title page is page 0 of every PDF and text export, and prints what the script's
// title page holds (a new script's title, author and address included); an empty title
// page still takes page 0, blank.
TEST(ScriptPdfExport, TitlePagePrintsWhatTheScriptsTitlePageHolds)
{
    SmallScript script({{PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, "Nobody."}});
    auto titlePageText = [&](const char* name) {
        const std::string pdf = script.Pdf(name);
        EXPECT_FALSE(pdf.empty());
        return RunTool("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    };
    const std::string fresh = titlePageText("new.pdf");
    EXPECT_NE(fresh.find("\"Title\""), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("by"), std::string::npos);
    EXPECT_NE(fresh.find("Your Name"), std::string::npos);
    EXPECT_NE(fresh.find("1234 Your Street"), std::string::npos);
    const std::string text = pagetest::PageText(script.doc.GetPrint(), 0);
    EXPECT_NE(text.find("\"Title\""), std::string::npos) << text;
    EXPECT_NE(text.find("1234 Your Street"), std::string::npos);

    TITLE_PAGE title = script.doc.GetTitlePage();
    title.text[TITLE_PAGE::TITLE] = "THE KEEPER\r\n\r\nby Ann Lee";
    title.text[TITLE_PAGE::RIGHT_FOOTER] = "";
    script.doc.SetTitlePage(title);
    const std::string changed = titlePageText("changed.pdf");
    EXPECT_NE(changed.find("THE KEEPER"), std::string::npos) << changed;
    EXPECT_NE(changed.find("by Ann Lee"), std::string::npos);
    EXPECT_EQ(changed.find("Your Street"), std::string::npos);

    for (CString& t : title.text)
        t.Empty();
    script.doc.SetTitlePage(title);
    const std::string pdf = script.Pdf("empty.pdf");
    const std::string blank = RunTool("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    EXPECT_EQ(blank.find_first_not_of(" \r\n\f"), std::string::npos) << blank;
    const std::string info = RunTool("pdfinfo " + pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << "page 0 stays, blank\n" << info;
}

// Underlined words are underlined in the PDF: a line under the word, none under the
// words around it.
TEST(ScriptPdfExport, UnderlinedWordsHaveTheirLine)
{
    SmallScript script({{PT_ACTION, "Plain \x01underlined\x04 plain."}});
    const std::string pdf = script.Pdf("underline.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::vector<WORD_BOX>> boxes = WordBoxes(pdf);
    ASSERT_GE(boxes.size(), 2u);
    const std::string xml = RunTool("pdftotext -bbox -f 2 -l 2 " + pdf + " -");
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    const GREY_PAGE page = RenderPage(pdf, 2, script.folder + "/underline");
    ASSERT_GT(page.width, 0);
    double under = -1, plain = -1;
    for (std::sregex_iterator it(xml.begin(), xml.end(), word), last; it != last; ++it) {
        const double row = DarkestRowUnder(page, std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2]),
                                           std::stod((*it)[4]));
        if ((*it)[5] == "underlined")
            under = row;
        else if ((*it)[5] == "Plain")
            plain = row;
    }
    EXPECT_GT(under, 0.9) << "a line under the underlined word";
    EXPECT_GE(plain, 0);
    EXPECT_LT(plain, 0.7) << "no line under the plain one";
}
