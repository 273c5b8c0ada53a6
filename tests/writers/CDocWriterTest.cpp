/*
 * Checks how CDocWriter turns control bytes within a line into SetStyle calls, and which text
 * reaches the file. Bytes 1, 2 and 3 switch underline, bold and italic on; 4, 5 and 6 switch them
 * off. CStyleLogWriter makes those calls visible in the output, and WriteLines takes a writer from
 * Open to Close and reads the result back.
 */
#include "writers/CDocWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes SetStyle calls into the text as [b+], [b-], [i+], [u-] ...
class CStyleLogWriter : public CDocWriter {
public:
    void SetStyle(int style, BOOL on) override
    {
        // Indexed by the style number, so the order is fixed: 0 italic, 1 bold, 2 underline.
        static const char* const names[] = {"i", "b", "u"};
        WriteRaw("[");
        WriteRaw(names[style]);
        WriteRaw(on ? "+]" : "-]");
    }
};

std::string WriteLines(CDocWriter& w, const std::initializer_list<std::string>& lines)
{
    const std::string path = writertest::FreshPath("out.txt");
    EXPECT_TRUE(w.Open(path.c_str()));
    for (const std::string& line : lines)
        w.WriteLine(line.data(), int(line.size()));
    w.Close();
    return writertest::ReadText(path);
}

} // namespace

TEST(CDocWriter, WriteLine_MapsStyleBytesAndNestsSwitches)
{
    struct CASE {
        const char* name;
        std::string line;
        std::string expected;
    };
    const CASE cases[] = {
        {"bold around letters", std::string("A\2BC\5D"), "A[b+]BC[b-]D\r\n"},
        {"each code its style", std::string("\1u\2b\3i\4\5\6"), "[u+]u[b+]b[i+]i[u-][b-][i-]\r\n"},
        {"nested bold ends at the second off", std::string("\2\2x\5y\5z"), "[b+]x" "y[b-]z\r\n"},
        {"stray off does nothing", std::string("\5a\5"), "a\r\n"},
        {"line break inside paragraph dropped", std::string("one\x1etwo"), "onetwo\r\n"},
        {"NUL within the length is a character", std::string("a\0b", 3), std::string("a\0b\r\n", 5)},
        {"bytes of 128 and above unchanged", std::string("caf\xe9 \x96"), "caf\xe9 \x96\r\n"},
        {"empty line", std::string(), "\r\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case, because style counts carry over from one line to the next.
        CStyleLogWriter w;
        EXPECT_EQ(WriteLines(w, {c.line}), c.expected);
    }
}

TEST(CDocWriter, SwitchStyle_CountersPersistAcrossLines)
{
    CStyleLogWriter w;
    // The italic count goes 1, 2, 1, 0: the second line's off only undoes the nested on, and the
    // stray off in the last line leaves it at 0.
    EXPECT_EQ(WriteLines(w, {std::string("\3a"), std::string("\3b\6"), std::string("c\6"), std::string("\6d")}),
              "[i+]a\r\nb\r\nc[i-]\r\nd\r\n");
    EXPECT_EQ(w.GetStyleCount(CDocWriter::STYLE_ITALIC), 0);
}

TEST(CDocWriter, BaseDocumentOperations_WriteNothing)
{
    const std::string path = writertest::FreshPath("out.txt");
    {
        CDocWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.BeginDocument();
        w.BeginPage();
        // Three bytes go in and only the letter comes out, as the base class writes nothing for a
        // style switch.
        w.WriteLine("\2x\5", 3);
        w.PageBreak();
        w.EndDocument();
        w.Close();
    }
    EXPECT_EQ(writertest::ReadText(path), "x\r\n");
}
