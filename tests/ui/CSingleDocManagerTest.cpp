/*
 * Checks CSingleDocManager and its recent-file list against FakeDoc, which touches no files and
 * logs the calls that ask, create, open or set the modified flag. The tests compare that log as a
 * whole, so both the calls and their order are fixed. A test steers the outcome through
 * allowClose, the answer to the save question, and through the path: "bad" makes an open fail,
 * ".scb" keeps a file off the list.
 */
#include "platform/ui/CSingleDocManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
struct FakeDoc : IManagedDocument {
    bool SaveModified() override
    {
        log.push_back("ask");
        return allowClose;
    }
    bool NewDocument() override
    {
        log.push_back("new");
        return true;
    }
    bool OpenDocument(const CString& path) override
    {
        log.push_back("open " + path.Str());
        return path.Find("bad") < 0;
    }
    void SetModified(bool m) override { log.push_back(m ? "modified" : "clean"); }
    bool MayAddToRecentFiles(const CString& path) override { return path.Find(".scb") < 0; }
    bool allowClose = true;
    std::vector<std::string> log;
};
} // namespace

TEST(CSingleDocManager, NewAndOpen_AskFirstAndARefusalChangesNothing)
{
    FakeDoc doc;
    CSingleDocManager manager(doc);
    doc.allowClose = false;
    EXPECT_FALSE(manager.OnFileNew());
    EXPECT_FALSE(manager.OpenDocumentFile("/s/a.scp"));
    EXPECT_EQ(doc.log, (std::vector<std::string>{"ask", "ask"}));
    EXPECT_EQ(manager.GetRecentFiles().GetCount(), 0);
    doc.allowClose = true;
    doc.log.clear();
    EXPECT_TRUE(manager.OpenDocumentFile("/s/a.scp"));
    // An empty path ends the command before the save question, so the log below still holds a
    // single "ask".
    EXPECT_FALSE(manager.OnFileOpen([] { return CString(); })); // cancelled dialog
    EXPECT_EQ(doc.log, (std::vector<std::string>{"ask", "open /s/a.scp"}));
    EXPECT_EQ(manager.GetRecentFiles().GetCount(), 1);
}

TEST(CSingleDocManager, RecentFiles_NewestFirstFourAtMostAndAFailedEntryGoes)
{
    FakeDoc doc;
    CSingleDocManager manager(doc);
    int changes = 0;
    manager.onRecentChanged = [&] { changes++; };
    for (const char* p : {"/s/1.scp", "/s/2.scp", "/s/bad.scp", "/s/3.scp", "/s/4.scp", "/s/5.scp", "/s/b.scb"})
        manager.AddToRecentFileList(p);
    manager.AddToRecentFileList("/S/3.SCP"); // the same file in other case moves up
    CRecentFileList& list = manager.GetRecentFiles();
    // The loop leaves 5, 4, 3, bad: 1 and 2 fell off the end and b.scb was refused. The re-add
    // makes that /S/3.SCP, 5, 4, bad.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], CString("/S/3.SCP"));
    EXPECT_EQ(list[1], CString("/s/5.scp"));
    EXPECT_EQ(list[3], CString("/s/bad.scp"));
    doc.log.clear();
    manager.OnOpenRecentFile(3);
    // The modified flag is cleared after the writer agrees and before the open is tried.
    EXPECT_EQ(doc.log, (std::vector<std::string>{"ask", "clean", "open /s/bad.scp"}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_GT(changes, 0);
    // A refused close leaves the list and the document alone.
    doc.allowClose = false;
    doc.log.clear();
    manager.OnOpenRecentFile(0);
    EXPECT_EQ(doc.log, std::vector<std::string>{"ask"});
}

TEST(CRecentFileList, StoreAndMenuTexts)
{
    CRecentFileList list(4);
    list.Add("/a/x&y.scp");
    list.Add("/b/same.scp");
    list.Add("/c/same.scp");
    std::map<std::string, std::string> store;
    list.Save([&](const char* name, const CString& v) { store[name] = v.Str(); });
    EXPECT_EQ(store["File1"], "/c/same.scp");
    EXPECT_EQ(store["File4"], "");
    CRecentFileList back(4);
    // A name not in the store reads as an empty string, which makes no entry: three paths come
    // back.
    back.Load([&](const char* name) { return CString(store[name].c_str()); });
    ASSERT_EQ(back.GetCount(), 3);
    // The name alone unless two entries share it; ampersands doubled.
    EXPECT_EQ(back.MenuText(0), CString("&1 /c/same.scp"));
    // The first path added is now last, at index 2, so its number is 3.
    EXPECT_EQ(back.MenuText(2), CString("&3 x&&y.scp"));
}
