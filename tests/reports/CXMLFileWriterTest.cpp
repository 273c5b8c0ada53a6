/*
 * Checks the text the XML writer leaves on disk: escaping, element layout, and when the file takes
 * its final place. Most checks go through WriteXml, which opens a fresh file, lets a lambda write
 * to it, closes it and returns the contents. The last test handles the writer directly, because it
 * is about what happens when Close is not called.
 */
#include "reports/CXMLFileWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using writertest::FreshPath;
using writertest::ReadText;
using writertest::WriteText;

namespace {

std::string WriteXml(const std::function<void(CXMLFileWriter&)>& body)
{
    const std::string path = FreshPath("out.xml");
    CXMLFileWriter w;
    // A gtest ASSERT returns without a value, so it cannot be used in a function that returns a
    // string.
    EXPECT_TRUE(w.Open(path.c_str()));
    body(w);
    // Closing must come before reading, because until then the path may not hold the new contents.
    w.Close();
    return ReadText(path);
}

} // namespace

TEST(CXMLFileWriter, PutText_EscapesMarkupAndMapsTheCodePageToUnicode)
{
    // Bytes from 0xA0 up keep their value, so 0xE9 becomes 233, but those from 0x80 to 0x9F are
    // looked up: 0x92 becomes 8217, not 146. Some literals are split in two because a hex escape
    // would otherwise swallow a following letter such as b.
    struct CASE {
        const char* in;
        const char* out;
    } cases[] = {
        {"Tom & Jerry's", "Tom &amp; Jerry&apos;s"},
        {"<a href=\"x\">", "&lt;a href=&quot;x&quot;&gt;"},
        {"caf\xE9", "caf&#233;"},
        {"\x80 5", "&#8364; 5"},                                        // euro sign
        {"it\x92s \x93quoted\x94", "it&#8217;s &#8220;quoted&#8221;"}, // curly quotes
        {"a\x97" "b\x85", "a&#8212;b&#8230;"},                          // em dash, ellipsis
        {"\xA0\xFF", "&#160;&#255;"},
        {"tab\tline\r\n", "tab\tline\r\n"},
        // Characters XML cannot hold are dropped, so the file stays well-formed.
        {"a\x01\x1B\x7F" "b", "ab"},
        {"x\x81\x8D\x8F\x90\x9Dy", "xy"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(WriteXml([&](CXMLFileWriter& w) { w.PutText(c.in); }), c.out);
    }
}

TEST(CXMLFileWriter, Elements_AreIndentedByTabsOnLinesOfTheirOwn)
{
    const std::string text = WriteXml([](CXMLFileWriter& w) {
        w.WriteDeclaration("xml", "version=\"1.0\"");
        w.OpenElement("Project", "xmlns=\"urn:x\"");
        w.WriteElement("Name", "A & B");
        w.WriteElement("Empty", "");
        w.OpenElement("Inner");
        w.WriteIntElement("Level", -1);
        // The value is above the largest signed 32-bit integer, so it would print as negative if
        // it went through the signed path.
        w.WriteUIntElement("Id", 4000000000u);
        w.CloseElement("Inner");
        w.WriteElementLimited("Cut", "abcdef", 3);
        w.WriteDateTime("When", COleDateTime(2024, 3, 4, 8, 5, 9));
        w.WriteDateTimeElement("Day", COleDateTime(2024, 3, 4, 8, 5, 9), true, false);
        w.WriteDateTimeElement("Time", COleDateTime(2024, 3, 4, 8, 5, 9), false, true);
        // With neither the date nor the time asked for, no element is written at all, not even an
        // empty one.
        w.WriteDateTimeElement("Nothing", COleDateTime(2024, 3, 4), false, false);
        w.CloseElement("Project");
        EXPECT_EQ(w.GetDepth(), 0);
    });
    EXPECT_EQ(text, "<?xml version=\"1.0\"?>\r\n"
                    "<Project xmlns=\"urn:x\">\r\n"
                    "\t<Name>A &amp; B</Name>\r\n"
                    "\t<Empty />\r\n"
                    "\t<Inner>\r\n"
                    "\t\t<Level>-1</Level>\r\n"
                    "\t\t<Id>4000000000</Id>\r\n"
                    "\t</Inner>\r\n"
                    "\t<Cut>abc</Cut>\r\n"
                    "\t<When>2024-03-04T08:05:09</When>\r\n"
                    "\t<Day>2024-03-04</Day>\r\n"
                    "\t<Time>08:05:09</Time>\r\n"
                    "</Project>\r\n");
}

// A writer left open closes its file, but not while an exception unwinds it: an export
// that failed half way must not replace the earlier file.
TEST(CXMLFileWriter, Destructor_ClosesUnlessAnExceptionUnwindsIt)
{
    const std::string done = FreshPath("done.xml");
    {
        // Close is not called here; leaving the block runs the destructor, which has to finish the
        // file.
        CXMLFileWriter w;
        ASSERT_TRUE(w.Open(done.c_str()));
        w.WriteElement("A", "1");
    }
    EXPECT_EQ(ReadText(done), "<A>1</A>\r\n");

    const std::string failed = FreshPath("failed.xml");
    WriteText(failed, "earlier");
    try {
        CXMLFileWriter w;
        ASSERT_TRUE(w.Open(failed.c_str()));
        w.WriteElement("A", "1");
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    // Open succeeded and an element was written, yet the old text stands. Output must therefore
    // not reach the target path before the writer is closed.
    EXPECT_EQ(ReadText(failed), "earlier");
}
