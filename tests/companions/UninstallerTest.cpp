#include "companions/uninstaller/CTaviRemoveApp.h"

#include "common/Folders.h"
#include "common/GlobalAtom.h"
#include "companions/shared/InstallManifest.h"
#include "companions/shared/InstallRecord.h"
#include "tests/companions/CompanionFixture.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace testsupport;

namespace {

class RecordingRemoveUi : public IRemoveUi {
public:
    bool ConfirmRemove() override
    {
        ++confirms;
        return confirms <= removes;
    }
    void Sleep(DWORD milliseconds) override
    {
        slept += milliseconds;
        if (onSleep)
            onSleep();
    }
    int confirms = 0, removes = 1;
    DWORD slept = 0;
    std::function<void()> onSleep;
};

std::string Prefix() { return std::string(std::getenv("HOME")) + "/opt"; }
std::string Install() { return Prefix() + "/lib/tavistrel2"; }
std::string Data() { return Prefix() + "/share/tavistrel2"; }

void InstallStandIn()
{
    MessageRecorder boxes(IDNO);
    RecordingInstallUi ui;
    ASSERT_EQ(RunInstaller(StandInPayload("2.0.0.5"), ui, {"--prefix", Prefix()}), 0) << boxes.Last();
}

} // namespace

TEST(Uninstaller, RemovesWhatTheManifestListsAndNothingElse)
{
    InstallStandIn();
    CInstallManifest manifest;
    ASSERT_TRUE(manifest.Load(std::string(GetManifestPath())));
    const std::string userData = std::getenv("XDG_DATA_HOME");
    // The user's own files beside the installed ones.
    testenv::WriteFile(Install() + "/my notes.txt", TextBytes("mine"));
    for (const char* own : {"/Mine.stp", "/Mine.scm", "/user.dct"})
        testenv::WriteFile(Data() + own, TextBytes("mine"));
    std::filesystem::create_directories(userData + "/Tavistrel2");
    testenv::WriteFile(userData + "/Tavistrel2/user.dct", TextBytes("words"));

    MessageRecorder boxes;
    RecordingRemoveUi ui;
    CTaviRemoveApp app(ui);
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_EQ(boxes.Last(), "Tavistrel has been remvoved");
    EXPECT_TRUE(app.notRemoved.empty());

    for (const MANIFEST_RECORD& r : manifest.Records())
        if (r.kind == "file")
            EXPECT_FALSE(FileExists(r.path)) << r.path;
    EXPECT_EQ(ReadText(Install() + "/my notes.txt"), "mine");
    for (const char* own : {"/Mine.stp", "/Mine.scm", "/user.dct"})
        EXPECT_EQ(ReadText(Data() + own), "mine") << own;
    EXPECT_EQ(ReadText(userData + "/Tavistrel2/user.dct"), "words");
    // Their folders stay (and are named); the empty ones made for the install go.
    EXPECT_NE(std::find(app.keptFolders.begin(), app.keptFolders.end(), Install()), app.keptFolders.end());
    EXPECT_FALSE(FileExists(Prefix() + "/share/applications"));
    EXPECT_TRUE(GetAppPathFolder().IsEmpty());
    EXPECT_TRUE(GetManifestPath().IsEmpty());
}

// The samples the installer copies into the user's folders are the user's: once the
// uninstaller deleted them with the program, edited or not.
TEST(Uninstaller, NeverRemovesTheSamplesCopiedIntoTheUsersFolders)
{
    InstallStandIn();
    const std::string script = std::string(GetScriptsInitialDir()) + "/Sample Script.scp";
    const std::string budget = std::string(GetBudgetInitialDir()) + "/Default.bgt";
    ASSERT_EQ(ReadText(script), "sample script");
    ASSERT_EQ(ReadText(budget), "sample budget");
    CInstallManifest manifest;
    ASSERT_TRUE(manifest.Load(std::string(GetManifestPath())));
    for (const std::string& sample : {script, budget})
        EXPECT_EQ(std::count(manifest.Records().begin(), manifest.Records().end(), MANIFEST_RECORD{"file", sample}), 0)
            << sample;
    // Recorded apart, in a record that is the installation's own.
    CInstallManifest samples;
    ASSERT_TRUE(samples.Load(Data() + "/samples.list"));
    EXPECT_EQ(samples.Records(), (std::vector<MANIFEST_RECORD>{{"file", script}, {"file", budget}}));

    testenv::WriteFile(script, TextBytes("my edited script"));
    {
        MessageRecorder boxes;
        RecordingRemoveUi ui;
        CTaviRemoveApp app(ui);
        EXPECT_EQ(app.InitInstance(), 0);
        EXPECT_EQ(boxes.Last(), "Tavistrel has been remvoved");
    }
    EXPECT_EQ(ReadText(script), "my edited script");
    EXPECT_EQ(ReadText(budget), "sample budget");
    EXPECT_FALSE(FileExists(Data() + "/samples.list"));
    // A fresh install afterwards never writes over the writer's copy either.
    InstallStandIn();
    EXPECT_EQ(ReadText(script), "my edited script");
}

TEST(Uninstaller, ReportsWhatItCouldNotRemove)
{
    InstallStandIn();
    // A listed file replaced by a folder with something in it cannot be unlinked.
    const std::string license = Install() + "/License.rtf";
    std::filesystem::remove(license);
    std::filesystem::create_directories(license + "/inside");
    MessageRecorder boxes;
    RecordingRemoveUi ui;
    CTaviRemoveApp app(ui);
    EXPECT_EQ(app.InitInstance(), 1);
    ASSERT_GE(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "These could not be removed:\n" + license);
    EXPECT_EQ(boxes.Last(), "Operation aborted");
    EXPECT_FALSE(FileExists(Install() + "/TAVISTREL2"));
    EXPECT_FALSE(GetAppPathFolder().IsEmpty()) << "the record stays for another try";
}

TEST(Uninstaller, WithoutTheInstallRecordNothingIsRemoved)
{
    InstallStandIn();
    DeleteAppPath();
    MessageRecorder boxes;
    RecordingRemoveUi ui;
    CTaviRemoveApp app(ui);
    EXPECT_EQ(app.InitInstance(), 1);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Unable to locate application folder", "Operation aborted"}));
    EXPECT_TRUE(FileExists(Install() + "/TAVISTREL2"));
}

TEST(Uninstaller, WaitsAShortWhileForTheReportSenderAndAsksAboutARunningProgram)
{
    InstallStandIn();
    ASSERT_TRUE(HoldSoleGlobalAtom(ReportSenderAtom));
    ASSERT_TRUE(SetGlobalAtom(MainProgramAtom, TRUE));
    // Cancel at the running-program prompt goes back to the dialog; the second Remove
    // goes on past a sender that does not end.
    int prompts = 0;
    MessageRecorder boxes;
    boxes.onShow = [&](const std::string& text) {
        if (text.rfind("If Tavistrel is running", 0) == 0)
            boxes.answer = ++prompts == 1 ? IDCANCEL : IDOK;
        else
            boxes.answer = IDOK;
    };
    RecordingRemoveUi ui;
    ui.removes = 2;
    CTaviRemoveApp app(ui);
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_EQ(ui.confirms, 2);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(ui.slept, 1500u);
    EXPECT_FALSE(FileExists(Install() + "/TAVISTREL2"));
    SetGlobalAtom(ReportSenderAtom, FALSE);
    SetGlobalAtom(MainProgramAtom, FALSE);
}

TEST(Uninstaller, EndsAtOnceBesideTheInstallerOrAnotherUninstaller)
{
    for (const char* atom : {InstallerAtom, UninstallerAtom}) {
        ASSERT_TRUE(HoldSoleGlobalAtom(atom));
        RecordingRemoveUi ui;
        CTaviRemoveApp app(ui);
        EXPECT_EQ(app.InitInstance(), 0);
        EXPECT_EQ(ui.confirms, 0);
        SetGlobalAtom(atom, FALSE);
    }
}
