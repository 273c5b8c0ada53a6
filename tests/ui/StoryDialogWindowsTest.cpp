// The story commands' dialogs in real windows, opened by the commands themselves through
// the dialogs the shell installs: a thread typed and given a theme, a checklist item typed
// into the input box, the delete-header question answered with the mouse.
#include "app/ui/CHeaderQueryWnd.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CThreadWnd.h"
#include "document/CTaviDoc.h"
#include "story/CThread.h"
#include "tests/document/UpkeepFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

// Takes a reference so that the drivers can pass their window straight on; the result is null when
// the window holds no control of that id.
wxWindow* Button(wxWindow& wnd, int id) { return wnd.FindWindow(id); }

} // namespace

// Follows one thread through its window three times: made with a typed name and a picked theme,
// opened again without a change, and cancelled. What the driver sees goes into a list of strings
// that is compared after the window has closed, so one comparison covers the order as well as the
// values.
TEST_F(ShellTest, ThreadWindow_TypedNameAndPickedThemeMakeTheThread)
{
    CTaviDoc& doc = shell->GetDocument();
    // The count before the command is also the index at which the new thread is expected, since
    // the list is looked up at that place afterwards.
    const int threads = doc.GetThreadList().GetCount();
    std::vector<std::string> seen;
    // The first function works the window once it is open, the second gives the command that opens
    // it. The result is checked to be 1 before the collected strings are looked at.
    const int shown = uitest::DriveModal<CThreadWnd>(
        [&](CThreadWnd& wnd) {
            seen.push_back(wnd.GetTitle().ToStdString());
            seen.push_back(wnd.GetNameEdit()->GetValue().ToStdString());
            wxListBox* list = wnd.GetTypeList();
            // Count, first line and last line are joined into one string, so 49 themes from
            // "OBSTACLES TO LOVE" to "Faulty reasoning" read as "49 OBSTACLES TO LOVE / Faulty
            // reasoning".
            seen.push_back(std::to_string(list->GetCount()) + " " + list->GetString(0).ToStdString() + " / " +
                           list->GetString(list->GetCount() - 1).ToStdString());
            // Without a name OK refuses and the window stays.
            uitest::PointAt(wnd.GetNameEdit());
            wnd.GetNameEdit()->SetFocus();
            uitest::PressKey('A', wxMOD_CONTROL);
            uitest::PressKey(WXK_DELETE);
            // A plain click, not EndWithClick, because this OK must leave the window open; the
            // next line records whether it did.
            uitest::ClickAt(Button(wnd, wxID_OK), 10, 10);
            seen.push_back(wnd.IsShown() ? "still open" : "closed");
            uitest::PointAt(wnd.GetNameEdit());
            // The blanks around the name are there on purpose: the thread must come out as "The
            // Heist" without them.
            uitest::TypeText("  The Heist ");
            // The fifth line of the themes, "Unrequited love", picked from the list with the keys.
            uitest::PointAt(list);
            list->SetFocus();
            // Home goes to index 0 and four steps down reach index 4, the fifth line. The theme is
            // then read from the type box, which shows that picking a line fills it in.
            uitest::PressKey(WXK_HOME);
            for (int i = 0; i < 4; i++)
                uitest::PressKey(WXK_DOWN);
            seen.push_back(wnd.GetTypeEdit()->GetValue().ToStdString());
            wnd.GetPicker(CThreadDlg::IDC_BACKGROUND)->SetColour(wxColour(10, 20, 30));
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("thread_properties");
            // Enter in the name is OK.
            uitest::PointAt(wnd.GetNameEdit());
            wnd.GetNameEdit()->SetFocus();
            uitest::RunLoopFor(50);
            wxUIActionSimulator().Char(WXK_RETURN);
        },
        [&] { doc.DoCmdInsertThread(nullptr, nullptr); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Insert Thread", "untitled thread 1",
                                              "49 OBSTACLES TO LOVE / Faulty reasoning", "still open",
                                              "Unrequited love"}));
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Please provide a name for the thread."});
    // One thread more than before: the refused OK must not have made one of its own.
    ASSERT_EQ(doc.GetThreadList().GetCount(), threads + 1);
    auto* thread = static_cast<CThread*>(doc.GetThreadList().GetElementAt(threads));
    EXPECT_EQ(thread->GetName(), CString("The Heist")) << "trimmed";
    EXPECT_EQ(thread->GetName(EF_THREAD_TYPE), CString("Unrequited love"));
    // The stored colour carries 0x02000000 above the RGB value. With red 10, green 20 and blue 30,
    // RGB gives 0x1E140A, so the thread holds 0x021E140A; the untouched foreground is the bare
    // 0x02000000.
    EXPECT_EQ(thread->GetBackground(), COLORREF(0x02000000u | RGB(10, 20, 30)));
    EXPECT_EQ(thread->GetForeground(), COLORREF(0x02000000u)) << "black as offered";

    // Edited again, the window shows what the thread holds; OK with nothing changed
    // records nothing.
    const int groups = doc.GetUndoGroupCount();
    std::vector<std::string> shownAgain;
    uitest::DriveModal<CThreadWnd>(
        [&](CThreadWnd& wnd) {
            // The colour is read back from the picker as three parts, so the extra high byte of
            // the stored value must not disturb what the window shows.
            const wxColour back = wnd.GetPicker(CThreadDlg::IDC_BACKGROUND)->GetColour();
            shownAgain = {wnd.GetTitle().ToStdString(), wnd.GetNameEdit()->GetValue().ToStdString(),
                          wnd.GetTypeEdit()->GetValue().ToStdString(),
                          std::to_string(back.Red()) + "," + std::to_string(back.Green()) + "," +
                              std::to_string(back.Blue())};
            uitest::EndWithClick(Button(wnd, wxID_OK));
        },
        [&] { doc.DoCmdThreadProps(thread); });
    EXPECT_EQ(shownAgain, (std::vector<std::string>{"Edit Thread Properties", "The Heist", "Unrequited love", "10,20,30"}));
    // The same number of undo groups as before the window opened, so an OK without a change leaves
    // nothing for the writer to undo.
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);

    // Escape cancels: nothing is made.
    const int cancelled = uitest::DriveModal<CThreadWnd>(
        [](CThreadWnd& wnd) {
            uitest::PointAt(wnd.GetNameEdit());
            // The command was offered the name "Other", yet it returns null and the thread count
            // stays where the first part left it.
            wxUIActionSimulator().Char(WXK_ESCAPE);
        },
        [&] { EXPECT_EQ(doc.DoCmdInsertThread("Other", nullptr), nullptr); });
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(doc.GetThreadList().GetCount(), threads + 1);
}

// Adds a checklist item through the input box and then opens the same box for renaming. The slot
// the command returns is compared with one the test works out for itself.
TEST_F(ShellTest, ChecklistInputBox_TypedItemTakesTheFirstFreeSlot)
{
    CTaviDoc& doc = shell->GetDocument();
    // Looks for the first empty slot the way the command is expected to. With slots 0 to 6 filled
    // it stops at 7; with every slot filled it ends at ChecklistItemCount, which the assertion
    // below turns into a clear failure.
    int free = 0;
    while (free < CTaviDoc::ChecklistItemCount && !doc.GetChecklistItem(free).IsEmpty())
        free++;
    ASSERT_LT(free, int(CTaviDoc::ChecklistItemCount)) << "the fixture needs a free slot";
    std::vector<std::string> seen;
    // Starts at a value no slot has, so a command that never ran cannot pass for one that returned
    // slot 0.
    int slot = -1;
    const int shown = uitest::DriveModal<CInputDlg>(
        [&](CInputDlg& dlg) {
            seen.push_back(dlg.GetTitle().ToStdString());
            seen.push_back(static_cast<wxStaticText*>(dlg.FindWindow(1534))->GetLabel().ToStdString());
            uitest::PointAt(dlg.GetEdit());
            dlg.GetEdit()->SetFocus();
            // Typed with a blank at either end; the stored item is expected without them.
            uitest::TypeText(" Props ready ");
            uitest::SaveScreenshot("checklist_item");
            wxUIActionSimulator().Char(WXK_RETURN); // Enter is OK
        },
        [&] { slot = doc.DoCmdAddDetailFlag(); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Checklist Item", "Enter checklist item text:"}));
    ASSERT_EQ(slot, free);
    EXPECT_EQ(doc.GetChecklistItem(slot), CString("Props ready"));

    // Renaming shows the old text; Cancel leaves it.
    std::string offered;
    uitest::DriveModal<CInputDlg>(
        [&](CInputDlg& dlg) {
            offered = dlg.GetEdit()->GetValue().ToStdString();
            // Cancel with the offered text untouched: the item must read the same afterwards.
            uitest::EndWithClick(Button(dlg, wxID_CANCEL));
        },
        [&] { doc.DoCmdRenameDetailFlag(slot); });
    EXPECT_EQ(offered, "Props ready");
    EXPECT_EQ(doc.GetChecklistItem(slot), CString("Props ready"));
}

// Deletes a scene heading through the question window, first cancelled and then confirmed with the
// second choice, and finally undone. The full text dump taken at the start is the measure for both
// the cancel and the undo.
TEST_F(ShellTest, DeleteHeaderQuery_ChoosingTheParagraphsDeletesTheWholeScene)
{
    CTaviDoc& doc = shell->GetDocument();
    // Two scenes, the first with two paragraphs under its heading. The second scene must survive,
    // and its heading shows afterwards where the deletion stopped.
    upkeeptest::BuildProducedScript(doc, {{PT_SCENE, "INT. KITCHEN - NIGHT"},
                                          {PT_ACTION, "Joe cooks."},
                                          {PT_ACTION, "He burns it."},
                                          {PT_SCENE, "EXT. GARDEN - DAY"},
                                          {PT_ACTION, "Rain."}});
    const std::string start = upkeeptest::FullDump(doc);
    // The same element serves both commands, which holds because the cancelled one leaves the
    // document as it was.
    CElement* kitchen = doc.GetParaElement(doc.GetFirstParagraph());
    ASSERT_NE(kitchen, nullptr);

    // Cancel first: nothing changes.
    const int cancelled = uitest::DriveModal<CHeaderQueryWnd>(
        [](CHeaderQueryWnd& wnd) { uitest::EndWithClick(Button(wnd, wxID_CANCEL)); },
        [&] { doc.DoCmdDeleteHeader(kitchen); });
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(upkeeptest::FullDump(doc), start);

    std::vector<std::string> seen;
    const int shown = uitest::DriveModal<CHeaderQueryWnd>(
        [&](CHeaderQueryWnd& wnd) {
            seen.push_back(wnd.GetTitle().ToStdString());
            // The window counts the paragraphs below the heading and not the heading itself: the
            // kitchen scene has three paragraphs in all and the question speaks of 2.
            seen.push_back(static_cast<wxStaticText*>(wnd.FindWindow(CHeaderQueryDlg::IDC_QUESTION))->GetLabel().ToStdString());
            wxRadioButton* all = wnd.GetChoice(CHeaderQueryDlg::CHOICE_WITH_PARAGRAPHS);
            // The mark "(checked)" is added only when the button is set, so the expected string
            // also proves that deleting just the header is the choice offered first.
            seen.push_back(wnd.GetChoice(CHeaderQueryDlg::CHOICE_HEADER_ONLY)->GetLabel().ToStdString() +
                           (wnd.GetChoice(CHeaderQueryDlg::CHOICE_HEADER_ONLY)->GetValue() ? " (checked)" : ""));
            seen.push_back(all->GetLabel().ToStdString());
            seen.push_back(Button(wnd, wxID_OK)->GetLabel().ToStdString());
            // Near the left edge and at half the height, where the round button of the choice
            // sits; the state is read back before OK, so a missed click shows up as "not picked".
            uitest::ClickAt(all, 8, all->GetSize().GetHeight() / 2);
            seen.push_back(all->GetValue() ? "picked" : "not picked");
            uitest::SaveScreenshot("delete_header_query");
            uitest::EndWithClick(Button(wnd, wxID_OK));
        },
        [&] { doc.DoCmdDeleteHeader(kitchen); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Delete Header Query",
                                              "That scene contains 2 paragraphs.  Which would you like to do:",
                                              "Delete just the scene header. (checked)",
                                              "Delete the header and the 2 paragraphs.", "Delete", "picked"}));
    ASSERT_NE(doc.GetFirstParagraph(), nullptr);
    // With heading and both paragraphs gone, the garden scene has moved up to be the first
    // paragraph. Had only the header been deleted, "Joe cooks." would stand here.
    EXPECT_EQ(doc.GetFirstParagraph()->GetPlainText(), CString("EXT. GARDEN - DAY"));
    upkeeptest::CheckUpkeep(doc);
    // A single undo must bring back the heading and both paragraphs, so the whole deletion has to
    // be one undo step.
    doc.OnEditUndo();
    EXPECT_EQ(upkeeptest::FullDump(doc), start);
}
