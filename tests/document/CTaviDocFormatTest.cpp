// The document after its format changed in the sheet: laid out again for the screen and
// for the pages, and the pages the same as a fresh pagination with that format.
#include "document/CTaviDoc.h"

#include "app/CTaviApp.h"
#include "bench/ScriptGenerator.h"
#include "content/CParagraph.h"
#include "format/TPrint.h"

#include <gtest/gtest.h>

namespace {

struct RelayCounter : IScriptView {
    void OnScriptHint(const void*, int code, void*) override { hints.push_back(code); }
    void OnParagraphRelaid(CParagraph*, int, int) override {}
    void ActivateScriptView() override {}
    CParagraph* GetCaretParagraph(int&) const override { return nullptr; }
    CParagraph* GetSelectionInParagraph(int&, int&) const override { return nullptr; }
    void HilightSet(CParagraph*, int, int) override {}
    void ReplaceSelection(int, const CString&) override {}
    std::vector<int> hints;
};

// The pages of a document as the reports and Go To see them.
int PageCount(CTaviDoc& doc)
{
    doc.GetPrint().EnsurePaginated();
    const int pages = doc.GetPrint().GetPages().GetCount();
    doc.GetPrint().ReleaseScratchPages();
    return pages;
}

} // namespace

TEST(CTaviDocFormat, OnFormatChanged_LaysTheScriptOutAgainForTheScreenAndThePages)
{
    CTaviApp app;
    CTaviDoc doc;
    doc.OnNewDocument();
    GenerateScript(doc, 20, 77);
    doc.SetViewWidth(900);
    RelayCounter view;
    doc.AddScriptView(&view);
    doc.SetModifiedFlag(FALSE);
    const int pages = PageCount(doc);
    view.hints.clear();

    // Action two inches narrower.
    doc.GetPrintSetup().m_rightMargins[FMT_ACTION] = 5.5f;
    doc.OnFormatChanged();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPrint().m_formatChanged, 1);
    EXPECT_EQ(view.hints, std::vector<int>{SVH_RELAYOUT_ALL});
    const int narrower = PageCount(doc);
    EXPECT_GT(narrower, pages);

    // The same as a script paginated afresh with that format.
    CTaviDoc fresh;
    fresh.OnNewDocument();
    GenerateScript(fresh, 20, 77);
    fresh.GetPrintSetup().m_rightMargins[FMT_ACTION] = 5.5f;
    EXPECT_EQ(PageCount(fresh), narrower);

    // The page layout shows the printed lines: it follows at once.
    doc.SetLayoutModeQuietly(2, 0);
    doc.SetViewWidth(900);
    const int lines = doc.GetScriptLineCount();
    doc.GetPrintSetup().m_rightMargins[FMT_ACTION] = 4.5f;
    doc.OnFormatChanged();
    EXPECT_GT(doc.GetScriptLineCount(), lines);
    EXPECT_GT(doc.GetPrint().GetPages().GetCount(), narrower) << "its pages are the print engine's";

    // While a preview is open it builds its own pages and the screen waits for it.
    app.m_previewOpen = 1;
    view.hints.clear();
    doc.GetPrintSetup().m_rightMargins[FMT_ACTION] = 7.5f;
    doc.OnFormatChanged();
    EXPECT_TRUE(view.hints.empty());
    app.m_previewOpen = 0;
    doc.RemoveScriptView(&view);
}
