// The story dialogs' texts and checks, without their windows.
#include "story/CHeaderQueryDlg.h"
#include "story/CThreadDlg.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

// The counts 1, 2 and 5 each select a different wording: singular at 1, "the 2 paragraphs" at 2
// and "all 5 paragraphs" at 5. Dropping a row would leave one form unchecked.
TEST(HeaderQueryDlg, TextsFollowTheParagraphCount)
{
    struct CASE {
        int paragraphs;
        const char* question;
        const char* withParagraphs;
    };
    const CASE cases[] = {
        {1, "That scene contains 1 paragraph.  Which would you like to do:", "Delete the header and the 1 paragraph."},
        {2, "That scene contains 2 paragraphs.  Which would you like to do:", "Delete the header and the 2 paragraphs."},
        {5, "That scene contains 5 paragraphs.  Which would you like to do:", "Delete the header and all 5 paragraphs."},
    };
    for (const CASE& c : cases) {
        CHeaderQueryDlg dlg;
        dlg.m_kind = "scene";
        dlg.m_paragraphs = c.paragraphs;
        EXPECT_EQ(dlg.GetQuestionText(), CString(c.question));
        EXPECT_EQ(dlg.GetWithParagraphsText(), CString(c.withParagraphs));
        EXPECT_EQ(dlg.GetHeaderOnlyText(), CString("Delete just the scene header."));
        // Nothing has been chosen yet, so this pins the preset: the option that keeps the
        // paragraphs.
        EXPECT_EQ(dlg.m_choice, int(CHeaderQueryDlg::CHOICE_HEADER_ONLY));
    }
}

TEST(ThreadDlg, OkTrimsAndRefusesAnEmptyName)
{
    // Must exist before OnOK runs, because it collects the refusal's text.
    testsupport::MessageRecorder boxes;
    CThreadDlg dlg;
    dlg.name = "   ";
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Please provide a name for the thread."});
    // The same dialog is tried again after its refusal. OnOK writes the trimmed text back into
    // both members.
    dlg.name = " Heist ";
    dlg.type = " MORTALITY ";
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.name, CString("Heist"));
    EXPECT_EQ(dlg.type, CString("MORTALITY"));
}
