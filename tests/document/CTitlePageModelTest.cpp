/*
 * Drives the title page dialog's model against real documents, with no window. A model reads its
 * fields from the document when it is built, the test changes them as a user would, and Store
 * writes them back. Some of what Store writes also reaches the global settings, which is how a
 * later document starts with the same corners and margins. In a revised draft one corner can show
 * the revision history instead of its own text.
 */
#include "document/CTitlePageModel.h"

#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "content/CParagraph.h"
#include "tests/support/RevisionSession.h"

#include <gtest/gtest.h>

TEST(CTitlePageModel, Store_TextsAlignmentsMarginsInHundredthsLogoAndTheNewScriptsDefaults)
{
    CTaviApp app;
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag(FALSE);
    CTitlePageModel model(doc);
    EXPECT_DOUBLE_EQ(model.m_margins[0], 1.5) << "tpLM 150";
    EXPECT_DOUBLE_EQ(model.m_margins[4], 4.0);
    EXPECT_FALSE(model.m_revisedDraft);
    EXPECT_FALSE(model.ShowsHistory(1));

    model.m_text[TITLE_PAGE::TITLE] = "\2THE\5 END";
    model.m_text[TITLE_PAGE::LEFT_FOOTER] = "1 Main St\r\nTown";
    model.m_justify[TITLE_PAGE::LEFT_FOOTER] = 2;
    // The model holds whole units and the page holds hundredths: 1.25 is stored as 125, and 3.333
    // as 333, losing its third decimal.
    model.m_margins[0] = 1.25;
    model.m_margins[4] = 3.333;
    model.m_logo = true;
    model.Store();

    const TITLE_PAGE& page = doc.GetTitlePage();
    EXPECT_EQ(page.text[TITLE_PAGE::TITLE], CString("\2THE\5 END"));
    EXPECT_EQ(page.justify[TITLE_PAGE::LEFT_FOOTER], 2);
    EXPECT_EQ(page.margin[0], 125);
    EXPECT_EQ(page.margin[4], 333);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(g_Settings.TLogo, 1);
    EXPECT_TRUE(doc.GetTitleFields().logo);
    // The corners and margins are the defaults a new script takes.
    CTaviDoc next;
    next.OnNewDocument();
    EXPECT_EQ(next.GetTitlePage().text[TITLE_PAGE::LEFT_FOOTER], CString("1 Main St\r\nTown"));
    EXPECT_EQ(next.GetTitlePage().margin[0], 125);
    EXPECT_TRUE(CTitlePageModel(next).m_logo);
}

TEST(CTitlePageModel, RevisedDraft_TheHistoryCornerKeepsItsOwnTextAndMovesBack)
{
    CTaviApp app;
    testsupport::RevisionSession s;
    s.Build({{PT_SCENE, "INT. HOUSE - DAY"}, {PT_ACTION, "Joe waits."}});
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    ASSERT_TRUE(doc.IsRevisedDraft());
    // The page is copied, edited and set back before the model is built, because the model takes
    // its texts at construction.
    TITLE_PAGE page = doc.GetTitlePage();
    page.text[TITLE_PAGE::LEFT_HEADER] = "Agent: Sam";
    doc.SetTitlePage(page);

    CTitlePageModel model(doc);
    EXPECT_TRUE(model.m_revisedDraft);
    // The answer is the corner that held the history before: 0 on this first choice, then 1 when
    // it moves on to corner 3.
    EXPECT_EQ(model.ChooseLocation(1), 0);
    EXPECT_TRUE(model.ShowsHistory(1));
    // The history: every locked draft's slug, then the slug of the draft being written.
    const CString history = model.GetHistory();
    EXPECT_GE(history.Find("REVISED"), 0) << history.GetString();
    EXPECT_EQ(model.ChooseLocation(3), 1) << "the left header gets its own text back";
    model.m_text[TITLE_PAGE::LEFT_FOOTER] = history; // what the box shows
    model.Store();
    EXPECT_EQ(doc.GetRevisionBlock(), 3);
    EXPECT_EQ(doc.GetTitlePage().text[TITLE_PAGE::LEFT_HEADER], CString("Agent: Sam"));
    EXPECT_NE(doc.GetTitlePage().text[TITLE_PAGE::LEFT_FOOTER], history) << "the history is never stored as text";
    EXPECT_EQ(CTitlePageModel(doc).m_location, 3);
}
