// The end of the desktop session (SIGHUP) and SIGTERM with a titled script: a writable
// file is saved and the program ends without a word; a read-only file is never written,
// the session's end asks and SIGTERM keeps the work as a backup.
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

TEST_F(ShellTest, SessionEndAndSigterm_SaveAWritableFileAskOrBackUpForAReadOnlyOne)
{
    struct CASE {
        const char* name;
        int signal;
        bool readOnly;
        bool asks;  // the writer is asked (and cancels)
        bool saves; // the file itself takes the change
    };
    const CASE cases[] = {
        {"session end, writable", SIGHUP, false, false, true},
        {"session end, read-only", SIGHUP, true, true, false},
        {"SIGTERM, read-only", SIGTERM, true, false, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (!shell)
            SetUp();
        CTaviDoc& doc = shell->GetDocument();
        const std::string path = testenv::Root() + "/ending" + std::to_string(++n) + ".scp";
        ASSERT_TRUE(doc.SaveWithChecks(CString(path.c_str()), false, false, true));
        doc.SetPathName(CString(path.c_str()));
        if (c.readOnly)
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        const std::vector<unsigned char> before = testenv::ReadFile(path);
        DocPos pos(doc.GetFirstParagraph()->GetNext(), 0);
        for (char ch : std::string("Joe waits."))
            doc.TypeChar(pos, ch);
        ASSERT_TRUE(doc.IsModified());
        const CString backup = doc.GetBackupPath();
        boxes->answer = IDCANCEL;
        boxes->texts.clear();

        std::raise(c.signal);
        const bool ended = uitest::RunUntil([&] { return shell->GetFrame() == nullptr; }, c.asks ? 300 : 3000);
        if (c.asks) {
            ASSERT_FALSE(ended) << "the session's end dropped the work of a read-only script";
            EXPECT_EQ(boxes->texts, std::vector<std::string>{"Save changes to the current file?"});
            EXPECT_EQ(testenv::ReadFile(path), before);
            TearDown();
            continue;
        }
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(boxes->texts, std::vector<std::string>{});
        if (!c.saves)
            EXPECT_EQ(testenv::ReadFile(path), before) << "a read-only file was written";
        const CString kept = c.saves ? CString(path.c_str()) : backup;
        ASSERT_TRUE(shell->OpenDocument(kept)) << kept.GetString();
        // Typed at the start of the paragraph after "FADE IN:".
        const CParagraph* typed = doc.GetFirstParagraph()->GetNext();
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(std::string(typed->GetText(), size_t(typed->GetLength())).substr(0, 10), "Joe waits.");
        TearDown();
    }
}
