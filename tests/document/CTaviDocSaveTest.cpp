// Saving, passwords, backups and the auto-save of the document file.
#include "common/CAppSettings.h"
#include "app/CTaviApp.h"
#include "bench/ScriptGenerator.h"
#include "document/ScriptFile.h"
#include "platform/base/CFile.h"
#include "platform/base/Time.h"
#include "tests/document/ScriptFileFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace filetest;

namespace {

// Fixture for saving tests: each test gets a titled or untitled document in a temporary folder, a
// clock it can move, and settings it may change freely. ScriptsInitialDir points at the folder, so
// the backups the tests look for turn up under folder/backups.
class SaveTest : public ScriptFileTest {
protected:
    void SetUp() override
    {
        ScriptFileTest::SetUp();
        // The copy is taken before ScriptsInitialDir changes. g_Settings is global, so without
        // putting this copy back in TearDown the folder and the auto-save values of one test would
        // reach the next.
        savedSettings = g_Settings;
        g_Settings.ScriptsInitialDir = folder.c_str();
        // 15 March 2024, 12:30:05 UTC.
        SetTimeSource([this] { return now; });
    }
    void TearDown() override
    {
        // The clock function holds a pointer to this fixture, and the tick function of the
        // auto-save test refers to a local variable of that test. Both have to be dropped here, or
        // a later test would call into objects that are gone.
        SetTimeSource({});
        SetTickSource({});
        g_Settings = savedSettings;
        ScriptFileTest::TearDown();
    }
    // A titled document on disk.
    std::string SaveAsTitled(const std::string& name)
    {
        const std::string path = Path(name);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so can't be used in
        // a function that returns the path.
        EXPECT_TRUE(doc.SaveWithChecks(path.c_str(), true, false, true));
        return path;
    }
    // Reads the password hash back from the file itself, not from the document, so it tells what
    // was really written. Zero stands for a file without a password. The probe's result is the
    // file version, 5 for each file saved here.
    DWORD StoredHash(const std::string& path)
    {
        DWORD hash = 0;
        EXPECT_EQ(ProbeScriptFile(path.c_str(), hash), 5);
        return hash;
    }

    // The tests change this to move the clock, since the time source reads it at each call. It
    // lies in the middle of a month, so no time zone can shift the month that backup names are
    // built from (2403).
    time_t now = 1710505805;
    CAppSettings savedSettings = g_Settings;
};

} // namespace

// Zero means "no password", so a real password must not hash to it. The values are also kept in
// saved files, where StoredHash finds them; a change to the function would no longer match files
// already written.
TEST(HashPassword, EmptyIsZeroAndNothingElseIs)
{
    EXPECT_EQ(CTaviDoc::HashPassword(""), 0u);
    // The characters four apart are equal, so folding the two halves gives zero, and 1 is returned
    // in its place.
    EXPECT_EQ(CTaviDoc::HashPassword("ABCDABCD"), 1u); // every byte of the fold cancels
    EXPECT_NE(CTaviDoc::HashPassword("Secret12"), CTaviDoc::HashPassword("Secret13"));
    EXPECT_EQ(CTaviDoc::HashPassword("A"), DWORD('A'));
    EXPECT_EQ(CTaviDoc::HashPassword("\xE9"), 0xFFFFFFE9u); // a signed character, sign-extended
}

// Runs each rule of the password dialog by itself. The lengths sit on the limits: 3 and 17
// characters are refused, 16 are accepted.
TEST(FilePasswordDlg, RulesGiveTheirMessagesAndEmptyThePassword)
{
    struct CASE {
        const char* password;
        const char* message; // null: accepted
    } cases[] = {
        {"", "Please enter a password"},
        {"abc", "Passwords must be at least 4 characters long"},
        {"abcdefghijklmnopq", "Passwords can be no longer than 16 characters"},
        {"abc def", "Spaces can't be used in the password"},
        {"abc-def", "Only letters and digits can be used in the password"},
        {"ab-", "Only letters and digits can be used in the password"}, // the character's message wins
        {"Secret12", nullptr},
        {"abcdefghijklmnop", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.password);
        // A new recorder for each case, so that exactly one message can be expected and none
        // carries over from the case before.
        MessageRecorder messages;
        CFilePasswordDlg dlg;
        dlg.m_password = c.password;
        EXPECT_EQ(dlg.OnOK(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], c.message);
            EXPECT_TRUE(dlg.m_password.IsEmpty());
        } else {
            EXPECT_TRUE(messages.texts.empty());
        }
    }
}

// Takes one file through its whole password life: assign, open, change, failed change, remove.
// Each stage starts from the file the last one left, so the order can't be changed, and the stored
// hash is read after each change.
TEST_F(SaveTest, Password_AssignChangeRemoveAndWrongPasswords)
{
    const std::string path = SaveAsTitled("story.scp");
    // Each prompt takes the next answer. Assigning asks twice, once for the password and once to
    // confirm it.
    prompt.answers = {"Secret12", "Secret12"};
    doc.OnAssignPassword();
    EXPECT_TRUE(messages.Saw("Your script is now protected"));
    EXPECT_EQ(prompt.prompts[0], "Password for story:");
    EXPECT_EQ(prompt.prompts[1], "Enter again to confirm:");
    EXPECT_EQ(StoredHash(path), CTaviDoc::HashPassword("Secret12"));

    // A wrong password says so and asks again; the right one then opens the script. It
    // once ended the program, dropping the script that was open.
    const std::string wrong = "Incorrect password -- please try again.";
    // Both lists are emptied because the checks after the open compare them whole, not just for a
    // text they contain.
    prompt.prompts.clear();
    messages.texts.clear();
    prompt.answers = {"Wrong123", "Secret12"};
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(prompt.prompts, (std::vector<std::string>{"Enter password:", "Enter password:"}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{wrong});
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "Secret12");
    // Cancel after a wrong password, and a password whose 32-bit hash collides
    // (characters four apart swapped), which the salted verifier refuses before anything
    // is read: the open fails and the script that was open stays as it was.
    ASSERT_EQ(CTaviDoc::HashPassword("eecrSt12"), CTaviDoc::HashPassword("Secret12"));
    // Kept to show that a failed open doesn't rebuild the document: the same paragraph object must
    // still be first, with its text intact.
    CParagraph* first = doc.GetFirstParagraph();
    for (const char* answer : {"Wrong123", "eecrSt12"}) {
        SCOPED_TRACE(answer);
        messages.texts.clear();
        // A single answer is queued, so the prompt that follows the refusal finds none left and
        // counts as Cancel.
        prompt.answers = {answer};
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(messages.texts, std::vector<std::string>{wrong});
        EXPECT_EQ(doc.GetFirstParagraph(), first);
        EXPECT_EQ(std::string(first->GetText(), size_t(first->GetLength())), "FADE IN: ");
    }
    // Three wrong passwords end the open as a cancel does.
    messages.texts.clear();
    // The fourth answer is the right one. If the open asked a fourth time it would succeed, and
    // the check for failure would catch it.
    prompt.answers = {"Wrong123", "Wrong124", "Wrong125", "Secret12"};
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(messages.texts, std::vector<std::string>(3, wrong));
    EXPECT_EQ(doc.GetFirstParagraph(), first);
    prompt.answers = {"Secret12"};
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "Secret12");
    EXPECT_EQ(std::string(doc.GetFirstParagraph()->GetText(), size_t(doc.GetFirstParagraph()->GetLength())), "FADE IN: ");

    // Two answers are enough to change a password that exists: the new one and its confirmation.
    // The old one isn't asked for, and the message differs from that of a first assignment.
    prompt.answers = {"Other999", "Other999"};
    doc.OnAssignPassword();
    EXPECT_TRUE(messages.Saw("Password changed successfully"));
    EXPECT_EQ(prompt.prompts.back(), "Enter again to confirm:");
    EXPECT_EQ(StoredHash(path), CTaviDoc::HashPassword("Other999"));

    // The confirmation differs in its last character. The file must keep the hash of Other999,
    // which shows that nothing is written before both entries agree.
    prompt.answers = {"Third123", "Third124"};
    doc.OnAssignPassword();
    EXPECT_TRUE(messages.Saw("Entered passwords don't match -- operation aborted."));
    EXPECT_EQ(StoredHash(path), CTaviDoc::HashPassword("Other999"));

    doc.OnRemovePassword();
    EXPECT_TRUE(messages.Saw("Remove password protection for story?"));
    EXPECT_TRUE(messages.Saw("Password protection removed for story"));
    EXPECT_EQ(StoredHash(path), 0u);
    // With the list empty, one prompt during the open would show. A file whose hash is zero has to
    // open without asking.
    prompt.prompts.clear();
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(prompt.prompts.empty());
}

// A password counts only once it is in the file. When the write fails, the document must give the
// new password up again; otherwise it would claim a protection that the file on disk doesn't have.
TEST_F(SaveTest, Password_SuccessIsReportedOnlyWhenTheFileWasWritten)
{
    const std::string path = SaveAsTitled("locked.scp");
    ::chmod(path.c_str(), 0444);
    prompt.answers = {"Secret12", "Secret12"};
    doc.OnAssignPassword();
    EXPECT_FALSE(messages.Saw("Your script is now protected"));
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "");
    EXPECT_EQ(StoredHash(path), 0u);

    // An empty path makes the document untitled, so there is no file that could be rewritten with
    // a password.
    doc.SetPathName("");
    messages.texts.clear();
    doc.OnAssignPassword();
    EXPECT_TRUE(messages.Saw("A password can't be assigned to an untitled script.  Use the Save As command to "
                             "name your script, then try again."));
}

// Follows one document through the questions a save can ask: for a name, about a newer version,
// and about unsaved changes. The number of prompts in asked shows when Save As ran and when it
// didn't.
TEST_F(SaveTest, SaveCommands_UntitledNewerVersionsAndUnsavedChanges)
{
    const std::string newer =
        "The current file was last saved using a more recent version of Tavistrel. If you proceed, the file "
        "(version 6) will be overwritten by the older version (5). Any data unique to version 6 will be lost.";
    std::vector<std::string> asked; // the Save As prompt's calls: "title|path"
    std::string chosen;
    // The prompt is static, shared by all documents, and the function refers to locals of this
    // test. It is therefore cleared at the end, before those locals go away.
    CTaviDoc::SetSaveAsPrompt([&](const CString& title, const CString& path) {
        asked.push_back(std::string(title.GetString()) + "|" + path.GetString());
        return CString(chosen.c_str());
    });

    // No path, or one ending in "Untitled.scp": Save runs Save As, which takes the
    // pending path first and remembers the chosen name.
    doc.SetPendingPath(Path("pending.scp").c_str());
    chosen = Path("chosen.scp");
    ASSERT_TRUE(doc.DoFileSave());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Save As|" + Path("pending.scp"));
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), chosen);
    doc.SetPathName(Path("Untitled.scp").c_str());
    chosen.clear(); // cancelled
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(asked.size(), 2u);
    doc.SetPathName(Path("untitled.scp").c_str()); // compared with case: a real name
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(asked.size(), 2u);

    // A file of a newer version: replacing saves ask first (Cancel is the default and
    // aborts); backups and the auto-save never ask.
    doc.SetPathName(Path("newer.scp").c_str());
    doc.SetTitle("newer");
    // No newer.scp exists yet, so the question comes from the version the document carries and not
    // from a file on disk. It also lets the next checks tell by the file's presence whether
    // something was written.
    doc.SetFileVersion(6);
    doc.SetModifiedFlag(TRUE);
    messages.texts.clear();
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(messages.texts, (std::vector<std::string>{newer, "Save aborted"}));
    EXPECT_FALSE(CFile::Exists(Path("newer.scp").c_str()));
    messages.texts.clear();
    doc.DoBackup();
    doc.DoAutoSave();
    EXPECT_TRUE(messages.texts.empty()) << messages.Last();
    EXPECT_TRUE(CFile::Exists(Path("newer.scp").c_str()));
    EXPECT_TRUE(CFile::Exists((folder + "/backups/newer2403.scb").c_str()));
    // A save brings the document's version down to 5, so 6 is set again to make the next save ask.
    doc.SetFileVersion(6);
    messages.answer = IDOK;
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(doc.GetFileVersion(), 5);

    // SaveModified: nothing to ask when unmodified; Cancel keeps the document; No drops
    // the changes; Yes saves.
    EXPECT_TRUE(doc.SaveModified());
    doc.SetModifiedFlag(TRUE);
    // The order matters: Cancel and No both leave the document modified, so setting the flag once
    // serves all three, while Yes clears it and must come last. No returns TRUE although the flag
    // stays set: the caller may go on, and dropping the changes is left to it.
    for (const auto& [answer, result, modified] :
         {std::tuple{IDCANCEL, FALSE, TRUE}, std::tuple{IDNO, TRUE, TRUE}, std::tuple{IDYES, TRUE, FALSE}}) {
        SCOPED_TRACE(answer);
        messages.texts.clear();
        messages.answer = answer;
        EXPECT_EQ(doc.SaveModified(), result);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Save changes to the current file?"});
        EXPECT_EQ(doc.IsModified(), modified);
    }
    CTaviDoc::SetSaveAsPrompt({});
}

// A save that fails must leave the old file byte for byte, keep the document modified and under
// its old name, and give one message with the reason. Three causes are tried: no room, an
// impossible folder and a read-only file.
TEST_F(SaveTest, FailedSave_LeavesThePreviousFileAndSaysSo)
{
    const std::string path = SaveAsTitled("keep.scp");
    const Bytes before = testenv::ReadFile(path);
    // Makes the script large enough for its file to pass the limit of 8192 bytes set below.
    GenerateScript(doc, 20, 3);
    AddHeadingDetails(doc);
    doc.SetModifiedFlag(TRUE);
    {
        // A disk that takes no file past 8 KiB.
        testenv::FileSizeLimit limit(8192);
        messages.texts.clear();
        EXPECT_FALSE(doc.SaveWithChecks(path.c_str(), true, false, true));
    }
    ASSERT_EQ(messages.texts.size(), 1u);
    // The last part is the system's own text for EFBIG, the error of a write beyond the file size
    // limit.
    EXPECT_EQ(messages.texts[0], "Unable to create the file " + path + ".  File too large.");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(testenv::ReadFile(path) == before);
    // No temporary is left beside it.
    EXPECT_EQ(std::system(("test $(ls '" + folder + "' | wc -l) -eq 1").c_str()), 0);

    // A folder that cannot hold the file (here: it is a file).
    const std::string inFile = path + "/story.scp";
    messages.texts.clear();
    EXPECT_FALSE(doc.SaveWithChecks(inFile.c_str(), true, false, true));
    ASSERT_EQ(messages.texts.size(), 1u);
    // Only the beginning is compared (rfind with position 0 is a starts-with test), as the
    // system's reason follows it.
    EXPECT_EQ(messages.texts[0].rfind("Unable to create the file " + inFile + ".  ", 0), 0u) << messages.texts[0];
    // The new name may be taken only after the file was written, so the document still belongs to
    // keep.scp.
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
    EXPECT_TRUE(testenv::ReadFile(path) == before);

    ::chmod(path.c_str(), 0444);
    messages.texts.clear();
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_TRUE(messages.Saw("Unable to save. The current file is read-only."));
    EXPECT_TRUE(testenv::ReadFile(path) == before);
}

// Kills a process at random moments while it saves over the same file, and probes the file after
// each kill. It passes only if a reader finds a whole file at any moment, the old one or the new
// one, so writing straight into the target would fail here.
TEST_F(SaveTest, KilledSave_NeverLeavesAFileThatFailsTheProbe)
{
    GenerateScript(doc, 60, 11);
    AddHeadingDetails(doc);
    // A whole file must be there before the first round, because the kill can come before the
    // child has finished one save.
    const std::string path = SaveAsTitled("killed.scp");
    // A fixed seed gives the same series of delays on each run, from 0 to 3999 microseconds.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; round++) {
        const pid_t child = fork();
        // The child never leaves this loop, so it can't run on into the rest of the test or the
        // fixture's clean-up.
        if (child == 0) {
            MessageRecorder quiet;
            for (;;)
                doc.OnSaveDocument(path.c_str());
        }
        usleep(useconds_t(random() % 4000));
        // SIGKILL can't be caught, so the child gets no chance to finish or tidy up. Waiting for
        // it afterwards makes sure that nothing writes any more when the file is probed.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        DWORD hash = 0;
        ASSERT_EQ(ProbeScriptFile(path.c_str(), hash), 5) << round;
    }
    // Saves cut short leave their temporaries, named as the file with a dot and six characters
    // added.
    std::system(("rm -f '" + path + "'.??????").c_str());
}

// The name of a backup is the document's base name, two digits each of year and month, and .scb.
// One file therefore serves a whole month, and a new month starts another.
TEST_F(SaveTest, Backups_AreNamedByBaseNameAndMonthAndFollowTheClock)
{
    doc.SetTitle("");
    EXPECT_EQ(std::string(doc.GetBackupPath().GetString()), folder + "/backups/Untitled2403.scb");
    const std::string path = SaveAsTitled("Draft.scp");
    EXPECT_EQ(std::string(doc.GetBackupPath().GetString()), folder + "/backups/Draft2403.scb");
    doc.SetModifiedFlag(TRUE);
    doc.DoBackup();
    EXPECT_TRUE(doc.IsModified()); // a backup keeps the modified flag
    DWORD hash = 0;
    EXPECT_EQ(ProbeScriptFile((folder + "/backups/Draft2403.scb").c_str(), hash), 5);
    now += 31 * 86400; // April
    doc.DoBackup();
    EXPECT_EQ(ProbeScriptFile((folder + "/backups/Draft2404.scb").c_str(), hash), 5);

    // A document read from a version-4 file is not backed up.
    doc.SetFileVersion(4);
    // From 15 April this leads to 16 May, a month with no backup so far. A missing Draft2405.scb
    // then proves that nothing was written.
    now += 31 * 86400;
    doc.DoBackup();
    EXPECT_FALSE(CFile::Exists((folder + "/backups/Draft2405.scb").c_str()));
    doc.SetFileVersion(5);

    // Lock backups: seconds of the UTC time counted from 1990, the post-lock one later.
    now = 1710505805;
    ASSERT_TRUE(doc.DoLockBackup(false, "FIRST PRD DRFT"));
    ASSERT_TRUE(doc.DoLockBackup(true, "FIRST PRD DRFT"));
    std::tm t{};
    gmtime_r(&now, &t);
    // tm_year counts from 1900 and 32850 is 90 times 365, so each year counts as 365 days. For 15
    // March 2024: 124 * 365 + 75 - 32850 = 12485 days, which with 12:30:05 makes 1078749005
    // seconds.
    const long long seconds =
        ((((long long)(t.tm_year) * 365 + t.tm_yday + 1 - 32850) * 24 + t.tm_hour) * 60 + t.tm_min) * 60 + t.tm_sec;
    const std::string pre = CString::Formatted("[T%010lld][PRE LOCK 001][FIRST PRD DRFT].scb", seconds).GetString();
    // The clock stands still between the two calls, so the extra second comes from the lock backup
    // itself. It keeps the two names apart in time and in order.
    const std::string post = CString::Formatted("[T%010lld][POST LOCK 001][FIRST PRD DRFT].scb", seconds + 1).GetString();
    EXPECT_TRUE(CFile::Exists((folder + "/backups/" + pre).c_str())) << pre;
    EXPECT_TRUE(CFile::Exists((folder + "/backups/" + post).c_str())) << post;
    // Writing a lock backup must not turn the document into that backup; the next save still goes
    // to Draft.scp.
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
}

TEST_F(SaveTest, AutoSave_FollowsKeystrokesAndTheTickClock)
{
    // AutoSaveTick isn't handed the application but works with this object's last tick and
    // keystroke count, so it has to exist before the first call.
    CTaviApp app;
    DWORD tick = 100000;
    // Ticks are milliseconds while AutoInterval is in seconds: a step of 301000 is just past the
    // interval of 300.
    SetTickSource([&] { return tick; });
    g_Settings.AutoSave = 1;
    g_Settings.AutoBackup = 0;
    g_Settings.AutoKeys = 500;
    g_Settings.AutoInterval = 300;

    // Untitled: said once.
    doc.SetModifiedFlag(TRUE);
    app.m_lastAutoSaveTick = tick;
    tick += 301000;
    doc.AutoSaveTick();
    tick += 301000;
    doc.AutoSaveTick();
    int untitled = 0;
    for (const std::string& t : messages.texts)
        untitled += t == "Unable to auto-save: document is still untitled. Use 'Save As' to assign a title to the "
                         "document.";
    EXPECT_EQ(untitled, 1);

    const std::string path = SaveAsTitled("auto.scp");
    const Bytes saved = testenv::ReadFile(path);
    // Changes the contents, so that comparing the file with its saved bytes tells whether an
    // auto-save took place.
    GenerateScript(doc, 1, 2);
    AddHeadingDetails(doc);
    doc.SetModifiedFlag(TRUE);
    app.m_lastAutoSaveTick = tick;
    tick += 200000; // neither trigger yet
    doc.AutoSaveTick();
    EXPECT_TRUE(testenv::ReadFile(path) == saved);
    app.m_keystrokes = 500; // the keystroke trigger
    doc.AutoSaveTick(true);  // but input is waiting: the trigger is spent
    EXPECT_TRUE(testenv::ReadFile(path) == saved);
    // 200000 and 101000 make 301000 since the last auto-save. The pass held back by waiting input
    // therefore must not have restarted the interval.
    tick += 101000; // past the interval
    doc.AutoSaveTick();
    EXPECT_FALSE(testenv::ReadFile(path) == saved);
    EXPECT_FALSE(doc.IsModified());
    // The next interval counts from this save, not from the time the last one was due.
    EXPECT_EQ(app.m_lastAutoSaveTick, tick);
}
