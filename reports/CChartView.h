// CChartView: the "Chart" tab: the script's statistics in four subjects (Words,
// Paragraphs, Characters, Scenes), each a panel of bar charts, pie charts and lists of
// figures over fifteen series computed from the paragraphs, the breakdown pages and the
// cast. On screen the chosen subject fills the page; printed, the four panels share one
// page under a title.
#pragma once

#include "reports/CChartData.h"
#include "reports/CSinglePageView.h"

class CChartView : public CSinglePageView {
public:
    enum : int { SUBJECT_WORDS, SUBJECT_PARAGRAPHS, SUBJECT_CHARACTERS, SUBJECT_SCENES };
    enum : int { SeriesCount = 15 };

    explicit CChartView(CTaviDoc* doc);

    CString GetPrintJobName() const override { return "CHART"; }
    void OnDraw(CDC& dc) override;
    void OnBeginPrinting() override;
    void OnShow(bool shown) override;
    void OnUpdate(const void* sender, int hint, void* object) override;

    // The picker's subject; a change computes it and repaints.
    static const char* const SubjectNames[4];
    int GetSubject() const { return m_subject; }
    void SetSubject(int subject);
    // Computes the chosen subject and repaints (the Refresh command).
    void Refresh();
    void ComputeWords();
    void ComputeParagraphs();
    void ComputeCharacters();
    void ComputeScenes();
    void ComputeAll();
    // The series' fixed labels (and sizes), as at construction.
    void InitSeries();
    void FreeSeries();
    const CChartData& GetSeries(int i) const { return m_series[i]; }

    // The text of a stored figure (thousandths) in a list of figures.
    static CString FormatFigure(int value);

private:
    void DrawWords(CDC& dc, const CRect& r);
    void DrawParagraphs(CDC& dc, const CRect& r);
    void DrawCharacters(CDC& dc, const CRect& r);
    void DrawScenes(CDC& dc, const CRect& r);
    void DrawFigureList(CDC& dc, const CChartData& data, const CRect& r);
    void DrawBarChart(CDC& dc, const CChartData& data, CRect r);
    void DrawPieChart(CDC& dc, int series, const CRect& r, bool percentages);
    void DrawLegend(CDC& dc, int series, const CRect& r);
    void PanelBorder(CDC& dc, const CRect& r);
    int CycleIndex(int series, int item) const;

    CChartData m_series[SeriesCount];
    CString m_printTitle;
    int m_subject = SUBJECT_PARAGRAPHS;
    bool m_computed = false;
};
