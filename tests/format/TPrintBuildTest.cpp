// Page builds: the fill penalty, incremental repagination, device independence, forced
// breaks and continued scenes.
#include "common/CAppSettings.h"
#include "platform/base/MulDiv.h"
#include "tests/format/ScriptFixture.h"
#include "tests/format/SentenceMaker.h"
#include "tests/support/Golden.h"
#include "tests/support/LineTable.h"
#include "tests/support/Random15.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

#include <map>

using pagetest::ScriptFixture;

using testsupport::Random15;
using testsupport::ScopedValue;

namespace {

const char* const kNineLines = "Line 1.\x1eLine 2.\x1eLine 3.\x1eLine 4.\x1eLine 5.\x1eLine 6.\x1eLine 7.\x1eLine 8.\x1eLine 9.";

// A script of many scenes with action and dialogue of varied lengths.
void FillScript(ScriptFixture& f, int scenes)
{
    pagetest::SentenceMaker maker(7);
    auto next = [&maker](int n) { return maker.Next(n); };
    auto sentence = [&maker](int count) { return maker.Sentence(count); };
    for (int k = 0; k < scenes; k++) {
        f.Scene(("INT. ROOM " + std::to_string(k) + " - DAY").c_str());
        f.Add(PT_ACTION, sentence(5 + next(60)).c_str());
        for (int d = next(4); d > 0; d--)
            f.Dialogue(next(2) ? "JOHN" : "MARY (O.S.)", sentence(3 + next(70)).c_str());
    }
}

// Each page's last paragraph (its index in the script) and end offset.
std::vector<std::pair<int, int>> PageEnds(ScriptFixture& f)
{
    std::vector<std::pair<int, int>> ends;
    CPageList& pages = f.print.GetPages();
    for (CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p)) {
        int index = 0;
        while (index < int(f.paras.size()) && f.paras[size_t(index)].get() != p->m_lastPara)
            index++;
        ends.emplace_back(index, p->m_endOffset);
    }
    return ends;
}

} // namespace

TEST(TPrint, FillPenalty_ByModeAndAllowance)
{
    ScriptFixture f(50);
    f.Add(PT_ACTION, "x");
    f.Paginate();
    TPrint& p = f.print;
    const struct {
        int mode, fudgeB, revisionFudge, u;
        bool lastPart, atLeastTwo;
        int penalty;
    } cases[] = {
        {PRINT_SPEC, 1, 2, 45, false, false, 5},     // five lines unused
        {PRINT_SPEC, 1, 2, 53, false, false, 16},    // 3 over, within the allowance: 3 x 5 + 1
        {PRINT_SPEC, 1, 2, 54, false, false, 121},   // 4 over: 4 x 30 + 1
        {PRINT_SPEC, 0, 2, 51, false, false, 31},    // no allowance without FudgeB
        {PRINT_SPEC, 1, 2, 52, true, false, 11 - 50}, // the script ends within the allowance
        {PRINT_SPEC, 1, 2, 50, true, false, -5},
        {PRINT_FIRST_PRODUCTION, 1, 2, 51, false, false, 31},
        {PRINT_FIRST_PRODUCTION, 1, 2, 51, false, true, 6},
        {PRINT_REVISION_SET, 1, 4, 56, false, false, 31}, // unlimited
        {PRINT_REVISION_SET, 1, 0, 51, false, false, 31},
        {PRINT_REVISION_SET, 1, 2, 48, true, false, 2 - 25},
    };
    ScopedValue fudge(g_Settings.FudgeB, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " u " << c.u);
        p.SetPrintMode(c.mode);
        fudge.Set(c.fudgeB);
        p.GetSetup().m_revisionFudge = c.revisionFudge;
        EXPECT_EQ(p.FillPenalty(c.u, c.lastPart, c.atLeastTwo), c.penalty);
    }
    // Past the maximum lines any break loses.
    EXPECT_GT(p.FillPenalty(p.GetSetup().m_maxLines + 1, false), 1000000);
}

TEST(TPrint, Repaginate_AfterEditsMatchesAFullBuild)
{
    ScriptFixture f;
    FillScript(f, 80);
    f.Paginate();
    ASSERT_GT(f.print.GetPages().GetCount(), 5);
    EXPECT_FALSE(f.print.GetPages().IsCorrupt());

    ScriptFixture g;
    FillScript(g, 80);
    // Lengthen a paragraph early in the script, shorten one later, remove one.
    for (ScriptFixture* s : {&f, &g}) {
        CParagraph* a = s->paras[10].get();
        a->SetText((std::string(a->GetText(), size_t(a->GetLength() - 1)) + "and then a good deal more happens than anybody expected at all").c_str());
        CParagraph* b = s->paras[120].get();
        b->SetText("Short.");
    }
    for (int i : {10, 120}) {
        f.print.GetSetup().LayoutParagraph(f.paras[size_t(i)].get());
        f.print.ParagraphChanged(f.paras[size_t(i)].get());
    }
    EXPECT_TRUE(f.print.Repaginate());
    g.Paginate();
    EXPECT_EQ(PageEnds(f), PageEnds(g));
    EXPECT_FALSE(f.print.GetPages().IsCorrupt());
    // Nothing changed: nothing to do.
    EXPECT_FALSE(f.print.Repaginate());
}

TEST(TPrint, Repaginate_EditsAtPageEdgesMatchAFullBuild)
{
    // The first and last paragraph of several pages, split ones among them, grow and
    // shrink; each time the incremental pages equal a full build.
    ScriptFixture f, g;
    FillScript(f, 80);
    FillScript(g, 80);
    f.Paginate();
    std::vector<int> edges;
    int index = 0;
    for (const auto& end : PageEnds(f)) {
        edges.push_back(index);
        edges.push_back(end.first);
        index = end.first + (end.second < f.paras[size_t(end.first)]->GetLength() - 1 ? 0 : 1);
    }
    ASSERT_GT(edges.size(), 12u);
    edges.resize(12);
    bool grow = true;
    for (int i : edges) {
        SCOPED_TRACE(testing::Message() << "paragraph " << i);
        for (ScriptFixture* s : {&f, &g}) {
            CParagraph* a = s->paras[size_t(i)].get();
            const std::string text(a->GetText(), size_t(a->GetLength() - 1));
            a->SetText((grow ? text + " and a good deal more than anybody there expected at all" : text.substr(0, text.size() / 2)).c_str());
        }
        grow = !grow;
        f.print.GetSetup().LayoutParagraph(f.paras[size_t(i)].get());
        f.print.ParagraphChanged(f.paras[size_t(i)].get());
        f.print.Repaginate();
        g.Paginate();
        EXPECT_EQ(PageEnds(f), PageEnds(g));
    }
}

TEST(TPrint, Pagination_SameOnTheVirtualAndARealPrinter)
{
    // A 600 dpi laser printer with Letter paper and the same unprintable quarter inch.
    DEVICE_CAPS laser = VirtualPrinterCaps();
    laser.logPixelsX = laser.logPixelsY = 600;
    laser.physicalWidth = 5100;
    laser.physicalHeight = 6600;
    laser.physicalOffsetX = laser.physicalOffsetY = 150;
    laser.horzRes = 4800;
    laser.vertRes = 6300;
    ScriptFixture virt, real(0, laser);
    FillScript(virt, 60);
    FillScript(real, 60);
    virt.Paginate();
    real.Paginate();
    EXPECT_EQ(virt.print.GetSetup().m_linesPerPage, real.print.GetSetup().m_linesPerPage);
    EXPECT_EQ(PageEnds(virt), PageEnds(real));
}

TEST(TPrint, ForcedBreak_WinsOverANaturalBreakLower)
{
    ScriptFixture f(12);
    f.Add(PT_ACTION, "Line 1.\x1eLine 2.\x1eLine 3.");
    CParagraph* second = f.Add(PT_ACTION, "After the break.");
    f.Add(PT_ACTION, "Short.");
    f.print.SetScript(f.paras.front().get());
    f.Paginate();
    ASSERT_EQ(f.print.GetPages().GetCount(), 1);
    second->GetLineRecord(0)->flags |= LINE_FORCED_BREAK;
    f.print.ScratchBuild(true);
    ASSERT_EQ(f.print.GetPages().GetCount(), 2);
    EXPECT_EQ(f.print.GetPages().GetNext(nullptr)->m_lastPara, f.paras[0].get());
}

// A forced break on the line after one that holds a sentence end: the page ends at that
// sentence end (the line is wrapped there) and the rest of the paragraph follows on the
// next page whole. The break, kept by a character that the wrap moved one line down, once
// broke again there and left a line's tail alone on a page.
TEST(TPrint, ForcedBreakAfterASentenceEnd_EndsThePageThereAndBreaksNoMore)
{
    ScriptFixture f(50);
    std::string text = "Aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa ";
    text += "Bb. Cccc cccc cccc cccc cccc cccc cccc cccc cccc cccc cccc ";
    for (int i = 0; i < 6; i++)
        text += "dddd dddd dddd dddd dddd dddd dddd dddd dddd dddd dddd dddd ";
    CParagraph* para = f.Add(PT_ACTION, text.c_str());
    f.Add(PT_ACTION, "After it.");
    f.Paginate();
    f.print.GetSetup().m_types[PT_ACTION].flags |= TF_SENTENCE;
    ASSERT_GE(para->GetLineCount(), 6);
    const int sentenceLine = para->GetLeadingBlankLines() + 1;
    ASSERT_EQ(std::string(para->GetText() + para->GetLineRecord(sentenceLine)->start, 3), "Bb.");
    para->GetLineRecord(sentenceLine + 1)->flags |= LINE_FORCED_BREAK;
    f.print.ScratchBuild(true);
    CPageList& pages = f.print.GetPages();
    ASSERT_EQ(pages.GetCount(), 2) << f.Export();
    const CPage* second = pages.GetNext(pages.GetNext(nullptr));
    EXPECT_EQ(second->m_firstPara, para);
    EXPECT_EQ(std::string(para->GetText() + second->m_firstOffset, 4), "Cccc") << "the page ended at the sentence end";
    EXPECT_NE(f.PageText(2).find("After it."), std::string::npos);
}

TEST(TPrint, ContinuedScenes_MarkedTopAndBottom)
{
    ScriptFixture f(12);
    f.print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    f.print.m_revisionTracking = 1;
    f.Scene("INT. A - DAY", "1");
    for (int i = 0; i < 3; i++)
        f.Add(PT_ACTION, kNineLines);
    f.Paginate();
    ASSERT_EQ(f.print.GetPages().GetCount(), 3);
    const std::string lines = "        Line 1.\n        Line 2.\n        Line 3.\n        Line 4.\n        Line 5.\n"
                              "        Line 6.\n        Line 7.\n        Line 8.\n        Line 9.\n";
    const std::string number = "                                                                    ";
    EXPECT_EQ(f.PageText(1), number + "1.\n\n\n"
                                      "    1   INT. A - DAY                                                   1\n\n" +
                                 lines + "\n                                                     (CONTINUED)\n");
    EXPECT_EQ(f.PageText(2), number + "2.\n\n\n"
                                      "    1   CONTINUED:                                                     1\n\n" +
                                 lines + "\n                                                     (CONTINUED)\n");
    EXPECT_EQ(f.PageText(3), number + "3.\n\n\n"
                                      "    1   CONTINUED: (2)                                                 1\n\n" +
                                 lines);
}

TEST(TPrint, PrintToFile_WritesTheTitlePageAndStripsTrailingBlanks)
{
    ScriptFixture f;
    f.Add(PT_ACTION, "Hello.");
    f.Dialogue("JOHN", "\x02" "Bold" "\x05 words.");
    f.Paginate();
    EXPECT_EQ(f.Export(), "\n\n\n"                  // page 0, the title page, is empty here
                          "\n\n\nHello.\n\n"
                          "                         JOHN\n"
                          "             Bold words.\n"
                          "\n\n\n");
    // A writer that cannot open its file fails the export.
    CTXTWriter writer;
    EXPECT_FALSE(f.print.PrintToFile(writer, "/nonexistent-folder/x.txt"));
}

TEST(TPrint, EnsurePaginated_BuildsTemporaryPagesOnTheDefaultPrinter)
{
    ScriptFixture f;
    FillScript(f, 30);
    f.print.SetScript(f.paras.front().get());
    EXPECT_EQ(f.print.GetScenePercentOfPage(f.paras[0].get()), 0); // no pages yet
    ASSERT_TRUE(f.print.EnsurePaginated());
    const int pages = f.print.GetPages().GetCount();
    EXPECT_GT(pages, 2);
    EXPECT_EQ(f.print.GetPages().GetNext(nullptr)->m_firstPara, f.paras[0].get());
    // The first scene: a heading and its paragraphs, in percent of 53 lines.
    int lines = 0;
    for (size_t i = 0; i < f.paras.size() && (i == 0 || f.paras[i]->GetType() != PT_SCENE); i++)
        lines += f.paras[i]->GetLineCount();
    EXPECT_EQ(f.print.GetScenePercentOfPage(f.paras[0].get()), MulDiv(100, lines, f.print.GetSetup().m_linesPerPage - 1));
    // Released, the temporary pages go; asked for again, they come back.
    f.print.ReleaseScratchPages();
    EXPECT_EQ(f.print.GetPages().GetCount(), 0);
    EXPECT_TRUE(f.print.EnsurePaginated());
    EXPECT_EQ(f.print.GetPages().GetCount(), pages);
}

// Guards layout and page builds against any change of result: a generated script of about
// 120 pages with every kind of paragraph must give the line tables and page breaks
// recorded when both were known to be right (tests/data/format/generated_script_pages.txt).
TEST(TPrint, GeneratedScript_LinesAndPagesMatchTheGolden)
{
    static const char* const words[] = {"the", "door", "opens", "slowly", "and", "a", "well-known", "stranger",
                                        "walks", "in.", "Nobody", "moves.", "She", "smiles,", "then", "turns",
                                        "away.", "Mr.", "--", "wait...", "\x02" "BANG!" "\x05", "(beat)"};
    static const char* const cues[] = {"JOHN", "MARY (O.S.)", "the driver", "DETECTIVE KANE"};
    Random15 random(120);
    auto next = [&random](int n) { return random.Below(n); };
    auto sentence = [&](int count) {
        std::string s;
        for (int i = 0; i < count; i++)
            s += std::string(words[next(int(sizeof(words) / sizeof(words[0])))]) + (next(12) ? " " : "\x1e");
        return s;
    };
    ScriptFixture f;
    f.Add(PT_TRANS_IN, "fade in:");
    for (int k = 0; k < 285; k++) {
        f.Scene(("int. room " + std::to_string(k) + " - day").c_str(), next(3) ? std::to_string(k + 1).c_str() : nullptr);
        for (int b = 1 + next(5); b > 0; b--) {
            switch (next(6)) {
            case 0:
            case 1:
                f.Add(PT_ACTION, sentence(3 + next(70)).c_str());
                break;
            case 2: {
                const BYTE side = next(8) ? 0 : PARA_DUAL_LEFT;
                f.Add(PT_CUE, cues[next(4)], side);
                f.Add(PT_DIALOGUE, ("(quietly) " + sentence(3 + next(30))).c_str(), side);
                if (side) {
                    f.Add(PT_CUE, cues[next(4)], PARA_DUAL_RIGHT);
                    f.Add(PT_DIALOGUE, sentence(2 + next(20)).c_str(), PARA_DUAL_RIGHT);
                }
                break;
            }
            case 3:
                f.Dialogue(cues[next(4)], sentence(3 + next(80)).c_str());
                break;
            case 4:
                f.Add(next(2) ? PT_CUSTOM : PT_SEQUENCE, sentence(1 + next(8)).c_str());
                break;
            default:
                f.Add(PT_TRANS_OUT, next(2) ? "cut to:" : "DISSOLVE TO:");
            }
        }
    }
    {
        ScopedValue fudge(g_Settings.FudgeR, 1);
        f.print.SetScript(f.paras.front().get());
        f.print.PrepareDevice(&f.dc);
        f.print.ScratchBuild(false);
    }

    std::vector<std::string> results, notes;
    for (size_t k = 0; k < f.paras.size(); k++) {
        const CParagraph* p = f.paras[k].get();
        results.push_back("para " + std::to_string(k) + " type " + std::to_string(p->GetType()) + " flags2 " +
                          std::to_string(p->GetFlags2()) + ":" + testsupport::LineTableText(*p));
        notes.push_back("text \"" + testsupport::Printable(std::string(p->GetText(), size_t(p->GetLength()))) + "\"");
    }
    std::map<const CParagraph*, int> index;
    for (size_t i = 0; i < f.paras.size(); i++)
        index[f.paras[i].get()] = int(i);
    CPageList& pages = f.print.GetPages();
    int count = 0;
    for (CPage* page = pages.GetNext(nullptr); page; page = pages.GetNext(page)) {
        count++;
        results.push_back("page " + std::to_string(count) + ": " + std::to_string(index[page->m_firstPara]) + "." +
                          std::to_string(page->m_firstOffset) + " - " + std::to_string(index[page->m_lastPara]) +
                          "." + std::to_string(page->m_endOffset));
        notes.push_back("page " + page->m_number.Format().Str());
    }
    EXPECT_GE(count, 110);
    EXPECT_LE(count, 130);
    testsupport::ExpectMatchesGolden(
        "format/generated_script_pages.txt",
        {"Line tables and page breaks of a generated script (TPrintBuildTest,",
         "GeneratedScript_LinesAndPagesMatchTheGolden).",
         "para: index in the script, paragraph type and second flag byte, then each line as",
         "start-end@x (offsets of its first character and one past its last, horizontal start in",
         "twips) and /flags when it has line flags (1 revised, 2 manual mark, 4 gap, 8 forced break).",
         "page: its number, then the first position and the last one, each as paragraph.offset:",
         "where the page starts and where it ends."},
        results, [&notes](size_t i) { return i < notes.size() ? notes[i] : std::string(); });
}
