/*
 * Compares the RTF writer's output with exact strings. Each test passes a lambda to Written, which
 * runs it on a writer and returns the resulting text, so a test sees just what its own calls
 * produce. Font, margins and line spacing are set before BeginDocument, which puts their values
 * into the header.
 */
#include "reports/CRTFWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Written(const std::function<void(CRTFWriter&)>& write) { return writertest::Written<CRTFWriter>(write); }

} // namespace

TEST(CRTFWriter, BeginDocument_WritesHeaderFontTableAndMargins)
{
    EXPECT_EQ(Written([](CRTFWriter& w) {
                  // RTF counts font sizes in half points, so size 10 becomes \fs20 here and size
                  // 12 becomes \fs24 below.
                  w.SetFont("swiss", "Arial", 10);
                  w.BeginDocument();
              }),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;\r\n}}\\f0\\fs20\\margl1440\\margr1440\\margt720\\margb720");

    EXPECT_EQ(Written([](CRTFWriter& w) {
                  w.SetFont("modern", "Courier New", 12);
                  w.SetMargins(1800, 1080, 360, 360);
                  w.SetLineSpacing(240);
                  w.BeginDocument();
                  w.EndDocument();
              }),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;\r\n}}\\f0\\fs24"
              "\\margl1800\\margr1080\\margt360\\margb360\\sprslnsp\\sl240}");
}

TEST(CRTFWriter, WriteLine_EscapesAndDelimitsControlWords)
{
    struct CASE {
        const char* name;
        std::string line;
        std::string expected;
    };
    const CASE cases[] = {
        {"backslash and braces escaped", "a\\b{c}", "a\\\\b\\{c\\}\\par"},
        {"one blank after a control word", "\2Bold\5 x", "\\b Bold\\b0  x\\par"},
        {"off words append 0", "\1u\4\3i\6", "\\ul u\\ul0\\i i\\i0\\par"},
        {"upper bytes and inner breaks", "caf\xe9\x1e!", "caf\xe9!\\par"},
        {"empty line", "", "\\par"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written([&](CRTFWriter& w) { w.WriteLine(c.line.data(), int(c.line.size())); }), c.expected);
    }
}

TEST(CRTFWriter, PageBreak_FollowsParWithoutBlankAndEndDocumentClosesGroup)
{
    EXPECT_EQ(Written([](CRTFWriter& w) {
                  w.BeginGroup();
                  w.WriteLine("one", 3);
                  // The blank that ends \page is held back until text follows, so the second \page
                  // meets the closing brace directly.
                  w.PageBreak();
                  w.WriteLine("two", 3);
                  w.PageBreak();
                  w.EndDocument();
              }),
              "{one\\par\\page two\\par\\page}");
}

// Guards against a family name from a format file injecting RTF markup.
TEST(CRTFWriter, WriteFontEntry_KeepsOnlyLettersOfTheFamilyWord)
{
    EXPECT_EQ(Written([](CRTFWriter& w) { w.WriteFontEntry(0, "swiss}{\\object", "Face{1}"); }),
              "{\\f0\\fswissobject Face\\{1\\};\r\n}");
}
