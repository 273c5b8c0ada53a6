// The script in the running program replaced as a writer replaces it: File New, File
// Open, Tools Import and Revert Scene over a script with every kind of element (dual
// dialogue, bold, italic and underlined words, notes, bookmarks, an omitted scene, a
// locked draft), with Ctrl+End, Ctrl+A, Ctrl+G and typing in the view after each. Every
// holder of the old script's paragraphs (the pages, the views, the positions) must let go
// of them: under AddressSanitizer a pointer left behind ends the run at its first use.
#include "app/ui/CTaviView.h"
#include "app/FileDialogs.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CFindWindow.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/CTXTWriter.h"
#include "resources/CommandIds.h"
#include "tests/document/ScriptFileFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <wx/uiaction.h>

#include <string>

using uitest::PressKey;
using uitest::RunLoopFor;

namespace {

// The file dialog answers with the path it is given.
struct AnswerFileDialog {
    FileDialogRunner previous;
    explicit AnswerFileDialog(const std::string& path)
    {
        previous = SetFileDialogRunner(
            [path](const FILE_DIALOG_REQUEST&) { return FILE_DIALOG_ANSWER{true, CString(path.c_str()), 1}; });
    }
    ~AnswerFileDialog() { SetFileDialogRunner(std::move(previous)); }
};

// BuildEveryKind's script with dual dialogue and italic and underlined words before its
// last paragraph.
void BuildScriptOfEveryKind(CTaviDoc& doc)
{
    filetest::BuildEveryKind(doc);
    CParagraph* after = doc.GetLastParagraph()->GetPrev();
    const struct {
        BYTE type;
        const char* text;
        BYTE flags;
    } added[] = {
        {PT_CUE, "JOE", PARA_DUAL_LEFT},
        {PT_DIALOGUE, "It was \3here\6 a minute ago.", PARA_DUAL_LEFT},
        {PT_CUE, "MARY", PARA_DUAL_RIGHT},
        {PT_DIALOGUE, "It \1was\4 not.", PARA_DUAL_RIGHT},
        {PT_ACTION, "They stare at the \2\1empty\4\5 shelf.", 0},
    };
    for (const auto& a : added) {
        auto* p = new CParagraph(a.text, a.type);
        p->SetFlags(a.flags);
        doc.LinkParagraphAfter(p, after);
        after = p;
    }
    doc.RebuildParagraphMaps();
    doc.LayoutAllParagraphs();
    doc.UndoFlushCue();
}

// Tracking on, the pages printed as the first production draft and locked.
void LockFirstDraft(CTaviDoc& doc)
{
    doc.OnRevisionTrackingMode();
    CMeasureDC printer;
    TPrint& print = doc.GetPrint();
    print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    print.PrepareDevice(&printer);
    print.BuildAllPages();
    print.m_printOrigin = 1;
    doc.LockPrintedDraft(true);
    print.m_printOrigin = 0;
    print.ReleaseScratchPages();
}

std::string TextOf(const CParagraph* p)
{
    std::string text(p->GetText(), size_t(p->GetLength()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class ScriptReplacedTest : public ScriptViewShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // Into the view, to the end of the script, and a word typed there.
    void TypeAtTheEnd(const std::string& word)
    {
        SCOPED_TRACE("typing " + word);
        uitest::ClickAt(view, 60, 60);
        ASSERT_TRUE(uitest::RunUntil([&] { return view->HasFocus(); }));
        PressKey(WXK_END, wxMOD_CONTROL);
        uitest::TypeText(word);
        RunLoopFor(100);
        int offset = 0;
        const CParagraph* caret = view->GetCaretParagraph(offset);
        ASSERT_NE(caret, nullptr);
        CString typed(TextOf(caret).c_str());
        typed.MakeLower();
        EXPECT_NE(std::string(typed.GetString()).find(word), std::string::npos) << TextOf(caret);
        EXPECT_FALSE(Doc().CheckIntegrity(true)) << (boxes->texts.empty() ? "" : boxes->texts.back());
    }
    // Go To, looked at and closed.
    void GoToAndBack()
    {
        const int shown = uitest::DriveModal<CGotoWindow>(
            [](CGotoWindow&) { wxUIActionSimulator().Char(WXK_ESCAPE); }, [&] { PressKey('G', wxMOD_CONTROL); });
        EXPECT_EQ(shown, 1);
        RunLoopFor(100);
    }
};

} // namespace

TEST_F(ScriptReplacedTest, NewOpenImportAndRevert_LeaveNothingOfTheScriptBefore)
{
    const std::string folder = testenv::FreshHome();
    const std::string path = folder + "/every.scp";
    CTaviDoc& doc = Doc();
    BuildScriptOfEveryKind(doc);
    doc.SetPathName(path.c_str());
    LockFirstDraft(doc);
    doc.SetLayoutMode(2, false, false); // the page layout: the pages follow every edit
    ASSERT_FALSE(doc.CheckIntegrity(true));
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // A text export of it, for the import.
    const std::string exported = folder + "/every.txt";
    {
        CMeasureDC printer;
        TPrint& print = doc.GetPrint();
        print.SetPrintMode(PRINT_SPEC);
        print.PrepareDevice(&printer);
        print.BuildAllPages();
        CTXTWriter writer;
        ASSERT_TRUE(print.PrintToFile(writer, exported.c_str()));
        writer.Close();
        print.ReleaseScratchPages();
    }
    TypeAtTheEnd("first");
    uitest::SaveScreenshot("script-replaced-every-kind");

    // File New.
    doc.SetModifiedFlag(FALSE);
    PressKey('N', wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return TextOf(doc.GetFirstParagraph()) == "FADE IN:"; }));
    doc.SetLayoutMode(2, false, false);
    TypeAtTheEnd("new");
    uitest::SaveScreenshot("script-replaced-new");

    // File Open of the script with every kind of element.
    doc.SetModifiedFlag(FALSE);
    {
        AnswerFileDialog answer(path);
        ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    }
    ASSERT_TRUE(doc.IsTrackingMode()) << "the locked draft is back";
    TypeAtTheEnd("opened");
    PressKey('A', wxMOD_CONTROL);
    RunLoopFor(100);
    GoToAndBack();

    // Tools Import over it, then Ctrl+G and Ctrl+A.
    doc.SetModifiedFlag(FALSE);
    {
        AnswerFileDialog answer(exported);
        ASSERT_TRUE(frame->ExecuteCommand(ID_TOOLS_IMPORT));
    }
    ASSERT_FALSE(doc.IsTrackingMode());
    GoToAndBack();
    PressKey('A', wxMOD_CONTROL);
    RunLoopFor(100);
    TypeAtTheEnd("imported");
    uitest::SaveScreenshot("script-replaced-imported");

    // Open again, change the first scene, and Revert Scene puts its locked text back.
    doc.SetModifiedFlag(FALSE);
    {
        AnswerFileDialog answer(path);
        ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    }
    CParagraph* action = nullptr;
    for (CParagraph* p = doc.GetFirstParagraph(); p && !action; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            action = p;
    ASSERT_NE(action, nullptr);
    const std::string locked = TextOf(action);
    doc.UpdateCurrentPara(nullptr, action);
    doc.ReplaceParaText(action, "Changed since the lock.", -1, true, 0, false);
    doc.IdleRepaginate(true);
    doc.UpdateCurrentPara(nullptr, doc.GetParagraphByIndex(doc.GetParagraphIndex(action)));
    // The script view's Revert Scene Revisions (its context menu).
    ASSERT_TRUE(frame->ExecuteCommand(ID_REVERT_SCENE));
    RunLoopFor(100);
    bool found = false;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        found |= TextOf(p) == locked;
    EXPECT_TRUE(found) << "the scene's locked text is back";
    TypeAtTheEnd("reverted");
    uitest::SaveScreenshot("script-replaced-reverted");
    doc.SetModifiedFlag(FALSE);
}
