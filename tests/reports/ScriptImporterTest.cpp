#include "reports/import/ScriptImporter.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "reports/CHTMWriter.h"
#include "reports/CRTFWriter.h"
#include "tests/format/ScriptFixture.h"
#include "tests/format/SentenceMaker.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Random15.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Format = ScriptImporter::Format;

std::string ReadData(const char* name)
{
    std::ifstream in(std::string(TAVI_TEST_DATA) + "/import/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TextOf(const CParagraph* p)
{
    std::string text(p->GetText(), size_t(p->GetLength()));
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Reads, cleans, classifies and builds the paragraphs of a new document.
struct Importer {
    CTaviDoc doc;
    int unmapped = 0;
    bool mostlyTrouble = false;

    explicit Importer(const std::string& bytes, Format format = ScriptImporter::FormatText)
    {
        ScriptImporter importer(&doc);
        importer.ReadAllLines(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), format);
        importer.CleanLines();
        importer.Analyse();
        mostlyTrouble = importer.CreateParagraphs();
        unmapped = importer.GetUnmappedCount();
    }
    // One line per paragraph: its type, "*" when bookmarked, and its text.
    std::string Listing(bool bookmarks = true) const
    {
        std::string s;
        for (const CParagraph* p = const_cast<CTaviDoc&>(doc).GetFirstParagraph(); p; p = p->GetNext())
            s += std::to_string(p->GetType()) + (bookmarks && p->IsBookmarked() ? "*" : "") + " " + TextOf(p) + "\n";
        return s;
    }
    int Bookmarks() const { return doc.GetBookmarkCount(); }
};

// The cleaned lines before classification, one per line: indent, "|" for a paragraph
// start, and the text.
std::string CleanedLines(const std::string& bytes, Format format = ScriptImporter::FormatText)
{
    CTaviDoc doc;
    ScriptImporter importer(&doc);
    importer.ReadAllLines(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), format);
    importer.CleanLines();
    std::string s;
    for (const IMPORT_LINE* l = importer.FirstLine(); l; l = ScriptImporter::NextLine(l))
        s += std::to_string(l->indent) + (l->startsParagraph ? "|" : " ") + l->text.Str() + "\n";
    return s;
}

std::string Squeeze(const std::string& s)
{
    std::string out;
    for (char ch : s)
        if (!(ch == ' ' && (out.empty() || out.back() == ' ')))
            out += ch;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

// One short screenplay in the layouts other programs write: a typewriter-style plain text
// with scene numbers and page numbers, the same made into styled paragraphs by a word
// processor's HTML and its RTF, and a preformatted HTML page with bold cues. Each gives the
// paragraphs a person would name, with at most one doubtful paragraph bookmarked.
TEST(ScriptImporter, RealWorldLayoutsGiveTheWritersParagraphs)
{
    const std::string expected = ReadData("kitchen.expected");
    ASSERT_FALSE(expected.empty());
    for (auto [name, format] : {std::pair{"kitchen.txt", ScriptImporter::FormatText},
                                {"kitchen.rtf", ScriptImporter::FormatRtf},
                                {"kitchen-styled.html", ScriptImporter::FormatHtml},
                                {"kitchen-pre.html", ScriptImporter::FormatHtml}}) {
        SCOPED_TRACE(name);
        const Importer imported(ReadData(name), format);
        EXPECT_EQ(imported.Listing(false), expected);
        EXPECT_LE(imported.Bookmarks(), 1);
    }
}

// A generated script exported by each of our writers imports back to the same paragraph
// types and texts, across page breaks, (MORE), (CONT'D) and page numbers. credit: the line
// the writer puts after the script (the HTML footer), which comes back as action.
template <typename Writer>
void ExpectRoundTrip(const char* name, Format format, const char* credit = nullptr)
{
    SCOPED_TRACE(name);
    pagetest::ScriptFixture f;
    pagetest::SentenceMaker maker(11);
    f.Add(PT_TRANS_IN, "FADE IN:");
    for (int k = 0; k < 12; k++) {
        f.Scene(("INT. ROOM " + std::to_string(k) + " - DAY").c_str());
        f.Add(PT_ACTION, ("Somebody " + maker.Sentence(5 + maker.Next(60))).c_str());
        for (int d = maker.Next(4) + 1; d > 0; d--)
            f.Dialogue(maker.Next(2) ? "JOHN" : "MARY (O.S.)", ("Well " + maker.Sentence(3 + maker.Next(70))).c_str());
        if (k % 3 == 2)
            f.Add(PT_TRANS_OUT, "CUT TO:");
    }
    f.Paginate();
    ASSERT_GT(f.print.GetPages().GetCount(), 3);
    const std::string path = testenv::FreshHome() + "/" + name;
    {
        Writer writer;
        ASSERT_TRUE(f.print.PrintToFile(writer, path.c_str()));
        writer.Close();
    }
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    const Importer imported(std::string(bytes.begin(), bytes.end()), format);
    std::string want;
    for (const auto& p : f.paras)
        want += std::to_string(p->GetType()) + " " + Squeeze(TextOf(p.get())) + "\n";
    if (credit)
        want += std::string("0 ") + credit + "\n";
    std::string got;
    for (const CParagraph* p = const_cast<CTaviDoc&>(imported.doc).GetFirstParagraph(); p; p = p->GetNext())
        got += std::to_string(p->GetType()) + (p->IsBookmarked() ? "* " : " ") + Squeeze(TextOf(p)) + "\n";
    EXPECT_EQ(got, want);
}

TEST(ScriptImporter, OurOwnExportsImportBack)
{
    ExpectRoundTrip<CTXTWriter>("script.txt", ScriptImporter::FormatText);
    ExpectRoundTrip<CRTFWriter>("script.rtf", ScriptImporter::FormatRtf);
    ExpectRoundTrip<CHTMWriter>("script.htm", ScriptImporter::FormatHtml, "Tavistrel");
}

TEST(ScriptImporter, FormatComesFromTheExtension)
{
    EXPECT_EQ(ScriptImporter::FormatOfPath("/a/b.rtf"), ScriptImporter::FormatRtf);
    EXPECT_EQ(ScriptImporter::FormatOfPath("/a/b.HTM"), ScriptImporter::FormatHtml);
    EXPECT_EQ(ScriptImporter::FormatOfPath("b.Html"), ScriptImporter::FormatHtml);
    EXPECT_EQ(ScriptImporter::FormatOfPath("/a.rtf/b"), ScriptImporter::FormatText);
    EXPECT_EQ(ScriptImporter::FormatOfPath("b.txt"), ScriptImporter::FormatText);
}

// ---- reading and cleaning

TEST(ScriptImporter, CharactersAndLineBreaks)
{
    using namespace std::string_literals;
    struct Case {
        std::string input;
        Format format;
        const char* lines;
    } cases[] = {
        // CR LF, LF CR, lone CR and LF are one break each; two equal ends are two.
        {"a\r\nb\n\rc\rd\ne", ScriptImporter::FormatText, "0|a\n0 b\n0 c\n0 d\n0 e\n"},
        // Leading tabs pad to multiples of 5 columns, a later tab is one blank, other
        // control bytes (NUL among them) are dropped; braces become parentheses.
        {"\tx\ty\x01\x00z {w}"s, ScriptImporter::FormatText, "0|x yz (w)\n"},
        // Typographic quotes and dashes of code page 1252 become plain ones.
        {"\x93Hi\x94 \x96 it\x92s", ScriptImporter::FormatText, "0|\"Hi\" - it's\n"},
        // HTML: entities, a lone "&", numeric references in and out of the code page; an
        // unknown entity is a blank.
        {"Tom &amp; Jerry &lt;3 &copy; & co &#8217; &#9731; &nosuch; &#65;", ScriptImporter::FormatHtml,
         "0|Tom & Jerry <3 \xA9 & co ' ?   A\n"},
        // An "&" with no ";" before the end is text, and so is what follows it.
        {"AT&T and &ampersand-free text", ScriptImporter::FormatHtml, "0|AT&T and &ampersand-free text\n"},
        // RTF: the font and colour tables, the information group and "\*" destinations at
        // any depth are skipped; hexadecimal characters and named quotes are read.
        {"{\\rtf1{\\fonttbl{\\f0 Courier;}}{\\colortbl;\\red0;}{\\info{\\title T}}"
         "{\\*\\generator Gen;}Caf\\'e9 \\ldblquote x\\rdblquote{\\*\\deep{\\inner y}}\\par}",
         ScriptImporter::FormatRtf, "0|Caf\xE9 \"x\"\n"},
        // RTF escapes are characters; the left indent in twips becomes columns.
        {"{\\rtf1\\li2880 a\\\\b\\{c\\}\\par\\pard d\\par}", ScriptImporter::FormatRtf, "20|a\\b{c}\n0|d\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CleanedLines(c.input, c.format), c.lines);
    }
}

TEST(ScriptImporter, CleaningRemovesPageFurniture)
{
    // Page numbers, CONTINUED, lines without letters and revision lines go, "Page 3"
    // stays; revision asterisks after a blank line are blanked.
    EXPECT_EQ(CleanedLines("Text one\n12.\n3 4\nCONTINUED: (2)\n(CONTINUED)\n- 3 -\nPage 3\n"
                           "REVISED 1/2/03\nTHRU\n*****\n\nEnd  *  *\n"),
              "0|Text one\n0 Page 3\n0|End\n");
    // Runs of more than three blanks inside a line become three.
    EXPECT_EQ(CleanedLines("a      b"), "0|a   b\n");
}

TEST(ScriptImporter, SceneNumbersAreStrippedOnlyWhenMoreThanTen)
{
    std::string many, few;
    for (int n = 1; n <= 11; n++)
        many += std::to_string(n) + "  INT. ROOM - DAY  " + std::to_string(n) + "\n\nSomething happens.\n\n";
    for (int n = 1; n <= 5; n++)
        few += std::to_string(n) + "  INT. ROOM - DAY  " + std::to_string(n) + "\n\nSomething happens.\n\n";
    // The stripped number leaves its width as indent.
    const std::string cleanMany = CleanedLines(many);
    EXPECT_EQ(cleanMany.substr(0, cleanMany.find('\n')), "3|INT. ROOM - DAY");
    const std::string cleanFew = CleanedLines(few);
    EXPECT_EQ(cleanFew.substr(0, cleanFew.find('\n')), "0|1  INT. ROOM - DAY  1");
}

TEST(ScriptImporter, DoubleSpacingIsUndone)
{
    // Every line followed by a blank line: the single blanks go, and two blank lines
    // between paragraphs leave one paragraph start.
    EXPECT_EQ(CleanedLines("First line of one\n\nsecond line of it.\n\n\n\nNext paragraph here\n\nand its end.\n"),
              "0|First line of one\n0 second line of it.\n0|Next paragraph here\n0 and its end.\n");
    // A file of blank lines has no line left.
    EXPECT_EQ(CleanedLines("\n  \n\t\n\n"), "");
}

// ---- classifying

TEST(ScriptImporter, TransitionsActsAndTheEnd)
{
    struct Case {
        const char* input;
        const char* listing;
    } cases[] = {
        // "FADE IN:" at the margin is a transition in; in a longer line it is not; far
        // indented, a short line ending in ":" is a transition out.
        {"FADE IN:\n\nINT. HOUSE - DAY\n\nShe waits.\n", "2 FADE IN:\n4 INT. HOUSE - DAY\n0 She waits.\n"},
        {"INT. HOUSE - DAY\n\nShe waits.\n\n                                        FADE IN:\n",
         "4 INT. HOUSE - DAY\n0 She waits.\n3 FADE IN:\n"},
        // A second act heading with an earlier one's text becomes a sequence, bookmarked.
        {"ACT ONE\n\nINT. HOUSE - DAY\n\nShe waits.\n\nACT ONE\n\nShe leaves.\n",
         "6 ACT ONE\n4 INT. HOUSE - DAY\n0 She waits.\n7* ACT ONE\n0 She leaves.\n"},
        // THE END after the last transition stays action.
        {"INT. HOUSE - DAY\n\nShe waits.\n\n                                        FADE OUT.\n\n"
         "                           THE END\n",
         "4 INT. HOUSE - DAY\n0 She waits.\n3 FADE OUT.\n0 THE END\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Importer(c.input).Listing(), c.listing);
    }
}

TEST(ScriptImporter, NameColonSpeechBecomesCueAndDialogue)
{
    const Importer imported("INT. OFFICE - DAY\n\nThe phone rings and rings until somebody answers it.\n\n"
                            "JOHN: Hello? Who is this?\n\nMARY: You know who it is.\n\n"
                            "JOHN: I was hoping you would not call again.\n");
    EXPECT_EQ(imported.Listing(false), "4 INT. OFFICE - DAY\n0 The phone rings and rings until somebody answers it.\n"
                                       "10 JOHN\n1 Hello? Who is this?\n10 MARY\n1 You know who it is.\n"
                                       "10 JOHN\n1 I was hoping you would not call again.\n");
}

TEST(ScriptImporter, MoreAcrossAPageAndHyphenatedWordsJoin)
{
    std::string text = "INT. HOUSE - DAY\n\nThe wind rattles the shutters of the old win-\n"
                       "dows and the doors of the empty house.\n\n";
    for (int i = 0; i < 3; i++)
        text += "                      JOHN\n          I said it once, I say it again.\n\n"
                "                      MARY\n          So you did.\n\n";
    text += "                      JOHN\n          It was a long\n                (MORE)\n"
            "                      JOHN (CONT'D)\n          night for all of us.\n";
    const std::string listing = Importer(text).Listing(false);
    EXPECT_NE(listing.find("0 The wind rattles the shutters of the old windows and the doors of the empty house.\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("10 JOHN\n1 It was a long night for all of us.\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("MORE"), std::string::npos) << listing;
}

TEST(ScriptImporter, NoDialogueBeforeTheFirstSceneHeading)
{
    std::string text = "                      JOHN\n          Before anything.\n\n";
    for (int i = 0; i < 3; i++)
        text += "INT. HOUSE - DAY\n\nShe waits.\n\n                      JOHN\n          Hello there.\n\n";
    const std::string listing = Importer(text).Listing(false);
    EXPECT_EQ(listing.substr(0, listing.find("4 INT.")), "0 JOHN\n0 Before anything.\n");
}

TEST(ScriptImporter, DoubtfulLinesAreBookmarked)
{
    // Styled paragraphs lose their indents: the parenthetical before a speech is a guess,
    // and the importer marks it.
    const Importer imported(ReadData("kitchen-styled.html"), ScriptImporter::FormatHtml);
    const std::string listing = imported.Listing();
    EXPECT_NE(listing.find("1* (shaking off his coat) Out."), std::string::npos) << listing;
    EXPECT_EQ(imported.Bookmarks(), 1);
    EXPECT_FALSE(imported.mostlyTrouble);
}

// ---- hostile input

TEST(ScriptImporter, HostileInputIsReadWithinBounds)
{
    std::vector<std::pair<std::string, Format>> inputs;
    std::string junk;
    testsupport::Random15 random(7);
    for (int i = 0; i < 200000; i++)
        junk += char(random.Next());
    for (Format f : {ScriptImporter::FormatText, ScriptImporter::FormatRtf, ScriptImporter::FormatHtml})
        inputs.emplace_back(junk, f);
    inputs.emplace_back(std::string(100000, '{') + "deep" + std::string(100000, '}'), ScriptImporter::FormatRtf);
    inputs.emplace_back(std::string(100000, '{') + "\\*" + std::string(50000, '{') + "x",
                        ScriptImporter::FormatRtf);
    inputs.emplace_back("<p>unterminated <b tag that never ends " + std::string(100000, 'x'),
                        ScriptImporter::FormatHtml);
    inputs.emplace_back("&" + std::string(100000, 'a'), ScriptImporter::FormatHtml);
    inputs.emplace_back(std::string(100000, '(') + "\n" + std::string(100000, ')'), ScriptImporter::FormatText);
    std::string parens;
    for (int i = 0; i < 3000; i++)
        parens += i % 2 ? "(X)\n" : "JOE\n";
    inputs.emplace_back(parens, ScriptImporter::FormatText);
    for (const auto& [input, format] : inputs) {
        const Importer imported(input, format);
        for (const CParagraph* p = const_cast<CTaviDoc&>(imported.doc).GetFirstParagraph(); p; p = p->GetNext())
            ASSERT_LE(p->GetLength(), MaxSetTextLength + 1);
    }
}

TEST(ScriptImporter, UnicodeFilesAreConvertedToTheCodePage)
{
    // UTF-8 with and without a byte-order mark: quotes and dashes become plain, é stays,
    // a snowman has no place in the code page and is counted.
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        const Importer imported(bom + "\xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s \xE2\x98\x83\n");
        EXPECT_EQ(imported.Listing(false), "0 \"Caf\xE9\" - it's ?\n");
        EXPECT_EQ(imported.unmapped, 1);
    }
    // UTF-16, both byte orders.
    const std::string text = "Hi \xC3\xA9";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char32_t cp : {U'H', U'i', U' ', U'\u00E9', U'\u2019'}) {
        le += char(cp & 0xFF);
        le += char(cp >> 8);
        be += char(cp >> 8);
        be += char(cp & 0xFF);
    }
    EXPECT_EQ(Importer(le).Listing(false), "0 Hi \xE9'\n");
    EXPECT_EQ(Importer(be).Listing(false), "0 Hi \xE9'\n");
}

// A speech the guessing finds with no cue before it (this small file, found by fuzzing
// the import, gives one): the script cannot hold it (the closing check once found the
// import damaged and closed the window). It comes in as action, marked as a spot to check,
// from plain text and from HTML alike, and the import ends with a sound script.
TEST(ScriptImporter, SpeechWithoutItsCue_ImportsAsActionAndTheScriptIsSound)
{
    const std::string text = "IN:\n\na\n\na\nK\na\nK\nd\n\na\n\na\nK\nd\n\na\n\nd\n\nd";
    const std::string html = "<html><body><pre>" + text + "</pre></body></html>";
    const std::string folder = testenv::FreshHome();
    testsupport::MessageRecorder boxes;
    for (const auto& [name, bytes] : {std::pair{"speech.txt", text}, {"speech.html", html}}) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        testenv::WriteFile(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        CTaviDoc doc;
        ScriptImporter importer(&doc);
        importer.ImportFile(path.c_str(), ScriptImporter::FormatOfPath(path.c_str()));
        EXPECT_FALSE(doc.CheckIntegrity(true)) << (boxes.texts.empty() ? "" : boxes.Last());
        BYTE previous = PT_SENTINEL;
        for (const CParagraph* p = doc.GetFirstParagraph(); p; previous = p->GetType(), p = p->GetNext())
            EXPECT_FALSE(p->GetType() == PT_DIALOGUE && previous != PT_CUE) << TextOf(p);
    }
}
