// The import command's model side: the checks before it, the new document it fills and
// what the writer is told.
#include "reports/import/ScriptImporter.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The temporary stream closes at the end of its statement, so the file is complete before its path
// is returned. Binary mode keeps line ends and control bytes just as the case gives them.
std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = testenv::FreshHome() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Gives one line per paragraph: its type number, a blank and its text. The length counts one
// character more than the text listed, so a paragraph of length 1 lists as "0 " with nothing after
// it, and a length below 1 must not occur.
std::string Listing(CTaviDoc& doc)
{
    std::string s;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        s += std::to_string(p->GetType()) + " " + std::string(p->GetText(), size_t(p->GetLength() - 1)) + "\n";
    return s;
}

} // namespace

TEST(ImportFile, FillsANewUntitledModifiedDocument)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    testsupport::MessageRecorder messages;
    // Blank lines make no paragraph of their own. The deep indent marks JOHN as a cue (type 10),
    // the smaller one marks the speech as dialogue (type 1).
    const std::string path =
        WriteFile("a.txt", "INT. HOUSE - DAY\n\nShe waits by the window for a long time.\n\n"
                           "                      JOHN\n          Hello.\n\n"
                           "INT. GARDEN - DAY\n\nHe waits too.\n\n                      JOHN\n          Well.\n");
    ScriptImporter(&doc).ImportFile(path.c_str(), ScriptImporter::FormatText);
    EXPECT_EQ(Listing(doc), "4 INT. HOUSE - DAY\n0 She waits by the window for a long time.\n10 JOHN\n1 Hello.\n"
                            "4 INT. GARDEN - DAY\n0 He waits too.\n10 JOHN\n1 Well.\n");
    EXPECT_EQ(std::string(doc.GetTitle()), "Untitled");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.texts.empty());
    // The headings got their breakdown pages, the cues their character.
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
}

TEST(ImportFile, RefusalsAndEmptyFiles)
{
    // The blank file is not refused like the other two: no message is expected, but the new script
    // gives way to a single paragraph saying that the import failed.
    struct Case {
        std::string name, bytes, message, listing;
    } cases[] = {
        // Refused before anything changes: the new script stays as File New made it.
        {"missing", "", "Unable to open file.", "2 FADE IN:\n0 \n"},
        {"blank.txt", "\n\n   \n\t\n", "", "0 Import failed\n"},
        {"doc.txt", "TaviDoc\x01" + std::string(100, '\0'),
         "The selected file is already a Tavistrel document.  Use the 'Open' command from the 'File' menu to open it.",
         "2 FADE IN:\n0 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviDoc doc;
        doc.OnNewDocument();
        testsupport::MessageRecorder messages;
        // The missing case names a file that is never written, so its bytes go unused.
        const std::string path = c.name == "missing" ? testenv::FreshHome() + "/nothing.txt" : WriteFile(c.name, c.bytes);
        ScriptImporter(&doc).ImportFile(path.c_str(), ScriptImporter::FormatText);
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(Listing(doc), c.listing);
    }
}

TEST(ImportFile, AFiftyMegabyteFileIsRefusedWithAMessage)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    testsupport::MessageRecorder messages;
    const std::string path = WriteFile("huge.txt", "INT. HOUSE - DAY\n");
    // The file grows with zero bytes to 50 x 1,048,576 = 52,428,800 bytes. It still begins with an
    // ordinary heading, so its size is what gets it refused.
    std::filesystem::resize_file(path, 50u << 20);
    ScriptImporter(&doc).ImportFile(path.c_str(), ScriptImporter::FormatText);
    EXPECT_EQ(messages.Last(), "The file is too large to import.");
    EXPECT_EQ(Listing(doc), "2 FADE IN:\n0 \n");
}
