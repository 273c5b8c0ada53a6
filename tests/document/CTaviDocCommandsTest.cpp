// The document's menu commands on the whole script: stepping through bookmarks and
// revisions, the Auto-Number switch, the Omit Scene gate, and mailing the script through
// the desktop's mail program (a stand-in on PATH records what it was asked).
#include "app/CTaviApp.h"
#include "bench/ScriptGenerator.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "tests/document/EditFixture.h"
#include "tests/support/FakeMailProgram.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using testsupport::RevisionSession;

namespace {

std::vector<std::pair<BYTE, const char*>> TwoScenes()
{
    return {{PT_SCENE, "INT. HALL - DAY"},
            {PT_ACTION, "Anna hangs her coat on the hook by the mirror."},
            {PT_CUE, "ANNA"},
            {PT_DIALOGUE, "Is anybody home? I brought the papers."},
            {PT_SCENE, "INT. STAIRS - DAY"},
            {PT_ACTION, "Anna climbs slowly, one hand on the banister."},
            {PT_ACTION, "A door at the top stands half open."}};
}

bool CanUndo(CTaviDoc& doc)
{
    CString text;
    return doc.OnUpdateEditUndo(text) != FALSE;
}

} // namespace

// Next and Prior Bookmark walk from the current paragraph; at either end, or without
// bookmarks, the error sound and no move. Prior never reaches the sentinel.
TEST(CTaviDocCommands, Bookmarks_NextAndPriorStepFromTheCurrentParagraph)
{
    testsupport::UiRecorder ui;
    CTaviDoc doc;
    edittest::BuildScript(doc, edittest::StandardScript());
    EXPECT_FALSE(doc.GotoAdjacentBookmark(true));
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    CParagraph* second = doc.GetParagraphByIndex(1);
    CParagraph* fourth = doc.GetParagraphByIndex(3);
    doc.SetBookmark(second);
    doc.SetBookmark(fourth);
    doc.UpdateCurrentPara(nullptr, doc.GetFirstParagraph());
    ASSERT_TRUE(doc.GotoAdjacentBookmark(true));
    EXPECT_EQ(doc.GetCurrentPara(), second);
    ASSERT_TRUE(doc.GotoAdjacentBookmark(true));
    EXPECT_EQ(doc.GetCurrentPara(), fourth);
    ui.sounds.clear();
    EXPECT_FALSE(doc.GotoAdjacentBookmark(true)) << "the last bookmark has no next";
    EXPECT_EQ(doc.GetCurrentPara(), fourth);
    ASSERT_TRUE(doc.GotoAdjacentBookmark(false));
    EXPECT_EQ(doc.GetCurrentPara(), second);
    EXPECT_FALSE(doc.GotoAdjacentBookmark(false)) << "nothing before the first";
    EXPECT_EQ(doc.GetCurrentPara(), second);
    EXPECT_EQ(ui.sounds, (std::vector<int>{SOUND_ERROR, SOUND_ERROR}));
}

// Next Revised Scene and Paragraph find what changed since the lock; nothing further
// gives the error sound; without a locked draft they refuse.
TEST(CTaviDocCommands, GotoRevision_FindsTheRevisedSceneAndParagraph)
{
    testsupport::UiRecorder ui;
    RevisionSession s;
    s.Build(TwoScenes());
    CTaviDoc& doc = s.doc;
    doc.UpdateCurrentPara(nullptr, doc.GetFirstParagraph());
    EXPECT_FALSE(doc.GotoRevision(true, true)) << "no locked draft";
    s.StartAndLock();
    CParagraph* changed = doc.GetParagraphByIndex(6);
    doc.ReplaceParaText(changed, "A door at the top stands wide open.", -1, true, 0, false);
    doc.UpdateCurrentPara(nullptr, doc.GetFirstParagraph());
    ui.sounds.clear();
    ASSERT_TRUE(doc.GotoRevision(true, true));
    EXPECT_EQ(doc.GetCurrentPara(), doc.GetParagraphByIndex(4)) << "the second scene starts a revised scene";
    ASSERT_TRUE(doc.GotoRevision(true, false));
    EXPECT_EQ(doc.GetCurrentPara(), changed);
    EXPECT_FALSE(doc.GotoRevision(true, false));
    EXPECT_EQ(doc.GetCurrentPara(), changed);
    ASSERT_TRUE(doc.GotoRevision(false, true));
    EXPECT_EQ(doc.GetCurrentPara(), doc.GetParagraphByIndex(4));
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

// Auto-Number asks before each switch, renumbers the unlocked runs when it comes on,
// empties the undo ring either way, and Cancel changes nothing. Outside tracking it shows
// checked and disabled and does nothing.
TEST(CTaviDocCommands, AutoNumber_AsksAndSwitchesOnlyWhileTracking)
{
    testsupport::UiRecorder ui(IDOK);
    RevisionSession s;
    s.Build(TwoScenes());
    CTaviDoc& doc = s.doc;
    bool checked = false;
    EXPECT_FALSE(doc.OnUpdateAutoNumber(checked));
    EXPECT_TRUE(checked);
    doc.OnToggleAutoNumber();
    EXPECT_TRUE(ui.boxes.texts.empty());

    s.StartAndLock();
    // A new scene between the locked ones, numbered by hand.
    auto* inserted = new CParagraph("INT. CELLAR - NIGHT", PT_SCENE);
    doc.LinkParagraphAfter(inserted, doc.GetParagraphByIndex(3));
    doc.ToggleSceneNumber(inserted);
    doc.SetSceneNumberText(inserted, "7", false);
    ASSERT_TRUE(doc.OnUpdateAutoNumber(checked));
    EXPECT_TRUE(checked);
    ui.boxes.texts.clear();
    doc.OnToggleAutoNumber();
    EXPECT_EQ(ui.boxes.Last(), "If you disable auto-number, you'll have to manually number all new scenes and ensure "
                               "that the numbers are consecutive.");
    EXPECT_EQ(doc.GetAutoNumber(), 0);
    EXPECT_FALSE(CanUndo(doc));
    EXPECT_EQ(std::string(inserted->GetSceneNumber()), "7");
    doc.SetSceneNumberText(inserted, "9", false);
    {
        testsupport::UiRecorder cancel(IDCANCEL);
        doc.OnToggleAutoNumber();
        EXPECT_EQ(doc.GetAutoNumber(), 0) << "Cancel leaves it off";
    }
    doc.OnToggleAutoNumber();
    EXPECT_EQ(ui.boxes.Last(), "Activating auto-number will recalculate all unlocked numbers, overwriting any numbers "
                               "you entered manually. This operation cannot be undone.");
    EXPECT_EQ(doc.GetAutoNumber(), 1);
    EXPECT_EQ(std::string(inserted->GetSceneNumber()), "1A") << "numbered from its locked neighbours";
    EXPECT_FALSE(CanUndo(doc));
}

// Omit Scene is enabled on a locked scene of a locked draft and checked once it is omitted.
TEST(CTaviDocCommands, OmitScene_GateFollowsTheLockedSceneAndItsOmission)
{
    testsupport::UiRecorder ui(IDYES);
    RevisionSession s;
    s.Build(TwoScenes());
    CTaviDoc& doc = s.doc;
    bool checked = false;
    doc.UpdateCurrentPara(nullptr, doc.GetParagraphByIndex(4));
    EXPECT_FALSE(doc.OnUpdateOmitScene(checked)) << "no locked draft";
    s.StartAndLock();
    doc.UpdateCurrentPara(nullptr, doc.GetParagraphByIndex(1));
    EXPECT_FALSE(doc.OnUpdateOmitScene(checked)) << "inside a scene's body no scene follows before the next heading";
    doc.UpdateCurrentPara(nullptr, doc.GetParagraphByIndex(4));
    ASSERT_TRUE(doc.OnUpdateOmitScene(checked));
    EXPECT_FALSE(checked);
    doc.DoCmdOmit();
    ASSERT_TRUE(doc.OnUpdateOmitScene(checked));
    EXPECT_TRUE(checked);
}


// E-mail Script: an untitled script goes out from a copy named after its title in a
// private temporary folder, and the document stays untitled and modified; a saved,
// unchanged script goes out as its own file. The mail program's failure is reported.
TEST(CTaviDocCommands, SendMail_AttachesTheScriptThroughTheMailProgram)
{
    testenv::FreshHome();
    testsupport::FakeMailProgram mail;
    testsupport::UiRecorder ui;
    CTaviApp app;
    ASSERT_TRUE(app.CanSendMail());
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.SetTitle("Untitled");
    edittest::BuildScript(doc, edittest::StandardScript());
    AddHeadingDetails(doc);
    doc.SetModifiedFlag(TRUE);
    doc.OnFileSendMail();
    EXPECT_TRUE(ui.boxes.texts.empty()) << ui.boxes.Last();
    const std::string args = mail.Args();
    EXPECT_EQ(args.substr(0, args.find("--attach")), "--utf8\n--subject\nUntitled.scp\n");
    const size_t at = args.find("--attach\n");
    ASSERT_NE(at, std::string::npos);
    const std::string attached = args.substr(at + 9, args.size() - at - 10);
    EXPECT_EQ(attached.substr(attached.rfind('/') + 1), "Untitled.scp");
    EXPECT_EQ(attached.find(std::getenv("HOME")), std::string::npos) << "a temporary copy";
    std::ifstream copy(mail.folder + "/attached");
    std::string head(16, '\0');
    copy.read(head.data(), 16);
    EXPECT_NE(head.find("TaviDoc"), std::string::npos) << "the attachment is a script file";
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(ui.boxes.texts.empty());

    // Saved and unchanged: the file itself.
    const CString path = CString(std::getenv("HOME")) + "/Heist.scp";
    ASSERT_TRUE(doc.SaveWithChecks(path, true, false, false));
    doc.SetTitle("Heist.scp");
    ::unlink(mail.log.c_str());
    doc.OnFileSendMail();
    EXPECT_EQ(mail.Args(), "--utf8\n--subject\nHeist.scp\n--attach\n" + std::string(path) + "\n");
}

TEST(CTaviDocCommands, SendMail_FailureAndAbsenceOfTheMailProgram)
{
    testenv::FreshHome();
    {
        testsupport::FakeMailProgram failing(4);
        testsupport::UiRecorder ui;
        CTaviApp app;
        CTaviDoc doc;
        doc.OnNewDocument();
        doc.SetTitle("Untitled");
        doc.OnFileSendMail();
        EXPECT_EQ(ui.boxes.texts, std::vector<std::string>{"Failed to send message."});
    }
    // A setting naming no program leaves the command with nothing to run.
    testsupport::UiRecorder ui;
    CTaviApp app;
    app.WriteSettingString("MailProgram", "/nonexistent/mailer");
    EXPECT_FALSE(app.CanSendMail());
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.OnFileSendMail();
    EXPECT_TRUE(ui.boxes.texts.empty());
}
