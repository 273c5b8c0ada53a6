/*
 * Runs the file prompt with a fake dialog in place of the real one and a recorder that answers the
 * message boxes. A typed path and a filter go in; the accepted path, its kind and the message
 * shown come out. The first test covers extensions and refusals, the second the filter remembered
 * for each title. Both rely on the prompt calling whichever runner is installed at that moment.
 */
#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Answers the dialog with a path and a filter, and keeps what it was asked.
struct FakeDialog {
    // Installs itself as the dialog runner for its lifetime. The runner captures this, so the
    // object must stay where it was built, and the destructor has to put the previous runner back
    // before the captured pointer dangles.
    FakeDialog() : previous(SetFileDialogRunner([this](const FILE_DIALOG_REQUEST& r) {
                       asked = r;
                       calls++;
                       return answer;
                   }))
    {
    }
    ~FakeDialog() { SetFileDialogRunner(std::move(previous)); }
    FILE_DIALOG_ANSWER answer;
    FILE_DIALOG_REQUEST asked;
    int calls = 0;
    FileDialogRunner previous;
};
} // namespace

TEST(FileDialogs, Prompt_ExtensionsFiltersAndRefusals)
{
    const std::string home = testenv::FreshHome();
    testenv::WriteFile(home + "/old.rtf", {'x'});
    testenv::WriteFile(home + "/locked.pdf", {'x'});
    // Leaves the file readable but without write permission, which is what the last case depends
    // on.
    chmod((home + "/locked.pdf").c_str(), 0444);
    CTaviApp app;
    // One prompt each: the kinds offered, what the user types and picks, the answer to a question,
    // then the expected path, kind and message. An empty path with kind 0 means that the prompt
    // refused or was declined.
    struct CASE {
        const char* name;
        bool open;
        DWORD kinds;
        std::string typed;
        int filter;
        int answer; // to a question
        std::string path;
        DWORD kind;
        const char* message;
    };
    // Filters count from 1 in the order of the list: with PDF and RTF offered, filter 1 turns
    // "report" into "report.pdf". A typed extension overrides the filter, as "table.tdf" does
    // under filter 2, but it has to belong to an offered kind. The existence checks use the
    // completed name, so "old" asks about "old.rtf".
    const CASE cases[] = {
        {"bare name takes the filter's extension", false, FK_PDF | FK_RTF, home + "/report", 1, IDYES,
         home + "/report.pdf", FK_PDF, ""},
        {"wrong extension", false, FK_PDF | FK_RTF, home + "/report.doc", 1, IDYES, "", 0,
         "Invalid file extension: doc"},
        {"typed extension wins", false, FK_TDF | FK_CSV, home + "/table.tdf", 2, IDYES, home + "/table.tdf", FK_TDF,
         ""},
        // Hypertext under either of its usual names, as Import reads it.
        {"html is hypertext", false, FK_PDF | FK_HTM, home + "/draft.html", 1, IDYES, home + "/draft.html", FK_HTM, ""},
        {"HTM is hypertext", false, FK_PDF | FK_HTM, home + "/draft.HTM", 1, IDYES, home + "/draft.HTM", FK_HTM, ""},
        {"html where no hypertext is offered", false, FK_PDF, home + "/draft.html", 1, IDYES, "", 0,
         "Invalid file extension: html"},
        {"missing on open", true, FK_SCP | FK_SCB, home + "/none.scp", 1, IDYES, "", 0,
         "'none.scp' was not found in the selected folder."},
        {"overwrite declined", false, FK_RTF, home + "/old.rtf", 1, IDNO, "", 0,
         "'old.rtf' already exists in the selected folder.\r\nDo you want to overwrite it?"},
        {"overwrite accepted", false, FK_RTF, home + "/old", 1, IDYES, home + "/old.rtf", FK_RTF,
         "'old.rtf' already exists in the selected folder.\r\nDo you want to overwrite it?"},
        {"read-only refused before the question", false, FK_PDF, home + "/locked.pdf", 1, IDYES, "", 0,
         "locked.pdf is a read-only file and can't be overwritten."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialog dialog;
        dialog.answer = {true, CString(c.typed.c_str()), c.filter};
        testsupport::MessageRecorder boxes(c.answer);
        // A copy, because the call uses the argument both ways: the offered kinds go in and the
        // chosen one comes out.
        DWORD kinds = c.kinds;
        CString path = PromptExportFileName(c.open, "Export", "draft.scp", kinds, 2);
        EXPECT_EQ(path.Str(), c.path);
        EXPECT_EQ(kinds, c.kind);
        // Compared in the successful cases too, where an empty text shows that no box came up.
        EXPECT_EQ(boxes.Last(), c.message);
    }
}

TEST(FileDialogs, Prompt_RemembersEachTitlesFilterTheLastOneToo)
{
    testenv::FreshHome();
    CTaviApp app;
    FakeDialog dialog;
    DWORD kinds = FK_PDF | FK_RTF;
    // A cancelled dialog that still carries filter 2, to show that the filter is stored only after
    // an accepted answer.
    dialog.answer = {false, CString(), 2};
    PromptExportFileName(false, "Export", "", kinds, 2);
    // With nothing stored yet the dialog starts at filter 1, and an empty default name becomes
    // "Untitled".
    EXPECT_EQ(dialog.asked.firstFilter, 1);
    EXPECT_EQ(dialog.asked.defaultName, CString("Untitled"));
    EXPECT_EQ(kinds, 0u);
    EXPECT_EQ(app.GetSettingInt("fidxExport", 0), 0) << "a cancel stored the filter";
    dialog.answer = {true, "/tmp/out", 2};
    kinds = FK_PDF | FK_RTF;
    PromptExportFileName(false, "Export", "", kinds, 2);
    // The call before left only the chosen kind in here; without the reset the list would shrink
    // to one filter and 2 would lie outside it.
    kinds = FK_PDF | FK_RTF;
    PromptExportFileName(false, "Export", "", kinds, 2);
    EXPECT_EQ(dialog.asked.firstFilter, 2) << "the last filter of the list was not remembered";
    // The array counts from 0 while the filter number counts from 1, so filter 2 is element 1.
    EXPECT_EQ(dialog.asked.filters[1], CString("Rich Text Format (*.rtf)|*.rtf"));
    // A script dialog offers backups, and always starts at the first filter.
    kinds = FK_SCP | FK_SCB;
    // Stores a filter under the "Open" title, which the prompt has to ignore; otherwise starting
    // at 1 would prove nothing.
    app.WriteSettingInt("fidxOpen", 2);
    PromptExportFileName(true, "Open", "", kinds, 0);
    EXPECT_EQ(dialog.asked.firstFilter, 1);
}
