// The editor's dialogs in real windows: the special-character grid picked with the mouse,
// the Find dialog typed into and searching the script, Go To refusing a proportion.
#include "app/ui/CTaviView.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CFindWindow.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/textctrl.h>

// Drives three dialogs on the fixture's frame and checks the outcome in the model, the script view
// or the recorded message box. Each test shows its window, runs the event loop so pending events
// are handled, acts, and runs the loop again before asserting. The character and Go To models are
// declared before their windows, so they outlive them.
TEST_F(ShellTest, SpecialCharWindow_PicksTheCharacterUnderTheMouse)
{
    CSpecialCharDlg model;
    model.m_typeface = "Courier";
    CSpecialCharWindow window(frame, model, shell->GetApp());
    window.Show();
    uitest::RunLoopFor(200);
    wxWindow* grid = window.GetGrid();
    // Sixteen columns by eight rows; codes run down a column, so a column adds 8 and a row adds 1.
    const int cw = grid->GetClientSize().GetWidth() / 16, rh = grid->GetClientSize().GetHeight() / 8;
    // Column 9, row 1: 128 + 72 + 1 = 201 ("É").
    uitest::ClickAt(grid, 9 * cw + cw / 2, rh + rh / 2);
    uitest::RunLoopFor(200);
    EXPECT_EQ(model.m_selected, 201);
    EXPECT_TRUE(window.FindWindow(wxID_OK)->IsEnabled());
    uitest::SaveScreenshot("special_characters");
    window.Hide();
}

TEST_F(ShellTest, FindWindow_TypedTextSelectsItsHitInTheScript)
{
    CTaviDoc& doc = shell->GetDocument();
    CTaviView* view = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
    ASSERT_NE(view, nullptr);
    doc.GetFirstParagraph()->GetNext()->SetText("Joe opens the fridge.");
    doc.RelayoutParagraph(doc.GetFirstParagraph()->GetNext());
    // The caret starts one paragraph before the text, so a selection there must come from the
    // search.
    view->CaretSetPos(doc.GetFirstParagraph(), 0);
    {
        // The inner scope destroys the window before the selection and the remembered entry are
        // checked.
        CFindWindow window(frame, &doc, shell->GetApp());
        window.Show();
        uitest::RunLoopFor(200);
        EXPECT_FALSE(window.FindWindow(1036)->IsEnabled()) << "nothing to find yet";
        window.GetTextCtrl()->SetValue("fridge");
        uitest::RunLoopFor(100);
        ASSERT_TRUE(window.FindWindow(1036)->IsEnabled());
        uitest::SaveScreenshot("find_dialog");
        wxWindow* next = window.FindWindow(1036);
        uitest::ClickAt(next, next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2);
        uitest::RunLoopFor(200);
        window.Hide();
    }
    int from = 0, to = 0;
    CParagraph* para = view->GetEditor().GetSelectionInParagraph(from, to);
    EXPECT_EQ(para, doc.GetFirstParagraph()->GetNext());
    // "fridge" has six letters, so exactly the word is selected.
    EXPECT_EQ(to - from, 6);
    // A fresh dialog object shows that the entry outlives the window that took it.
    CFindDlg again(&doc);
    again.OnInitDialog();
    EXPECT_EQ(again.m_text, "fridge") << "the entry is remembered";
}

TEST_F(ShellTest, GotoWindow_RefusesAProportionAboveAHundred)
{
    CGotoDlg model;
    model.m_currentPage = "1";
    CGotoWindow window(frame, model, shell->GetApp());
    window.Show();
    uitest::RunLoopFor(200);
    wxTextCtrl* percent = window.GetEntry(CGotoDlg::EDIT_PERCENT);
    percent->SetValue("150");
    wxWindow* go = window.FindWindow(CGotoDlg::GO_PERCENT);
    uitest::ClickAt(go, go->GetSize().GetWidth() / 2, go->GetSize().GetHeight() / 2);
    uitest::RunLoopFor(200);
    EXPECT_EQ(boxes->Last(), "Please enter a value between 0.0 and 100.0");
    // The refused 150 is replaced in the box, not left for correction.
    EXPECT_EQ(percent->GetValue(), "0.0");
    uitest::SaveScreenshot("goto_dialog");
    window.Hide();
}
