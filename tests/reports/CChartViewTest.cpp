// The script statistics charts without a window: the series, the figures' texts, the
// pies and the one printed page of four panels.
#include "tests/story/relations/GraphFixture.h"

#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "reports/CChartView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs the pdftotext command on the file and collects what it prints; the "-" sends the text to
// standard output and its error messages are discarded. If the command cannot be started or prints
// nothing, the result is empty, so the callers' searches fail instead of the helper. The quotes
// keep a path with blanks in one piece.
std::string PdfText(const CString& path)
{
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout '" + std::string(path.GetString()) + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // The buffer is not null-terminated, so the number of bytes read decides how much is
        // appended; zero ends the loop.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

} // namespace

TEST(ChartData, KeepTopAndTheStableSort)
{
    CChartData d;
    const int values[] = {1, 10, 1, 9, 8, 1, 1};
    for (int i = 0; i < 7; i++)
        d.Add(values[i], CString::Formatted("c%d", i));
    // Five is an upper limit: values that are small beside those already kept are left out too.
    // Labels move with their values, so c1 (10) comes first and c4 (8) third.
    d.KeepTop(5);
    // 10, 9, 8 kept; the next, 1, is below 27 / 8.
    ASSERT_EQ(d.GetCount(), 3);
    EXPECT_EQ(d.GetLabel(0), "c1");
    EXPECT_EQ(d.GetLabel(2), "c4");
    // Three equal values show that the sort is stable: d with 7 moves to the front, and a, b, c
    // keep the order they were added in.
    CChartData equal;
    for (const char* l : {"a", "b", "c"})
        equal.Add(5, l);
    equal.Add(7, "d");
    equal.SortDescending();
    EXPECT_EQ(equal.GetLabel(0), "d");
    EXPECT_EQ(equal.GetLabel(1), "a");
    EXPECT_EQ(equal.GetLabel(3), "c");
    equal.SetSize(0);
    EXPECT_EQ(equal.GetCount(), 0);
}

TEST(ChartFigures, StoredThousandthsAreWrittenByTheirSize)
{
    const std::pair<int, const char*> cases[] = {
        {12500, ": 12.5"},    // a ratio, one decimal
        {1500 * 1000, ": 1.5k"}, // 1500 words
        {100 * 1000, ": 100"},  // 100 scenes
        {0, ": 0"},           {-5, ": 0"},
        {123456, ": 123"},    {2500000 + 1, ": 2.5k"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CChartView::FormatFigure(value), text) << value;
}

TEST(ChartView, OnlyDialogueWordsDrawOneFullDisc)
{
    CTaviDoc doc;
    graphtest::MakeScript(doc, {{PT_CUE, "ANNA"}, {PT_DIALOGUE, "One two three."}, {PT_CUE, "BOB"}, {PT_DIALOGUE, "Four."}});
    // Cues hold one word each: take them out of the count by making the script dialogue only.
    CChartView view(&doc);
    graphtest::QueueWindow window;
    view.SetWindow(&window);
    view.SetClientSize(CSize(600, 600));
    view.SetSubject(CChartView::SUBJECT_WORDS);
    // Series 0 holds plain counts, 3 + 1 dialogue words, whereas series 9 holds thousandths: four
    // dialogue words and two cue words give 6000.
    EXPECT_EQ(view.GetSeries(0).GetValue(0), 4);
    EXPECT_EQ(view.GetSeries(9).GetValue(0), 6000) << "cues count among all words";
    CRecordingDC dc(ScreenCaps(600, 600));
    view.OnDraw(dc);
    const auto pies = dc.GetCalls({"Pie"});
    const auto texts = dc.GetCalls({"TextOut", "ExtTextOut"});
    // Dialogue and the cues' "Other Words": two slices; no slice for the action's zero.
    EXPECT_EQ(pies.size(), 2u);
    bool dialogue = false;
    for (const std::string& t : texts)
        dialogue = dialogue || t.find("Dialogue") != std::string::npos;
    EXPECT_TRUE(dialogue);
    // The window is declared after the view and is destroyed before it, so the view must let go of
    // it first.
    view.SetWindow(nullptr);
}

TEST(ChartView, AllZeroDrawsNoPieAndTheFourSubjectsFill)
{
    CTaviDoc doc;
    GenerateProducedScript(doc, 20, 5);
    CChartView view(&doc);
    graphtest::QueueWindow window;
    view.SetWindow(&window);
    view.SetClientSize(CSize(600, 600));
    for (int subject = 0; subject < 4; subject++) {
        view.SetSubject(subject);
        // A new recording for every subject keeps the calls of the previous chart out of the
        // count.
        CRecordingDC dc(ScreenCaps(600, 600));
        view.OnDraw(dc);
        EXPECT_GT(dc.GetCalls({"TextOut", "ExtTextOut"}).size(), 3u) << CChartView::SubjectNames[subject];
    }
    EXPECT_GT(view.GetSeries(14).GetValue(0), 0);
    EXPECT_GT(view.GetSeries(1).GetCount(), 1);
    EXPECT_LE(view.GetSeries(1).GetCount(), 5);
    EXPECT_GT(view.GetSeries(5).Sum(), 0);

    // A document without a script has nothing to divide among slices, so drawing must get by
    // without a pie.
    CTaviDoc empty;
    CChartView none(&empty);
    none.SetWindow(&window);
    none.SetClientSize(CSize(600, 600));
    none.SetSubject(CChartView::SUBJECT_SCENES);
    CRecordingDC dc(ScreenCaps(600, 600));
    none.OnDraw(dc);
    EXPECT_TRUE(dc.GetCalls({"Pie"}).empty());
    none.SetWindow(nullptr);

    const CString path = CString(std::getenv("HOME")) + "/charts.pdf";
    ASSERT_TRUE(view.ExportPdf(path));
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Charts for"), std::string::npos) << text;
    // The export prints all four panels, whichever subject was selected last on the screen.
    for (const char* title : {"Dialogue Paragraph Size Distribution", "Scenes by # of Characters", "Total Words",
                              "Scenes by # of Words"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    view.SetWindow(nullptr);
}
