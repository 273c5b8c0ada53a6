#include "companions/installer/CTaviInstallApp.h"

#include "common/GlobalAtom.h"
#include "companions/shared/InstallRecord.h"
#include "platform/base/CSettingsStore.h"
#include "tests/companions/CompanionFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace testsupport;

namespace {

// Reads HOME at each call, so the paths follow the environment of the running test. HOME must be
// set, since a std::string cannot be built from a null pointer.
std::string Prefix() { return std::string(std::getenv("HOME")) + "/opt"; }
std::string Program() { return Prefix() + "/lib/tavistrel2/TAVISTREL2"; }
std::string Data() { return Prefix() + "/share/tavistrel2"; }

// A fresh install of `version` under Prefix(); the message boxes answered by `answer`.
int FreshInstall(const std::string& version, RecordingInstallUi& ui, MessageRecorder& boxes)
{
    // The recorder is not handed on: it receives the message boxes simply by being alive during
    // the run, so it must be created before the installer starts.
    return RunInstaller(StandInPayload(version), ui, {"--prefix", Prefix()});
}

// Searches for a part of the text in the messages recorded so far; a test that asks about a later
// run clears boxes.texts first.
bool Shown(const MessageRecorder& boxes, const std::string& text)
{
    for (const std::string& t : boxes.texts)
        if (t.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(Installer, FreshInstallPutsEveryFileInPlaceAndRecordsIt)
{
    MessageRecorder boxes(IDNO);
    RecordingInstallUi ui;
    ASSERT_EQ(FreshInstall("2.0.0.5", ui, boxes), 0) << boxes.Last();
    // The recorded flag says whether the dialog was opened for an update; false means a first
    // install.
    EXPECT_EQ(ui.confirms, std::vector<bool>{false});
    EXPECT_EQ(ui.successes, std::vector<std::string>{"Installation complete!"});

    EXPECT_NE(ReadText(Program()).find("2.0.0.5"), std::string::npos);
    EXPECT_TRUE(::access(Program().c_str(), X_OK) == 0);
    EXPECT_EQ(ReadText(Data() + "/Feature.stp"), "preset");
    EXPECT_TRUE(::access((Prefix() + "/lib/tavistrel2/tavirem2").c_str(), X_OK) == 0);
    EXPECT_TRUE(::access((Prefix() + "/lib/tavistrel2/tavi_updater").c_str(), X_OK) == 0);
    EXPECT_EQ(GetAppPathFolder(), CString((Prefix() + "/lib/tavistrel2").c_str()));
    const std::string manifest = ReadText(Data() + "/uninstall.manifest");
    // The newline added in the check makes the path match to its end; without it "folder " plus
    // the prefix would also be found at the start of a longer path.
    for (const std::string& listed : {"file " + Program(), "file " + Data() + "/BlackWhite.scm", "folder " + Prefix()})
        EXPECT_NE(manifest.find(listed + "\n"), std::string::npos) << listed;
    CString scripts;
    ProgramStore().QueryString("Settings", "ScriptsInitialDir", scripts);
    EXPECT_TRUE(FileExists(std::string(scripts) + "/Sample Script.scp"));
    // The reports question was asked once and answered No (its default).
    EXPECT_TRUE(Shown(boxes, "diagnostic report"));
    // Answered and agreed are kept apart: a No counts as an answer, so the question need not come
    // again, but it is not consent.
    EXPECT_TRUE(ReportsAnswered());
    EXPECT_FALSE(ReportsAgreed());
}

TEST(Installer, AnUpdateKeepsTheUsersSettingsAndFiles)
{
    MessageRecorder boxes(IDYES);
    RecordingInstallUi ui;
    ASSERT_EQ(FreshInstall("2.0.0.5", ui, boxes), 0);
    ProgramStore().SetDword("Settings", "Mute", 1);
    testenv::WriteFile(Prefix() + "/lib/tavistrel2/notes.txt", TextBytes("mine"));
    testenv::WriteFile(Data() + "/Mine.stp", TextBytes("my preset"));
    // Forgets the messages of the first install, whose reports question would otherwise make the
    // check after the update fail.
    boxes.texts.clear();

    RecordingInstallUi update;
    ASSERT_EQ(RunInstaller(StandInPayload("2.0.0.6"), update, {}), 0) << boxes.Last();
    EXPECT_EQ(update.confirms, std::vector<bool>{true});
    EXPECT_EQ(update.successes, std::vector<std::string>{"Update complete!"});
    EXPECT_NE(ReadText(Program()).find("2.0.0.6"), std::string::npos);
    DWORD mute = 0;
    EXPECT_TRUE(ProgramStore().QueryDword("Settings", "Mute", mute) && mute == 1);
    EXPECT_EQ(ReadText(Prefix() + "/lib/tavistrel2/notes.txt"), "mine");
    EXPECT_EQ(ReadText(Data() + "/Mine.stp"), "my preset");
    EXPECT_FALSE(Shown(boxes, "diagnostic report")) << "answered at the first install";
    // The update's manifest still lists what the first install made.
    EXPECT_NE(ReadText(Data() + "/uninstall.manifest").find("folder " + Prefix() + "\n"), std::string::npos);
}

// An update unpacks the new program's version into a private folder of its own (made by
// mkdtemp, for the owner only), never writes a program there to be run, and leaves nothing
// behind in the temporary folder.
TEST(Installer, AnUpdateStagesInAPrivateFolderAndLeavesNothingBehind)
{
    namespace fs = std::filesystem;
    const std::string tmp = std::string(std::getenv("HOME")) + "/tmp";
    fs::create_directories(tmp);
    // Set before the first install and kept until the test ends, so the temporary files of both
    // runs go to a folder that holds nothing else.
    ScopedEnv tmpdir("TMPDIR", tmp);
    MessageRecorder boxes(IDYES);
    RecordingInstallUi first;
    ASSERT_EQ(FreshInstall("2.0.0.5", first, boxes), 0) << boxes.Last();
    EXPECT_TRUE(fs::is_empty(tmp));

    // Looks into the temporary folder from inside ShowSuccess, while the installer is still
    // running and its staging folder still exists. After the run there would be nothing left to
    // examine.
    struct WatchingUi : RecordingInstallUi {
        bool ShowSuccess(const CString& text) override
        {
            for (const auto& entry : fs::directory_iterator(folder)) {
                staging.push_back(entry.path().filename().string());
                // Comparing the complete permission bits also rules out access for group and
                // others, not just missing rights of the owner.
                EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_all) << entry.path();
                for (const auto& file : fs::recursive_directory_iterator(entry.path()))
                    EXPECT_EQ(file.status().permissions() & fs::perms::owner_exec, fs::perms::none)
                        << file.path() << " could be run";
            }
            return RecordingInstallUi::ShowSuccess(text);
        }
        std::string folder;
        std::vector<std::string> staging;
    } update;
    update.folder = tmp;
    ASSERT_EQ(RunInstaller(StandInPayload("2.0.0.6"), update, {}), 0) << boxes.Last();
    EXPECT_EQ(update.successes, std::vector<std::string>{"Update complete!"});
    // Exactly one entry also proves that the look into the folder took place; the checks inside
    // the loops would pass unnoticed on an empty folder.
    ASSERT_EQ(update.staging.size(), 1u);
    EXPECT_EQ(update.staging[0].rfind("taviinstall.", 0), 0u);
    EXPECT_NE(update.staging[0], "taviinstall.XXXXXX");
    EXPECT_TRUE(fs::is_empty(tmp)) << "the installer left its temporary files";
}

TEST(Installer, ADowngradeAsksAndNoLeavesTheProgramAsItWas)
{
    MessageRecorder boxes(IDNO);
    RecordingInstallUi ui;
    ASSERT_EQ(FreshInstall("2.0.1.0", ui, boxes), 0);
    boxes.texts.clear();

    RecordingInstallUi older;
    EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.9"), older, {}), 1);
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts[0], "Your current Tavistrel installation is newer than the version you're installing now. "
                              "Do you wish to revert to this older version?");
    // The second button is the default, so pressing Enter does not start the downgrade.
    EXPECT_EQ(boxes.types[0] & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
    EXPECT_NE(ReadText(Program()).find("2.0.1.0"), std::string::npos);
    EXPECT_TRUE(older.successes.empty());

    boxes.answer = IDYES;
    // A new dialog object is needed for this run, because RecordingInstallUi confirms only the
    // first time it is asked.
    RecordingInstallUi revert;
    EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.9"), revert, {}), 0);
    EXPECT_NE(ReadText(Program()).find("2.0.0.9"), std::string::npos);
}

TEST(Installer, TheSilentUpdateAsksNothing)
{
    {
        MessageRecorder boxes;
        RecordingInstallUi ui;
        // With no earlier install there is no folder to update, and this failure is reported even
        // in silent mode.
        EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.5"), ui, {"/p"}), 1);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Could not locate install folder"});
    }
    MessageRecorder first(IDNO);
    RecordingInstallUi ui;
    ASSERT_EQ(FreshInstall("2.0.0.5", ui, first), 0);
    // Removes the stored answer and marks the main program as running, so an ordinary update would
    // have reason to ask about both.
    ProgramStore().DeleteValue("Settings", "SendReports");
    SetGlobalAtom(MainProgramAtom, TRUE);

    // Answers Yes on purpose: a reports question that slipped through would turn reports on and
    // fail the check below, besides leaving its text here.
    MessageRecorder boxes(IDYES);
    RecordingInstallUi silent;
    EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.6"), silent, {"-p"}), 0);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.Last();
    EXPECT_TRUE(silent.confirms.empty());
    EXPECT_EQ(silent.successes, std::vector<std::string>{"Update complete!"});
    EXPECT_FALSE(ReportsAgreed()) << "reports stay off in silent mode";

    // An older payload is refused without a question.
    RecordingInstallUi older;
    EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.1"), older, {"/p"}), 1);
    // The recorder was still empty after the successful update, so this one message comes from the
    // refused payload.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Update failed"});
    EXPECT_NE(ReadText(Program()).find("2.0.0.6"), std::string::npos);
    SetGlobalAtom(MainProgramAtom, FALSE);
}

TEST(Installer, AFailedStepIsReportedAndTheInstallEndsAsFailed)
{
    // A file where the desktop entries' folder must go.
    const std::string data = std::string(std::getenv("HOME")) + "/opt/share";
    // Makes the parent folder first, so that only the folder for desktop entries is blocked; the
    // program files can still be installed.
    std::filesystem::create_directories(data);
    testenv::WriteFile(data + "/applications", TextBytes("in the way"));
    MessageRecorder boxes(IDNO);
    RecordingInstallUi ui;
    EXPECT_EQ(FreshInstall("2.0.0.5", ui, boxes), 1);
    EXPECT_TRUE(Shown(boxes, "Failed to create start-menu shortcut"));
    // The failed step gives its own message earlier, and the closing one must come last.
    EXPECT_EQ(boxes.Last(), "Installation failed");
    EXPECT_TRUE(ui.successes.empty());
    // What was installed is recorded, so the uninstaller can take it away.
    EXPECT_NE(ReadText(Data() + "/uninstall.manifest").find("file " + Program() + "\n"), std::string::npos);
}

TEST(Installer, AnInstallFolderThatCannotBeMadeEndsTheInstallAsFailed)
{
    testenv::WriteFile(Prefix(), TextBytes("a file, not a folder"));
    MessageRecorder boxes(IDNO);
    RecordingInstallUi ui;
    EXPECT_EQ(FreshInstall("2.0.0.5", ui, boxes), 1);
    EXPECT_EQ(boxes.Last(), "Installation failed");
    EXPECT_TRUE(ui.successes.empty());
    // No folder may be recorded for an install that never got one, or a later run would take it
    // for an existing installation.
    EXPECT_TRUE(GetAppPathFolder().IsEmpty());
}

TEST(Installer, EndsWithoutAWordBesideTheUninstallerOrAnotherInstaller)
{
    for (const char* atom : {UninstallerAtom, InstallerAtom}) {
        // Takes the atom as the other program would. The round ends by releasing it, so the second
        // round meets only the installer's atom and not both.
        ASSERT_TRUE(HoldSoleGlobalAtom(atom));
        MessageRecorder boxes;
        RecordingInstallUi ui;
        EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.5"), ui, {"--prefix", Prefix()}), 0);
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_TRUE(ui.confirms.empty());
        EXPECT_FALSE(FileExists(Program()));
        SetGlobalAtom(atom, FALSE);
    }
}

TEST(Installer, DesktopEntryQuotesTheProgramPath)
{
    const std::string entry = CTaviInstallApp::DesktopEntry("/home/a b/$x\\y/lib/tavistrel2");
    EXPECT_NE(entry.find("Exec=\"/home/a b/\\\\$x\\\\\\\\y/lib/tavistrel2/TAVISTREL2\" %f\n"), std::string::npos) << entry;
    // A percent sign starts a field code in an Exec line, so one that belongs to the path is
    // doubled, while the %f above stays outside the quotes.
    EXPECT_EQ(DesktopQuoteExecArgument("/opt/100%/p"), "\"/opt/100%%/p\"");
}

TEST(Installer, CancelInTheRunningProgramPromptGoesBackToTheDialog)
{
    SetGlobalAtom(MainProgramAtom, TRUE);
    MessageRecorder boxes(IDOK);
    // OK to the prompt at start, Cancel to the one after "Install".
    boxes.onShow = [&](const std::string&) { boxes.answer = boxes.texts.size() == 1 ? IDOK : IDCANCEL; };
    RecordingInstallUi ui;
    EXPECT_EQ(RunInstaller(StandInPayload("2.0.0.5"), ui, {"--prefix", Prefix()}), 0);
    // Cleared before the assertion below, which would leave the test on failure with the atom
    // still set.
    SetGlobalAtom(MainProgramAtom, FALSE);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[1].find("proceed with the installation"), std::string::npos) << boxes.texts[1];
    // The first call confirmed the install; after the cancelled prompt the dialog opened again and
    // was declined, which ends the run with status 0.
    EXPECT_EQ(ui.confirms, (std::vector<bool>{false, false})) << "the dialog came back once";
    EXPECT_FALSE(FileExists(Program())) << "cancelled, nothing installed";
}
