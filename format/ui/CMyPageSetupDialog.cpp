/*
 * Edits the paper, orientation and margins of a page setup in form-bound members and draws a small
 * page from them. The constructor loads the members from the setup. Each choice, radio or text
 * event then pulls the form back into them and refreshes the panel, which PaintSample draws.
 * TransferDataFromWindow writes them to the setup once the form is accepted, whereas a printer
 * accepted in the nested dialog is stored at once.
 */
#include "format/ui/CMyPageSetupDialog.h"

#include "format/PrintDialogs.h"
#include "format/ui/CMyPrintDialog.h"
#include "platform/ui/CWxDC.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cmath>

CMyPageSetupDialog::CMyPageSetupDialog(wxWindow* parent, CWinAppEx& app, CTaviApp::PAGE_SETUP& setup)
    : CMyDialog(parent, IDD, "Page Setup", app), m_setup(setup)
{
    std::vector<CString> papers;
    // The paper is recognised by its measures, not its name, and both must match. Without a match
    // m_paper stays 0, the first entry; if two entries had equal measures, the later would win.
    const auto& sizes = PaperSizes();
    for (size_t i = 0; i < sizes.size(); i++) {
        papers.push_back(sizes[i].name);
        if (setup.printer.paperWidth == sizes[i].width && setup.printer.paperHeight == sizes[i].height)
            m_paper = int(i);
    }
    // Orientation 2 is landscape and becomes radio index 1; any other value shows as portrait.
    // TransferDataFromWindow turns the index back into 2 or 1.
    m_landscape = setup.printer.orientation == 2 ? 1 : 0;
    // Margins are stored in thousandths of an inch, so 1250 is shown as 1.25. The indexes keep the
    // setup's order: top, bottom, left, right.
    for (int i = 0; i < 4; i++)
        m_inches[i] = setup.margins[i] / 1000.0;
    const FORM_RANGE margin{0, 10, "Please enter a margin between 0 and 10 inches."};
    auto repaint = [this] {
        if (m_sample)
            m_sample->Refresh();
    };
    BuildForm({{.id = IDC_SAMPLE,
                .kind = FK_STATIC,
                .make = [this](wxWindow* parent, const FORM_ROW& row) {
                    m_sample = new wxPanel(parent, row.id, wxDefaultPosition, parent->FromDIP(wxSize(200, 200)));
                    // wxAutoBufferedPaintDC needs this background style, which leaves all erasing
                    // to the paint handler; PaintSample therefore clears the panel itself.
                    m_sample->SetBackgroundStyle(wxBG_STYLE_PAINT);
                    m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintSample(); });
                    return m_sample;
                }},
               {.id = IDC_PAPER, .kind = FK_CHOICE, .label = "Si&ze:", .bind = FormBind(m_paper), .group = "Paper",
                .choices = papers},
               {.id = IDC_PORTRAIT, .kind = FK_RADIO, .bind = FormBind(m_landscape), .group = "Orientation",
                .choices = {"P&ortrait", "L&andscape"}},
               {.id = IDC_LEFT, .kind = FK_EDIT, .label = "&Left:", .bind = FormBind(m_inches[2]), .range = margin,
                .group = "Margins (inches)", .width = 60},
               {.id = IDC_RIGHT, .kind = FK_EDIT, .label = "&Right:", .bind = FormBind(m_inches[3]), .range = margin,
                .group = "Margins (inches)", .flags = FF_SAME_ROW, .width = 60},
               {.id = IDC_TOP, .kind = FK_EDIT, .label = "&Top:", .bind = FormBind(m_inches[0]), .range = margin,
                .group = "Margins (inches)", .width = 60},
               {.id = IDC_BOTTOM, .kind = FK_EDIT, .label = "&Bottom:", .bind = FormBind(m_inches[1]), .range = margin,
                .group = "Margins (inches)", .flags = FF_SAME_ROW, .width = 60},
               {.id = IDC_PRINTER, .kind = FK_BUTTON, .label = "&Printer...", .action = [this, repaint] {
                    // The nested dialog works on a copy of the printer, so cancelling it leaves
                    // m_setup.printer as it was.
                    PRINT_DIALOG_DATA data;
                    data.setupOnly = true;
                    data.printer = m_setup.printer;
                    CMyPrintDialog dlg(this, m_app, data);
                    if (dlg.ShowModal() == wxID_OK)
                        m_setup.printer = data.printer;
                    repaint();
                }}},
              {{wxID_OK}, {wxID_CANCEL}});
    // The picture follows the paper and the margins as they are typed.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // This calls the form's own transfer rather than the dialog's override, so the bound
        // members change but m_setup does not. The other two handlers do the same.
        m_form.TransferDataFromWindow();
        m_sample->Refresh();
        e.Skip();
    });
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
        m_form.TransferDataFromWindow();
        m_sample->Refresh();
        e.Skip();
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        m_form.TransferDataFromWindow();
        if (m_sample)
            m_sample->Refresh();
        e.Skip();
    });
    OnInitDialog();
}

void CMyPageSetupDialog::PaintSample()
{
    wxAutoBufferedPaintDC paint(m_sample);
    paint.SetBackground(wxBrush(m_sample->GetBackgroundColour()));
    paint.Clear();
    const auto& sizes = PaperSizes();
    // The clamp keeps the index inside the table even if the choice has no selection and yields
    // -1.
    const PAPER_SIZE& paper = sizes[size_t(std::clamp(m_paper, 0, int(sizes.size()) - 1))];
    double pw = paper.width, ph = paper.height;
    if (m_landscape)
        std::swap(pw, ph);
    // Paper measures are in 1440ths of an inch, and the scale is pixels per unit, the smaller of
    // both ratios so that the whole page fits with 8 pixels free on each side. In a 200 by 200
    // area, paper of 12240 by 15840 is limited by its height: 184 / 15840 is about 0.0116, giving
    // a page about 142 by 184 pixels.
    const wxSize area = m_sample->GetClientSize();
    const double scale = std::min((area.x - 16) / pw, (area.y - 16) / ph);
    const int w = int(pw * scale), h = int(ph * scale);
    const wxRect page((area.x - w) / 2, (area.y - h) / 2, w, h);
    paint.SetPen(*wxBLACK_PEN);
    paint.SetBrush(*wxWHITE_BRUSH);
    paint.DrawRectangle(page);
    // Inches times 1440 gives paper units, which the scale turns into pixels: at 0.0116 a one-inch
    // margin is 16 pixels.
    const int left = page.x + int(m_inches[2] * 1440 * scale), right = page.GetRight() - int(m_inches[3] * 1440 * scale);
    const int top = page.y + int(m_inches[0] * 1440 * scale), bottom = page.GetBottom() - int(m_inches[1] * 1440 * scale);
    // Margins that meet or cross leave no room for a sample, so just the blank page is shown. This
    // can happen while a margin is being typed.
    if (right <= left || bottom <= top)
        return;
    CWxDC dc(paint, m_sample);
    CFont font;
    font.CreatePointFont(60, "Arial", &dc);
    dc.SelectObject(&font);
    // A false result means no sample was drawn, and the ruled lines below take its place.
    if (!DrawPageSetupSample(&dc, CRect(left, top, right, bottom), m_setup.sample, m_setup.columns, m_setup.rows)) {
        // The default picture: lines of text.
        for (int y = top + 4; y < bottom; y += 6) {
            dc.MoveTo(left, y);
            dc.LineTo(right, y);
        }
    }
}

bool CMyPageSetupDialog::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    const auto& sizes = PaperSizes();
    // The members are final only after the base transfer above; if that fails, m_setup keeps its
    // old paper and margins.
    const PAPER_SIZE& paper = sizes[size_t(std::clamp(m_paper, 0, int(sizes.size()) - 1))];
    m_setup.printer.paper = paper.name;
    m_setup.printer.paperWidth = paper.width;
    m_setup.printer.paperHeight = paper.height;
    m_setup.printer.orientation = m_landscape ? 2 : 1;
    // Rounding keeps a product that falls a hair below a whole number from losing a thousandth;
    // 1.25 inches becomes 1250.
    for (int i = 0; i < 4; i++)
        m_setup.margins[i] = int(std::lround(m_inches[i] * 1000));
    return true;
}
