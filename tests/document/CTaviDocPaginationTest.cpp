// The document tells its print engine what its edits change: pages repaginated after
// edits, undos and redos are the pages a full build gives.
#include "document/CTaviDoc.h"

#include "platform/gdi/CMeasureDC.h"
#include "tests/document/EditFixture.h"
#include "tests/document/ScriptViewFake.h"
#include "tests/format/SentenceMaker.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using edittest::PARA_SPEC;

// Scenes of action and speeches of varied lengths, enough for many pages.
std::vector<std::string> g_texts;
// Returns specs that point into g_texts, so they are valid until the next call refills it. The
// fixed seed gives the same script on every run.
std::vector<PARA_SPEC> LongScript(int scenes)
{
    pagetest::SentenceMaker maker(11);
    auto next = [&maker](int n) { return maker.Next(n); };
    auto sentence = [&maker](int count) { return maker.Sentence(count); };
    std::vector<std::pair<BYTE, std::string>> paras;
    for (int k = 0; k < scenes; k++) {
        paras.emplace_back(PT_SCENE, "INT. ROOM " + std::to_string(k) + " - DAY");
        paras.emplace_back(PT_ACTION, sentence(5 + next(60)));
        for (int d = next(4); d > 0; d--) {
            paras.emplace_back(PT_CUE, next(2) ? "JOHN" : "MARY");
            paras.emplace_back(PT_DIALOGUE, sentence(3 + next(70)));
        }
    }
    g_texts.clear();
    for (auto& p : paras)
        g_texts.push_back(p.second);
    // Pointers are taken only once g_texts is complete: a growing vector moves its strings, and a
    // short string keeps its characters inside the object, so earlier pointers would dangle.
    std::vector<PARA_SPEC> specs;
    for (size_t i = 0; i < paras.size(); i++)
        specs.push_back({paras[i].first, g_texts[i].c_str()});
    return specs;
}

// As in page layout, every paragraph the document lays out again gets the printer's lines.
struct PageLayoutView : ScriptViewFake {
    explicit PageLayoutView(CTaviDoc& doc) : doc(doc) {}
    void OnParagraphRelaid(CParagraph* para, int, int) override { doc.GetPrintSetup().LayoutParagraph(para); }
    // Held by reference, so the document has to outlive the view.
    CTaviDoc& doc;
};

class TaviDocPaginationTest : public testing::Test {
protected:
    // The view joins after the script is built, and the device is prepared before the first build
    // because the layout measures with it. That full build is the state the first edit starts
    // from. More than eight pages are required so that page three exists with plenty of script
    // behind it.
    void SetUp() override
    {
        testenv::FreshHome();
        edittest::BuildScript(doc, LongScript(60));
        doc.AddScriptView(&view);
        doc.GetPrint().PrepareDevice(&dc);
        doc.GetPrint().ScratchBuild(false);
        ASSERT_GT(doc.GetPrint().GetPages().GetCount(), 8);
    }

    // Each page's first and last paragraph (script indexes) and offsets.
    std::vector<std::tuple<int, int, int, int>> Pages()
    {
        // Plain numbers instead of page pointers, so the result can still be compared after a
        // rebuild has replaced the pages. The offsets matter because a page can begin or end
        // inside a paragraph.
        std::vector<std::tuple<int, int, int, int>> out;
        CPageList& pages = doc.GetPrint().GetPages();
        for (CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p))
            out.emplace_back(doc.GetParagraphIndex(p->m_firstPara), p->m_firstOffset,
                             doc.GetParagraphIndex(p->m_lastPara), p->m_endOffset);
        return out;
    }

    // The incremental build against a full one.
    void ExpectRepaginationMatchesAFullBuild(const char* step)
    {
        SCOPED_TRACE(step);
        TPrint& print = doc.GetPrint();
        // The incremental pages have to be copied before ScratchBuild replaces them. The full
        // build then serves as the start for the next step, so a difference in one step is not
        // carried into the following ones.
        print.Repaginate();
        EXPECT_FALSE(print.GetPages().IsCorrupt());
        const auto incremental = Pages();
        print.ScratchBuild(false);
        EXPECT_EQ(incremental, Pages());
        EXPECT_FALSE(print.GetPages().IsCorrupt());
    }

    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }

    // view is destroyed before doc, so it has to be taken out here.
    void TearDown() override { doc.RemoveScriptView(&view); }

    CTaviDoc doc;
    PageLayoutView view{doc};
    CMeasureDC dc{VirtualPrinterCaps()};
};

} // namespace

TEST_F(TaviDocPaginationTest, EditsUndoAndRedo_RepaginateToTheFullBuildsPages)
{
    // A page boundary paragraph and one inside a page, by the built pages.
    CPage* third = doc.GetPrint().GetPages().PageAt(3, false);
    // Taken once from the first build and not adjusted later, although the edits shift both
    // paragraphs and page starts. With edge above 2, edge + 10 is at least 13, so the target of
    // the later move lies outside the run 2 to 6.
    const int edge = doc.GetParagraphIndex(third->m_firstPara);
    ASSERT_GT(edge, 2);

    // Each edit opens its own undo group. There are six of them, and the undo and redo loops below
    // have to run the same number of times.
    doc.UndoAddHead(UG_EDIT_PARAGRAPH, 5, -2);
    doc.ReplaceParaText(Para(5), "Short.", -1, true, -1, false);
    ExpectRepaginationMatchesAFullBuild("shortened text");

    doc.UndoAddHead(UG_EDIT_PARAGRAPH, edge - 1, -2);
    // No paragraph has been added or removed so far, so script index and g_texts index still
    // agree.
    const std::string longer = std::string(g_texts[size_t(edge - 1)]) +
                               " and then a good deal more happens than anybody there expected at all, again and again";
    doc.ReplaceParaText(Para(edge - 1), longer.c_str(), -1, true, -1, false);
    ExpectRepaginationMatchesAFullBuild("lengthened text before a page");

    doc.UndoAddHead(UG_INSERT_PARAGRAPH, edge, -2);
    // The new paragraph takes index edge and pushes the one that opened page three in the first
    // build down by one.
    doc.InsertParagraphAfter(new CParagraph("A new line of action.", PT_ACTION), Para(edge - 1));
    ExpectRepaginationMatchesAFullBuild("paragraph inserted at a page start");

    doc.UndoAddHead(UG_DELETION, edge + 3, -2);
    doc.RemoveParagraph(Para(edge + 3));
    ExpectRepaginationMatchesAFullBuild("paragraph removed");

    doc.UndoAddHead(UG_CUT, 20, -2);
    doc.RemoveParagraphRange(Para(20), Para(40), false); // the entry keeps the run
    ExpectRepaginationMatchesAFullBuild("range removed");

    doc.UndoAddHead(UG_DRAG_DROP, 2, -2);
    doc.MoveParagraphs(Para(2), Para(6), Para(edge + 10));
    ExpectRepaginationMatchesAFullBuild("run moved");

    // All six undos run before a single repagination, so changes from several places have to be
    // gathered correctly, not just one at a time.
    for (int i = 0; i < 6; i++)
        doc.OnEditUndo();
    ExpectRepaginationMatchesAFullBuild("all undone");
    for (int i = 0; i < 6; i++)
        doc.OnEditRedo();
    ExpectRepaginationMatchesAFullBuild("all redone");
}
