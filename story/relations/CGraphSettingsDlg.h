// CGraphSettingsDlg: the headless half of "Relation Settings" (dialog 461): the four
// slider positions (0..128) and the three check boxes of the relations graph's layout,
// loaded from the document and applied back to it. Positions read back from the values
// are rounded, so that opening and closing the dialog never drifts the stored values.
#pragma once

class CTaviDoc;
class CGraphView;

class CGraphSettingsDlg {
public:
    enum {
        IDD = 461,
        IDC_THRESHOLD = 1791,
        IDC_GEOGRAPHIC = 1792,
        IDC_REPELLENT = 1793,
        IDC_ATTRACTION = 1794,
        IDC_EXCLUDE = 1795,
        IDC_CIRCULAR = 1796,
        IDC_LINES = 1797,
        IDC_DEFAULTS = 1320,
        IDC_REFRESH = 1789,
    };
    enum : int { SliderMax = 128, TickStep = 16 };

    CGraphSettingsDlg(CTaviDoc& doc, CGraphView* graph) : m_doc(doc), m_graph(graph) {}

    int threshold = 32, geographic = 64, repellent = 64, attraction = 64;
    bool exclude = false, circular = true, lines = true;

    // The controls from the document's values.
    void Load();
    // The controls to the document (the document is marked modified).
    void Apply();
    // Defaults: the document's values become the defaults and the controls show them.
    void Defaults();
    // Refresh: applies, then lays the graph out again; false (with the error sound) while
    // the graph is still laying out or has no nodes.
    bool Refresh();
    // Close (and any end of the dialog): applies; tells the graph when its drawing style
    // changed.
    void OnClose();

    // The value of each slider position and back.
    static double ThresholdOf(int pos) { return pos / 128.0; }
    static double RepellentOf(int pos) { return pos * 0.04 + 0.05; }
    static double AttractionOf(int pos) { return pos * 0.1 + 0.01; }
    static int PositionOfThreshold(double t);
    static int PositionOfRepellent(double r);
    static int PositionOfAttraction(double a);

private:
    CTaviDoc& m_doc;
    CGraphView* m_graph;
    int m_circularAtOpen = 1, m_linesAtOpen = 1;
};
