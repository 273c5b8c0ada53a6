// The clipboard between processes, as a writer uses it: paragraphs copied in one running
// program and pasted in another keep their types and attributes (the private format over
// the X clipboard), and plain text goes to and comes from a plain-text program (xclip),
// filtered on the way in; a damaged private block from outside is refused.
#include "app/ui/CTaviView.h"
#include "bench/ScriptGenerator.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/IClipboard.h"
#include "editor/ui/CEditorWindows.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ProgramProcess.h"
#include "tests/ui/ShellFixture.h"

#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

using uitest::ProgramProcess;

namespace {

class ClipboardPeersTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        view = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
        ASSERT_NE(view, nullptr);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // Replaces this program's script and puts the caret at its start.
    void Replace(const std::vector<edittest::PARA_SPEC>& specs)
    {
        edittest::BuildScript(Doc(), specs);
        Doc().RebuildParagraphMaps();
        Doc().ForgetViewWidth();
        view->CaretSetPos(Doc().GetFirstParagraph(), 0);
        view->Refresh(false);
        uitest::RunLoopFor(100);
    }
    // Every paragraph as "type:text|", attribute codes included.
    std::string Describe()
    {
        std::string out;
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            out += std::to_string(p->GetType()) + ":" + std::string(p->GetText(), size_t(p->GetLength() - 1)) + "|";
        return out;
    }
    static std::string Describe(const std::vector<edittest::PARA_SPEC>& specs)
    {
        std::string out;
        for (const auto& s : specs)
            out += std::to_string(s.type) + ":" + s.text + "|";
        return out;
    }
    IClipboard& Clipboard() { return *Doc().GetClipboard(); }
    // A plain-text program reading the clipboard as text: what it got.
    std::string ReadWithXclip()
    {
        const std::string out = testenv::Root() + "/xclip.out";
        ProgramProcess xclip;
        EXPECT_TRUE(xclip.Start({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, "", out));
        EXPECT_TRUE(xclip.WaitForExit(5000)) << "xclip got no answer from the program";
        const std::vector<unsigned char> bytes = testenv::ReadFile(out);
        std::string text;
        for (unsigned char c : bytes)
            if (c != '\r')
                text += char(c);
        return text;
    }
    // A plain-text program that holds `bytes` on the clipboard as `target` until stopped.
    void OfferWithXclip(ProgramProcess& xclip, const std::string& bytes, const char* target)
    {
        const std::string file = testenv::Root() + "/offer.bin";
        testenv::WriteFile(file, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        ASSERT_TRUE(xclip.Start({"xclip", "-selection", "clipboard", "-i", "-quiet", "-t", target, file}, "", "/dev/null"));
    }

    CTaviView* view = nullptr;
};

} // namespace

// Two programs, each with its own script: the whole script copied in the other program
// arrives here paragraph for paragraph with its bold and underline; three paragraphs
// copied here arrive there, and are in the file it keeps when it ends.
TEST_F(ClipboardPeersTest, TwoRunningPrograms_CarryParagraphsWithTypesAndAttributes)
{
    const std::vector<edittest::PARA_SPEC>& script = edittest::StandardScript();
    Replace(script);
    AddHeadingDetails(Doc());
    const std::string path = testenv::Root() + "/peer.scp";
    ASSERT_TRUE(Doc().SaveWithChecks(CString(path.c_str()), false, false, false)) << ::testing::PrintToString(boxes->texts);
    Replace({{PT_ACTION, ""}});

    // Whatever an earlier copy left goes: only the other program's copy brings our format.
    ASSERT_TRUE(Clipboard().Store({}, "nothing yet"));
    ASSERT_FALSE(Clipboard().HasPrivate());

    ProgramProcess peer;
    const std::string home = testenv::Root() + "/peer-home";
    ASSERT_EQ(std::system(("mkdir -p '" + home + "/.config' '" + home + "/.local/share' '" + home + "/run'").c_str()), 0);
    ASSERT_TRUE(peer.Start({TAVI_PROGRAM, path}, home));
    const unsigned long window = peer.WaitForWindow(10000);
    ASSERT_NE(window, 0u) << "the other program shows no window";
    uitest::RunLoopFor(1500); // its first paint
    // Its script view fills the right part of its frame: the pointer there gives it the keys.
    const wxRect r = uitest::ScreenRectOfWindow(window);
    wxUIActionSimulator sim;
    sim.MouseMove(r.x + r.width * 3 / 4, r.y + r.height / 2);
    uitest::RunLoopFor(100);
    sim.MouseClick();
    uitest::RunLoopFor(200);
    uitest::PressKey(WXK_HOME, wxMOD_CONTROL);
    uitest::PressKey(WXK_END, wxMOD_CONTROL | wxMOD_SHIFT);
    uitest::PressKey('c', wxMOD_CONTROL);
    ASSERT_TRUE(uitest::RunUntil([&] { return Clipboard().HasPrivate(); }, 5000)) << "nothing of ours on the clipboard";

    frame->ExecuteCommand(ID_EDIT_PASTE);
    uitest::RunLoopFor(200);
    // Plain text would have lost the codes and guessed the types again.
    EXPECT_EQ(Describe().substr(0, Describe(script).size()), Describe(script));

    // Back the other way: the second speech, copied here, pasted at the end over there.
    CParagraph* mary = Doc().GetParagraphByIndex(4);
    CParagraph* hungry = Doc().GetParagraphByIndex(6);
    ASSERT_NE(hungry, nullptr);
    view->GetEditor().SelectRange(DocPos(mary, 0), DocPos(hungry, hungry->GetLength() - 1));
    frame->ExecuteCommand(ID_EDIT_COPY);
    uitest::RunLoopFor(100);
    sim.MouseMove(r.x + r.width * 3 / 4, r.y + r.height / 2);
    uitest::RunLoopFor(100);
    uitest::PressKey(WXK_END, wxMOD_CONTROL);
    uitest::PressKey('v', wxMOD_CONTROL);
    uitest::RunLoopFor(500);
    uitest::SaveScreenshot("clipboard_two_programs");
    // Ended as a session ends, it keeps its titled script in its file.
    EXPECT_TRUE(peer.End()) << "the other program had to be killed";
    ASSERT_TRUE(shell->OpenDocument(CString(path.c_str())));
    const std::string there = Describe();
    const std::string pasted = Describe({script[4], script[5], script[6]});
    EXPECT_EQ(there.substr(0, Describe(script).size()), Describe(script));
    EXPECT_NE(there.find(pasted, Describe(script).size() - 1), std::string::npos) << there;
}

// A plain-text program gets the copied paragraphs as lines of text; its text pasted here
// is typed into paragraphs with control bytes and soft hyphens as blanks; a damaged block
// of our format from outside changes nothing.
TEST_F(ClipboardPeersTest, PlainTextProgram_TakesAndGivesTextAndDamageIsRefused)
{
    Replace(edittest::StandardScript());
    CParagraph* cue = Doc().GetParagraphByIndex(2);
    CParagraph* speech = Doc().GetParagraphByIndex(3);
    view->GetEditor().SelectRange(DocPos(cue, 0), DocPos(speech, speech->GetLength() - 1));
    frame->ExecuteCommand(ID_EDIT_COPY);
    uitest::RunLoopFor(100);
    EXPECT_EQ(ReadWithXclip(), "JOE\nWhere is it? (beat) Who took it?");

    {
        ProgramProcess xclip;
        OfferWithXclip(xclip, "INT. HOUSE - DAY\r\n\r\nJoe\x02 runs\xC2\xAD in the caf\xC3\xA9.\r\n\r\n"
                              "                    JOE\r\n          Hi there.",
                       "UTF8_STRING");
        ASSERT_TRUE(uitest::RunUntil([&] { return Clipboard().HasText() && !Clipboard().HasPrivate(); }, 5000));
        Replace({{PT_ACTION, ""}});
        // Outside text passes through the paste-text dialog; its OK takes the guessed types.
        const int asked = uitest::DriveModal<CClipboardWindow>(
            [](CClipboardWindow& wnd) { uitest::EndWithClick(wnd.FindWindow(wxID_OK)); },
            [&] { frame->ExecuteCommand(ID_EDIT_PASTE); });
        EXPECT_EQ(asked, 1);
        uitest::RunLoopFor(200);
        EXPECT_EQ(Describe(), "4:INT. HOUSE - DAY|0:Joe  runs  in the caf\xE9.|10:JOE|1:Hi there.|0:|");
    }
    {
        ProgramProcess xclip;
        OfferWithXclip(xclip, std::string("\x0B\0\0x\0\xFF\0", 7), kPrivateClipboardFormat);
        ASSERT_TRUE(uitest::RunUntil([&] { return Clipboard().HasPrivate(); }, 5000));
        const std::string before = Describe();
        frame->ExecuteCommand(ID_EDIT_PASTE);
        uitest::RunLoopFor(200);
        EXPECT_EQ(Describe(), before);
        EXPECT_NE(shell->GetFrame(), nullptr);
    }
}

// The toolkit's wait for a clipboard reply also ends when the program loses the clipboard,
// so a read can return with its request still out (another program taking the clipboard
// in the middle of a read). The late reply then fills the object the last read handed to
// the toolkit: it must still be there, and the next reads must be right.
TEST_F(ClipboardPeersTest, LateReply_AfterItsReadHasReturned_LandsHarmlessly)
{
    ASSERT_TRUE(Clipboard().Store({}, "ours"));
    // Owned here, the clipboard is held by the window the toolkit sends its requests from.
    GdkWindow* owner = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
    ASSERT_NE(owner, nullptr);
    gpointer requestor = nullptr;
    gdk_window_get_user_data(owner, &requestor);
    ASSERT_TRUE(GTK_IS_WIDGET(requestor));

    ProgramProcess xclip;
    OfferWithXclip(xclip, "theirs", "UTF8_STRING");
    CString text;
    ASSERT_TRUE(uitest::RunUntil([&] { return Clipboard().GetText(text) && text == "theirs"; }, 5000));
    // A request of the toolkit's window that no read waits for, as a read cut short
    // leaves it: its reply comes while the loop runs.
    ASSERT_TRUE(gtk_selection_convert(GTK_WIDGET(requestor), GDK_SELECTION_CLIPBOARD,
                                      gdk_atom_intern_static_string("UTF8_STRING"), GDK_CURRENT_TIME));
    uitest::RunLoopFor(300);
    EXPECT_FALSE(Clipboard().HasPrivate());
    text = "";
    EXPECT_TRUE(Clipboard().GetText(text));
    EXPECT_EQ(text, "theirs");
}
