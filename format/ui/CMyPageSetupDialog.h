// CMyPageSetupDialog: "Page Setup": the paper, its orientation and the four margins in
// inches (exchanged in thousandths), with a picture of the page whose sample shows what
// is being set up (report lines, the step list, cards, or nothing). "Printer..." chooses
// the printer of the print kind.
#pragma once

#include "app/CTaviApp.h"
#include "app/ui/CMyDialog.h"

class wxPanel;

class CMyPageSetupDialog : public CMyDialog {
public:
    enum { IDD = 1546, IDC_PAPER = 1137, IDC_PORTRAIT = 1056, IDC_LEFT = 1155, IDC_RIGHT = 1157, IDC_TOP = 1156,
           IDC_BOTTOM = 1158, IDC_PRINTER = 1026, IDC_SAMPLE = 1080 };
    CMyPageSetupDialog(wxWindow* parent, CWinAppEx& app, CTaviApp::PAGE_SETUP& setup);
    bool TransferDataFromWindow() override;
    wxPanel* GetSample() const { return m_sample; }

private:
    void PaintSample();
    CTaviApp::PAGE_SETUP& m_setup;
    int m_paper = 0;
    int m_landscape = 0;
    double m_inches[4] = {}; // top, bottom, left, right
    wxPanel* m_sample = nullptr;
};
