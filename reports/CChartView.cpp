/*
 * Counts the script's words, paragraphs, characters and scenes into numbered chart series and
 * draws these as pies, bar charts and figure lists. InitSeries sets the titles and labels, the
 * Compute methods fill in values and the Draw methods read them, so a series number must mean the
 * same in all three places. On screen one subject is computed and drawn at a time; for print
 * OnBeginPrinting computes all four and OnDraw lays them out on one page. Figures for the lists
 * are held in thousandths, which FormatFigure turns back into text.
 */
#include "reports/CChartView.h"

#include "common/CMyBrush.h"
#include "common/DrawHelpers.h"
#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <cmath>

namespace {

const COLORREF kGrey = RGB(128, 128, 128);

// An average in thousandths, so that integers can carry decimals: 7 words in 2 sentences give
// 3500, shown as 3.5. A count of 0 gives 0 and never reaches the division.
int Per1000(int sum, int count) { return count > 0 ? MulDiv(1000, sum, count) : 0; }

void SetItems(CChartData& d, std::initializer_list<const char*> labels)
{
    d.SetSize(int(labels.size()));
    int i = 0;
    for (const char* l : labels)
        d.SetLabel(i++, l);
}

// Makes one item more than buckets, the last being open-ended. Step 5 with 9 buckets gives "0-4"
// to "40-44" and ">44", or with shareEnds "0-5" to "40-45" and ">45". The Compute methods must
// divide by the matching step and cap the index at 9.
void SetRanges(CChartData& d, int step, int buckets, bool shareEnds)
{
    d.SetSize(buckets + 1);
    for (int i = 0; i < buckets; i++)
        d.SetLabel(i, CString::Formatted("%d-%d", i * step, shareEnds ? (i + 1) * step : (i + 1) * step - 1));
    d.SetLabel(buckets, CString::Formatted(">%d", buckets * step - (shareEnds ? 0 : 1)));
}

} // namespace

// One name for each subject number that SetSubject accepts, 0 to 3.
const char* const CChartView::SubjectNames[4] = {"Words", "Paragraphs", "Characters", "Scenes"};

CChartView::CChartView(CTaviDoc* doc) : CSinglePageView(doc, "CChartView")
{
    InitSeries();
    AddCommand(ID_REFRESH, [this] { Refresh(); });
}

// Series 1 and 2 get no items here, because their labels are character names that
// ComputeCharacters adds. All values are 0 afterwards, so m_computed is cleared as well.
void CChartView::InitSeries()
{
    for (CChartData& d : m_series) {
        d.SetSize(0);
        d.title = d.xTitle = d.yTitle = "";
    }
    SetItems(m_series[0], {"Dialogue Words", "Action Words", "Other Words"});
    m_series[3].title = " ";
    SetItems(m_series[3], {"Interiors", "Exteriors", "Other"});
    m_series[4].title = " ";
    SetItems(m_series[4], {"Day", "Night", "Other"});
    for (int s : {5, 6}) {
        m_series[s].title = s == 5 ? "Dialogue Paragraph Size Distribution" : "Action Paragraph Size Distribution";
        m_series[s].xTitle = "Paragraph Size in Words";
        m_series[s].yTitle = "Paragraphs";
        SetRanges(m_series[s], 5, 9, false);
    }
    m_series[7].title = "Scenes by # of Characters";
    m_series[7].xTitle = "Characters in Scene";
    m_series[7].yTitle = "Scenes";
    m_series[7].SetSize(7);
    for (int i = 0; i <= 5; i++)
        m_series[7].SetLabel(i, CString::Formatted("%d", i));
    m_series[7].SetLabel(6, CString::Formatted(">%d", 5));
    m_series[8].title = "Scenes by # of Words";
    m_series[8].xTitle = "Words in Scene x10";
    m_series[8].yTitle = "Scenes";
    SetRanges(m_series[8], 5, 9, true);
    SetItems(m_series[9], {"Total Words", "Total Sentences", "Total Paragraphs"});
    SetItems(m_series[10], {"Words/Sentence", "Words/Paragraph", "Sentences/Paragraph"});
    SetItems(m_series[11],
             {"Average Words per Speech", "Average Sentences per Speech", "Average Words per Dialogue Sentence"});
    SetItems(m_series[12], {"Average Words per Action Paragraph", "Average Sentences per Action Paragraph",
                            "Average Words per Action Sentence"});
    SetItems(m_series[13], {"Total Characters", "Avg. Characters in a Scene", "Most Characters in a Scene"});
    SetItems(m_series[14], {"Total Scenes", "Average Words in a Scene", "Most Words in a Scene"});
    m_computed = false;
}

// An empty series 0 is the sign by which Refresh, ComputeAll and OnDraw know that InitSeries has
// to run again.
void CChartView::FreeSeries()
{
    for (CChartData& d : m_series)
        d.SetSize(0);
    m_computed = false;
}

// A number out of range leaves the view as it is. Choosing the current subject again still
// recomputes it.
void CChartView::SetSubject(int subject)
{
    if (subject < 0 || subject > 3)
        return;
    m_subject = subject;
    Refresh();
}

// Computes the current subject alone, although m_computed is a single flag for the view. That
// holds because SetSubject calls Refresh on every change, so a subject is not shown with figures
// left from an earlier visit.
void CChartView::Refresh()
{
    if (m_series[0].GetCount() == 0)
        InitSeries();
    switch (m_subject) {
    case SUBJECT_WORDS: ComputeWords(); break;
    case SUBJECT_PARAGRAPHS: ComputeParagraphs(); break;
    case SUBJECT_CHARACTERS: ComputeCharacters(); break;
    default: ComputeScenes(); break;
    }
    m_computed = true;
    Invalidate();
}

// Unlike Refresh, fills the series of all four subjects, which the printed page shows together,
// and does not invalidate the window.
void CChartView::ComputeAll()
{
    if (m_series[0].GetCount() == 0)
        InitSeries();
    ComputeWords();
    ComputeParagraphs();
    ComputeCharacters();
    ComputeScenes();
    m_computed = true;
}

void CChartView::ComputeWords()
{
    // The values must be zeroed first, since the loop adds to them; the labels from InitSeries
    // stay.
    for (int s : {0, 9, 10})
        m_series[s].Clear();
    int words = 0, sentences = 0, paragraphs = 0;
    for (const CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        TEXT_STATISTICS st;
        p->GetTextStatistics(st);
        const int type = p->GetType();
        // Dialogue adds just its words outside to the pie, while the total below takes both kinds,
        // so the slices can add up to less than the total.
        if (type == PT_DIALOGUE)
            m_series[0].AddValue(0, st.wordsOutside);
        else
            m_series[0].AddValue(type == PT_ACTION ? 1 : 2, st.wordsOutside + st.wordsInside);
        words += st.wordsOutside + st.wordsInside;
        sentences += st.sentences;
        paragraphs++;
    }
    // Whole counts are scaled by 1000 too, because DrawFigureList passes every value of a list
    // through FormatFigure.
    m_series[9].SetValue(0, words * 1000);
    m_series[9].SetValue(1, sentences * 1000);
    m_series[9].SetValue(2, paragraphs * 1000);
    m_series[10].SetValue(0, Per1000(words, sentences));
    m_series[10].SetValue(1, Per1000(words, paragraphs));
    m_series[10].SetValue(2, Per1000(sentences, paragraphs));
}

void CChartView::ComputeParagraphs()
{
    for (int s : {5, 6, 11, 12})
        m_series[s].Clear();
    int dw = 0, ds = 0, dn = 0, aw = 0, as = 0, an = 0;
    for (const CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        TEXT_STATISTICS st;
        if (p->GetType() == PT_DIALOGUE) {
            p->GetTextStatistics(st);
            // Paragraphs of 12 words go to item 2, labelled "10-14"; from 45 words on they all
            // share item 9, ">44".
            m_series[5].AddValue(std::min(st.wordsOutside / 5, 9), 1);
            dw += st.wordsOutside;
            ds += st.sentences;
            dn++;
        } else if (p->GetType() == PT_ACTION) {
            p->GetTextStatistics(st);
            m_series[6].AddValue(std::min((st.wordsOutside + st.wordsInside) / 5, 9), 1);
            aw += st.wordsOutside;
            as += st.sentences;
            an++;
        }
    }
    m_series[11].SetValue(0, Per1000(dw, dn));
    m_series[11].SetValue(1, Per1000(ds, dn));
    m_series[11].SetValue(2, Per1000(dw, ds));
    m_series[12].SetValue(0, Per1000(aw, an));
    m_series[12].SetValue(1, Per1000(as, an));
    m_series[12].SetValue(2, Per1000(aw, as));
}

void CChartView::ComputeCharacters()
{
    // The relations have to be rebuilt before GetTopRelations is asked for them below; OnShow and
    // OnUpdate clear them.
    m_doc->RebuildCharacterRelations();
    m_series[7].Clear();
    m_series[13].Clear();
    int scenes = 0, sum = 0, most = 0;
    for (CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        // A scene without a breakdown page is left out altogether, so it does not lower the
        // average per scene either.
        const CBreakdownPage* page = p->GetType() == PT_SCENE ? m_doc->GetBreakdownPage(p) : nullptr;
        if (!page)
            continue;
        int cast = 0;
        for (CElement* e : page->GetResources())
            cast += e->GetType() == ET_CHARACTER;
        // Items 0 to 5 stand for exactly that many characters; six or more share item 6, ">5".
        m_series[7].AddValue(std::min(cast, 6), 1);
        scenes++;
        sum += cast;
        most = std::max(most, cast);
    }
    std::vector<CCharacterResource*> cast;
    for (CElement* e : m_doc->GetResourceList())
        if (e->GetType() == ET_CHARACTER)
            cast.push_back(static_cast<CCharacterResource*>(e));
    m_series[13].SetValue(0, int(cast.size()) * 1000);
    m_series[13].SetValue(1, Per1000(sum, scenes));
    m_series[13].SetValue(2, most * 1000);

    // One reference is not counted as a scene, so a character with a single list reference gets 0
    // and stays off the pie.
    auto sceneCount = [](const CCharacterResource* c) { return int(c->GetListRefs()) - 1; };
    // SetSize(0) rather than Clear: Add appends, so items kept from the last run would appear
    // twice.
    m_series[1].SetSize(0);
    for (CCharacterResource* c : cast)
        if (sceneCount(c) >= 1)
            m_series[1].Add(sceneCount(c), c->GetShortName(15));
    m_series[1].KeepTop(5);

    m_series[2].SetSize(0);
    for (size_t i = 0; i < cast.size(); i++) {
        DYAD top[8];
        const int n = cast[i]->GetTopRelations(top, 8, 0);
        for (int r = 0; r < n; r++) {
            const CCharacterResource* other = top[r].other;
            const auto at = std::find(cast.begin(), cast.end(), other);
            // A relation to a character outside the resource list has no position to compare in
            // the tie rule below.
            if (at == cast.end())
                continue;
            const size_t j = size_t(at - cast.begin());
            const int mine = sceneCount(cast[i]), theirs = sceneCount(other);
            // Each pair once: by the one in more scenes, on a tie by the one listed first.
            if (mine > theirs || (mine == theirs && i < j))
                m_series[2].Add(top[r].sharedScenes, cast[i]->GetShortName(15) + " & " + other->GetShortName(15));
        }
    }
    m_series[2].KeepTop(5);
}

void CChartView::ComputeScenes()
{
    // Must come before the loop, which reads the heading flags from the breakdown pages.
    m_doc->RefreshSceneHeadingFlags();
    for (int s : {3, 4, 8, 14})
        m_series[s].Clear();
    int scenes = 0, sum = 0, most = 0, ints = 0, exts = 0, days = 0, nights = 0;
    for (CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE || p->IsOmitted())
            continue;
        const int words = p->GetSectionWordCount();
        // The labels count in tens of words, so their step of 5 is 50 words here: a scene of 120
        // words goes to item 2, "10-15", and 450 or more go to ">45".
        m_series[8].AddValue(std::min(words / 50, 9), 1);
        scenes++;
        sum += words;
        most = std::max(most, words);
        if (const CBreakdownPage* page = m_doc->GetBreakdownPage(p)) {
            const WORD flags = page->GetHeadingFlags();
            ints += (flags & 1) != 0;
            exts += (flags & 2) != 0;
            days += (flags & 4) != 0;
            nights += (flags & 8) != 0;
        }
    }
    m_series[3].SetValue(0, ints);
    m_series[3].SetValue(1, exts);
    // A heading may carry both flags and then counts as interior and exterior. With 10 scenes, 6
    // interiors and 5 exteriors the rest would be -1, hence the floor of 0. Scenes without a
    // breakdown page end up here. Day and night below work alike.
    m_series[3].SetValue(2, std::max(0, scenes - ints - exts));
    m_series[4].SetValue(0, days);
    m_series[4].SetValue(1, nights);
    m_series[4].SetValue(2, std::max(0, scenes - days - nights));
    m_series[14].SetValue(0, scenes * 1000);
    m_series[14].SetValue(1, Per1000(sum, scenes));
    m_series[14].SetValue(2, most * 1000);
}

// Takes thousandths and brings the colon that follows the label. 12345 gives ": 12.3", 123456
// gives ": 123" and 1234500 gives ": 1.2k"; whole numbers have no decimals up to 1000, and 2500000
// gives ": 2.5k".
CString CChartView::FormatFigure(int v)
{
    if (v <= 0)
        return ": 0";
    if (v % 1000 != 0) {
        const double x = v / 1000.0;
        if (x > 1000)
            return CString::Formatted(": %.1fk", x / 1000);
        if (x >= 100)
            return CString::Formatted(": %.0f", x);
        return CString::Formatted(": %.1f", x);
    }
    if (v / 1000 <= 1000)
        return CString::Formatted(": %d", v / 1000);
    return CString::Formatted(": %.1fk", v / 1000 / 1000.0);
}

// ---- drawing

void CChartView::OnBeginPrinting()
{
    // OnDraw computes nothing while printing, so the figures of every subject and the title must
    // be ready before the first page.
    ComputeAll();
    m_printTitle = "Charts for \"" + m_doc->GetScriptTitle() + "\"";
}

// Draws the top and right edges only. The panels adjoin, so each supplies its neighbour's missing
// edge, and OnDraw adds the left and bottom edges of the page.
void CChartView::PanelBorder(CDC& dc, const CRect& r)
{
    if (!dc.IsPrinting())
        return;
    dc.SelectStockObject(BLACK_PEN);
    DcDrawLine(&dc, r.left, r.top, r.right, r.top);
    DcDrawLine(&dc, r.right, r.top, r.right, r.bottom);
}

void CChartView::DrawFigureList(CDC& dc, const CChartData& data, const CRect& r)
{
    dc.SelectObject(m_fonts[0]);
    dc.SetTextColor(RGB(0, 0, 0));
    // Labels end at this line and figures begin at it, which lines up the colons in a column four
    // fifths across.
    const int split = r.left + r.Width() * 4 / 5;
    for (int i = 0; i < data.GetCount(); i++) {
        const int y = r.top + i * H1;
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(split, y, data.GetLabel(i));
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(split, y, FormatFigure(data.GetValue(i)));
    }
}

void CChartView::DrawBarChart(CDC& dc, const CChartData& data, CRect r)
{
    // Also keeps a freed series out, and with it a division by zero when the slots are measured.
    const int n = data.GetCount();
    if (n < 2)
        return;
    r.DeflateRect(100, 200);
    dc.SetTextColor(RGB(0, 0, 0));
    // Titles: the chart's above, the x axis's below, the y axis's up the left side.
    dc.SelectObject(m_fonts[1]);
    CRect title(r.left, r.top, r.right, r.top + H2);
    DrawTextLine(&dc, data.title, title, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    dc.SelectObject(m_fonts[0]);
    CRect xTitle(r.left, r.bottom - H1, r.right, r.bottom);
    DrawTextLine(&dc, data.xTitle, xTitle, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    const CFontFace* face = dc.GetRealizedFace();
    CString yText = face ? data.yTitle : CString("#");
    LOGFONT lf = dc.GetCurrentLogFont();
    // Escapement is in tenths of a degree, so 900 makes the text run straight up.
    lf.lfEscapement = lf.lfOrientation = 900;
    CFont rotated;
    rotated.CreateFontIndirect(lf);
    dc.SelectObject(&rotated);
    const int yTextWidth = dc.GetTextExtent(yText).cx;
    const int plotMidY = (r.top + H2 + r.bottom - 2 * H1) / 2;
    // The rotated text climbs from its starting point, so it starts half its length below the
    // middle of the plot.
    dc.TextOut(r.left, plotMidY + yTextWidth / 2, yText);
    // Takes the local rotated font out of the DC before it is destroyed, and gives the scale its
    // measuring font.
    dc.SelectObject(m_fonts[0]);

    // The scale.
    const int m = std::max(12, data.Max());
    int step = std::max(1, m / 12);
    // Aims at about twelve bands with a round step, trying multiples of 50, then 10, then 5, and
    // taking the first below one and a half times m / 12. For m = 100 the plain step is 8; 50 is
    // too large, but 10 passes (20 < 24), giving ten bands up to 100. If none fits, the plain step
    // stays.
    for (int candidate : {(m / 600) * 50 + 50, (m / 120) * 10 + 10, (m / 60) * 5 + 5})
        if (2 * candidate < 3 * (m / 12)) {
            step = candidate;
            break;
        }
    // Rounded up, so the top of the scale is never below the largest value.
    const int bands = (m + step - 1) / step;
    const int valueWidth = dc.GetTextExtent(CString::Formatted("%d", bands * step)).cx;
    // The left margin holds the upright axis title, the widest scale number and a gap; the bottom
    // keeps two text lines for the item labels and the x title.
    const CRect plot(r.left + H1 + valueWidth + X1, r.top + H2 + H1 / 2, r.right, r.bottom - 2 * H1);
    if (plot.Width() <= 0 || plot.Height() <= 0)
        return;
    int lastLabel = INT_MAX;
    for (int b = 0; b < bands; b++) {
        const int bottom = plot.bottom - MulDiv(plot.Height(), b, bands);
        // Each edge is computed from the full height, not by adding a rounded band height, so
        // neighbouring bands meet without gaps and the last ends at the plot's top.
        const int top = plot.bottom - MulDiv(plot.Height(), b + 1, bands);
        dc.FillSolidRect(CRect(plot.left, top, plot.right, bottom), b % 2 ? RGB(224, 224, 224) : RGB(192, 192, 192));
    }
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    for (int b = 0; b <= bands; b++) {
        const int y = plot.bottom - MulDiv(plot.Height(), b, bands);
        // Numbers are written from the bottom up, and one that would come closer than a text line
        // to the last one written is left out.
        if (lastLabel - y < H1)
            continue;
        dc.TextOut(plot.left - X1 / 2, y - H1 / 2, CString::Formatted("%d", b * step));
        lastLabel = y;
    }
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // The bars with their labels.
    const int slot = plot.Width() / n;
    int lastRight = INT_MIN;
    for (int i = 0; i < n; i++) {
        const int left = plot.left + i * slot;
        // Measured against bands * step, the top of the scale, so that bars agree with the numbers
        // at the side.
        const int height = MulDiv(plot.Height(), data.GetValue(i), bands * step);
        if (height > 0)
            dc.FillSolidRect(CRect(left + 1, plot.bottom - height, left + slot - 1, plot.bottom), kGrey);
        const int width = dc.GetTextExtent(data.GetLabel(i)).cx;
        const int x = left + slot / 2 - width / 2;
        // A label that would run into the last one drawn is skipped, while its bar stays.
        if (x > lastRight) {
            dc.TextOut(x, plot.bottom + H1 / 8, data.GetLabel(i));
            lastRight = x + width;
        }
    }
    dc.SelectStockObject(BLACK_PEN);
    DcDrawLine(&dc, plot.left, plot.top, plot.left, plot.bottom);
    DcDrawLine(&dc, plot.left, plot.bottom, plot.right, plot.bottom);
}

// Maps an item of the three-part pies to a fixed brush number; other series use the item's own
// index. The pie and its legend both ask here, which keeps swatch and slice alike.
int CChartView::CycleIndex(int series, int item) const
{
    static const int words[3] = {0, 1, 8}, places[3] = {6, 2, 8}, times[3] = {5, 1, 8};
    if (item < 3) {
        if (series == 0)
            return words[item];
        if (series == 3)
            return places[item];
        if (series == 4)
            return times[item];
    }
    return item;
}

void CChartView::DrawLegend(CDC& dc, int series, const CRect& r)
{
    const CChartData& data = m_series[series];
    dc.SelectObject(m_fonts[0]);
    dc.SetTextColor(RGB(0, 0, 0));
    int y = r.top;
    for (int i = 0; i < data.GetCount(); i++) {
        // Items of value 0 have no slice, so they get no legend line and leave no gap.
        if (data.GetValue(i) == 0)
            continue;
        CMyBrush brush;
        brush.CreateCycle(CycleIndex(series, i), dc);
        DcFillRect(&dc, CRect(r.left, y + H1 / 8, r.left + X1 * 2, y + H1 - H1 / 8), &brush);
        dc.TextOut(r.left + X1 * 3, y, data.GetLabel(i));
        y += H1;
    }
}

void CChartView::DrawPieChart(CDC& dc, int series, const CRect& space, bool percentages)
{
    const CChartData& data = m_series[series];
    const int n = data.GetCount();
    const int sum = data.Sum();
    // A pie needs two items and a positive sum, which is the divisor below; a lone character or
    // pair therefore draws nothing.
    if (n < 2 || sum <= 0)
        return;
    dc.SelectObject(m_fonts[0]);
    const int widest = data.GetWidestLabel(dc);
    // Weighs the room for the pie against the total width of its labels. The result picks a larger
    // label font when there is plenty, and below 20 sends the labels to a legend.
    const int k = (std::min(space.Width(), space.Height()) * 5 - n * widest) / std::max(1, X1);
    CFont* labelFont = k > 200 ? m_fonts[2] : k >= 76 ? m_fonts[1] : m_fonts[0];
    CRect pieSpace = space;
    const bool legend = k < 20;
    if (legend) {
        // The labels do not fit on the pie: a legend beside or under it.
        const int legendWidth = widest + X1 * 4, legendHeight = n * H1;
        // Compares the pie size each legend place would leave. In a space of 4000 by 3000 with a
        // legend of 1200 by 600, the side leaves 2800 and the bottom 2400, so the side wins; it
        // also wins a tie.
        const int sideLeft = std::min(space.Width() - legendWidth, space.Height());
        const int topLeft = std::min(space.Width(), space.Height() - legendHeight);
        if (sideLeft >= topLeft) {
            pieSpace.right -= legendWidth;
            DrawLegend(dc, series, CRect(pieSpace.right, space.top, space.right, space.bottom));
        } else {
            pieSpace.bottom -= legendHeight;
            DrawLegend(dc, series, CRect(space.left, pieSpace.bottom, space.right, space.bottom));
        }
    }
    // Round in device units, centred in its space.
    CRect device = pieSpace;
    // Logical units may differ in scale across and down, so the circle is worked out in device
    // units to stay round.
    dc.LPtoDP(&device);
    device.NormalizeRect();
    const int diameter = std::min(device.Width(), device.Height());
    if (diameter <= 2)
        return;
    const CPoint centre((device.left + device.right) / 2, (device.top + device.bottom) / 2);
    const CRect circle(centre.x - diameter / 2, centre.y - diameter / 2, centre.x + diameter / 2,
                       centre.y + diameter / 2);
    const int saved = dc.SaveDC();
    // With MM_TEXT and zero origins logical units equal device units, so the circle can be drawn
    // as computed. RestoreDC brings the page's mapping back and also releases the local pen.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // Four page units turned into device pixels, but at least one pixel.
    const int penWidth = std::max(1, MulDiv(4, std::max(1, int(dc.GetDeviceCaps(HORZRES))), PageSize));
    CPen border(PS_SOLID, penWidth, kGrey);
    dc.SelectObject(&border);
    std::vector<int> order;
    double start = -M_PI / 2;
    if (n == 3) {
        // Centres the third slice at the bottom, with the other two rising on either side. For 50,
        // 30 and 20 it starts at 90 - 36 = 54 degrees and spans 72, so its middle lies at 90,
        // which points down because y grows downwards.
        order = {2, 0, 1};
        start = M_PI / 2 - data.GetValue(2) * M_PI / sum;
    } else {
        for (int i = 0; i < n; i++)
            order.push_back(i);
    }
    struct LABEL {
        int item;
        double middle;
    };
    std::vector<LABEL> labels;
    for (int i : order) {
        const double sweep = data.GetValue(i) * 2 * M_PI / sum;
        if (data.GetValue(i) > 0) {
            CMyBrush brush;
            brush.CreateCycle(CycleIndex(series, i), dc);
            CBrush* old = dc.SelectObject(&brush);
            DcPie(&dc, circle, start, sweep);
            // The brush lives for one pass of the loop, so it must leave the DC before it is
            // destroyed.
            dc.SelectObject(old);
            // Slices of a fourteenth of the circle or less are too narrow to hold a label.
            if (!legend && sweep > 2 * M_PI / 14)
                labels.push_back({i, start + sweep / 2});
        }
        start += sweep;
    }
    dc.RestoreDC(saved);
    dc.SelectObject(labelFont);
    dc.SetTextColor(RGB(0, 0, 0));
    for (const LABEL& l : labels) {
        // Half a radius out along the slice's middle angle. The point is in device units and is
        // converted only now, after RestoreDC, when the page's mapping applies again.
        CPoint at(int(centre.x + diameter / 4.0 * std::cos(l.middle)), int(centre.y + diameter / 4.0 * std::sin(l.middle)));
        CSize box(diameter * 2 / 7, diameter * 2 / 7);
        dc.DPtoLP(&at);
        dc.DPtoLP(&box);
        // A mapping with a flipped axis yields negative sizes, which would turn the text box
        // inside out.
        box.cx = std::abs(box.cx);
        box.cy = std::abs(box.cy);
        CString text = data.GetLabel(l.item);
        // Each share is rounded on its own, so they need not add up to 100: three equal slices
        // show 33% each.
        if (percentages)
            text += CString::Formatted("\r\n%d%%", int(data.GetValue(l.item) * 100.0 / sum + 0.5));
        CRect r(at.x - box.cx / 2, at.y - box.cy / 2, at.x + box.cx / 2, at.y + box.cy / 2);
        // Wraps the text in a copy first to learn its height, then the real box is raised by half
        // of it to centre the lines.
        CRect measure = r;
        DrawTextAligned(&dc, text, -1, measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        r.top = at.y - measure.Height() / 2;
        DrawTextAligned(&dc, text, -1, r, DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
    }
}

void CChartView::DrawWords(CDC& dc, const CRect& r)
{
    const int h = r.Height();
    DrawPieChart(dc, 0, CRect(r.left, r.top, r.right, r.top + h * 3 / 4), true);
    DrawFigureList(dc, m_series[9], CRect(r.left, r.top + h * 3 / 4, r.left + r.Width() / 2, r.bottom));
    DrawFigureList(dc, m_series[10], CRect(r.left + r.Width() / 2, r.top + h * 3 / 4, r.right, r.bottom));
    PanelBorder(dc, r);
}

void CChartView::DrawParagraphs(CDC& dc, const CRect& r)
{
    // Eighths: three for each bar chart and one for each list below it. The last list runs to
    // r.bottom and so takes up what the division drops.
    const int e = r.Height() / 8;
    DrawBarChart(dc, m_series[5], CRect(r.left, r.top, r.right, r.top + 3 * e));
    DrawFigureList(dc, m_series[11], CRect(r.left, r.top + 3 * e, r.right, r.top + 4 * e));
    DrawBarChart(dc, m_series[6], CRect(r.left, r.top + 4 * e, r.right, r.top + 7 * e));
    DrawFigureList(dc, m_series[12], CRect(r.left, r.top + 7 * e, r.right, r.bottom));
    PanelBorder(dc, r);
}

void CChartView::DrawCharacters(CDC& dc, const CRect& r)
{
    const int s = r.Height() / 7;
    DrawBarChart(dc, m_series[7], CRect(r.left, r.top, r.right, r.top + 2 * s));
    DrawFigureList(dc, m_series[13], CRect(r.left, r.top + 2 * s, r.right, r.top + 3 * s));
    CRect first(r.left, r.top + 3 * s, r.right, r.top + 5 * s), second(r.left, r.top + 5 * s, r.right, r.bottom);
    if (dc.IsPrinting()) {
        dc.SelectObject(m_fonts[1]);
        dc.SetTextColor(RGB(0, 0, 0));
        // The loop holds pointers to the two boxes because it moves their tops down, so that the
        // pies drawn afterwards start below the captions.
        for (auto [box, caption] : {std::pair{&first, "Scenes"}, std::pair{&second, "Shared Scenes"}}) {
            dc.SelectStockObject(BLACK_PEN);
            DcDrawLine(&dc, box->left + X1, box->top, box->right - X1, box->top);
            CRect line(box->left, box->top + H2 / 4, box->right, box->top + H2 + H2 / 4);
            DrawTextLine(&dc, caption, line, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
            box->top += H2 + H2 / 2;
        }
    }
    DrawPieChart(dc, 1, first, false);
    DrawPieChart(dc, 2, second, false);
    PanelBorder(dc, r);
}

void CChartView::DrawScenes(CDC& dc, const CRect& r)
{
    const int s = r.Height() / 9;
    DrawBarChart(dc, m_series[8], CRect(r.left, r.top, r.right, r.top + 4 * s));
    DrawFigureList(dc, m_series[14], CRect(r.left, r.top + 4 * s, r.right, r.top + 5 * s));
    DrawPieChart(dc, 3, CRect(r.left, r.top + 5 * s, r.left + r.Width() / 2, r.bottom), true);
    DrawPieChart(dc, 4, CRect(r.left + r.Width() / 2, r.top + 5 * s, r.right, r.bottom), true);
    PanelBorder(dc, r);
}

void CChartView::OnDraw(CDC& dc)
{
    PrepareDrawing(dc);
    if (m_series[0].GetCount() == 0)
        InitSeries();
    // Skipped for print, where Refresh would compute just one subject while the page needs all
    // four.
    if (!m_computed && !dc.IsPrinting()) {
        Refresh();
        PrepareDrawing(dc);
    }
    dc.SetBkMode(TRANSPARENT);
    if (!dc.IsPrinting()) {
        dc.FillSolidRect(CRect(0, 0, PageSize, PageSize), RGB(255, 255, 255));
        const CRect page(0, 0, PageSize, PageSize);
        switch (m_subject) {
        case SUBJECT_WORDS: DrawWords(dc, page); break;
        case SUBJECT_PARAGRAPHS: DrawParagraphs(dc, page); break;
        case SUBJECT_CHARACTERS: DrawCharacters(dc, page); break;
        default: DrawScenes(dc, page); break;
        }
        return;
    }
    dc.SelectObject(m_fonts[2]);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect title(0, 0, PageSize, H3);
    DrawTextLine(&dc, m_printTitle, title, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    dc.SelectStockObject(BLACK_PEN);
    // The left and bottom edges that the panels' own borders leave open.
    DcDrawLine(&dc, 0, H3, 0, PageSize);
    DcDrawLine(&dc, 0, PageSize, PageSize, PageSize);
    const int h = H3;
    // The bounds are literals in page units and do not follow PageSize. Panels share their edges,
    // so moving one means moving its neighbours. The top row starts at h, below the title.
    DrawWords(dc, CRect(0, h, 5000, 2500));
    DrawParagraphs(dc, CRect(5000, h, 10000, 5000));
    DrawCharacters(dc, CRect(0, 2500, 5000, 10000));
    DrawScenes(dc, CRect(5000, 5000, 10000, 10000));
    DrawPageLogo(&dc, 0);
}

// A hidden view gives up its series and the document's character relations; the next drawing
// builds and computes them again.
void CChartView::OnShow(bool shown)
{
    if (shown)
        return;
    FreeSeries();
    m_doc->ClearCharacterRelations();
}

void CChartView::OnUpdate(const void* sender, int hint, void* object)
{
    // The figures are the script's as they were at the last refresh; a new script (or
    // one removed character) computes them again.
    if (hint == HINT_DOCUMENT_CHANGED || hint == HINT_RESOURCE_REMOVED) {
        // Nothing is counted here: the next OnDraw on screen sees the flag and recomputes the
        // current subject. Any other hint leaves the figures alone.
        m_computed = false;
        m_doc->ClearCharacterRelations();
        Invalidate();
    }
}
