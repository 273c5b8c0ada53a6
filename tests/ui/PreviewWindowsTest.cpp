// The print previews in the running program: the script's (F5) paged by keys, the wheel
// and Go To, one or two pages and zoom, its pixels against the PDF of the same page; and
// the report preview from the Reports menu, rebuilt when its kind changes.
#include "app/ui/CInputDlg.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "format/ui/CScriptPreviewView.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <fstream>

namespace {

class PreviewWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        PRODUCTION_SPEC spec;
        spec.scenes = 12;
        GenerateProduction(shell->GetDocument(), spec);
    }
    CScriptPreviewView* Preview() { return dynamic_cast<CScriptPreviewView*>(frame->GetPreview()); }
};

// Dark pixels of an RGB image as a mask.
std::vector<bool> Dark(const unsigned char* rgb, int w, int h)
{
    std::vector<bool> mask(size_t(w) * h);
    for (size_t i = 0; i < mask.size(); i++)
        mask[i] = (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3 < 128;
    return mask;
}

int Unmatched(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h)
{
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!a[size_t(y) * w + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; dy++)
                for (int dx = -1; dx <= 1 && !near; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    near = xx >= 0 && yy >= 0 && xx < w && yy < h && b[size_t(yy) * w + xx];
                }
            n += !near;
        }
    return n;
}

} // namespace

TEST_F(PreviewWindowTest, ScriptPreview_PagesByKeysWheelAndGoToAndShowsThePdfsPixels)
{
    CTaviDoc& doc = shell->GetDocument();
    FocusScriptView();
    uitest::PressKey(WXK_F5);
    ASSERT_TRUE(uitest::RunUntil([&] { return Preview() != nullptr; }));
    CScriptPreviewView* preview = Preview();
    CPreviewPages& pages = preview->GetPages();
    ASSERT_GE(pages.GetMaxPage(), 5u);
    EXPECT_EQ(pages.GetMinPage(), 0u); // the title page first
    uitest::RunLoopFor(300);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("preview-script-two-pages");
    EXPECT_EQ(frame->GetPaneText(0).Left(5), CString("Pages"));

    // Keys: PageDown moves by the two pages shown, PageUp back.
    preview->SetFocus();
    pages.SetCurrentPage(1);
    uitest::PressKey(WXK_PAGEDOWN);
    EXPECT_EQ(pages.GetCurrentPage(), 3u);
    uitest::PressKey(WXK_PAGEUP);
    EXPECT_EQ(pages.GetCurrentPage(), 1u);
    // The wheel: a notch toward the user shows the next pages, half notches add up.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -60;
    wheel.m_wheelDelta = 120;
    preview->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(pages.GetCurrentPage(), 1u);
    preview->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(pages.GetCurrentPage(), 3u);

    // Go To takes a page's number text; a page that is not there is refused.
    int shown = uitest::DriveModal<CInputDlg>(
        [](CInputDlg& dlg) {
            dlg.GetEdit()->SetValue("4");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_GOTO); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pages.GetCurrentPage(), 4u);
    boxes->texts.clear();
    uitest::DriveModal<CInputDlg>(
        [](CInputDlg& dlg) {
            dlg.GetEdit()->SetValue("99");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_GOTO); });
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Page not found"});
    EXPECT_EQ(pages.GetCurrentPage(), 4u);

    // One page, then zoomed in and out again.
    EXPECT_TRUE(frame->ExecuteCommand(ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(pages.GetPagesShown(), 1);
    uitest::RunLoopFor(200);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("preview-script-one-page");

    // The page's pixels are the PDF's page at the same scale.
    const auto places = preview->GetPagePlaces();
    ASSERT_EQ(places.size(), 1u);
    const wxRect r(places[0].rect.left, places[0].rect.top, places[0].rect.Width(), places[0].rect.Height());
    const wxImage window = uitest::GrabWindow(preview);
    const wxImage shot = window.GetSubImage(r);
    const std::string folder = testenv::FreshHome();
    const std::string pdf = folder + "/page.pdf";
    ASSERT_TRUE(preview->GetModel().Export(pdf.c_str(), FK_PDF));
    int status = 0;
    testsupport::RunCommand("pdftoppm -png -f 5 -l 5 -scale-to-x " + std::to_string(r.width) + " -scale-to-y " +
                                std::to_string(r.height) + " '" + pdf + "' '" + folder + "/page'",
                            status);
    ASSERT_EQ(status, 0);
    wxImage paper(folder + "/page-5.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(paper.IsOk());
    ASSERT_EQ(paper.GetWidth(), shot.GetWidth());
    const auto a = Dark(shot.GetData(), shot.GetWidth(), shot.GetHeight());
    const auto b = Dark(paper.GetData(), paper.GetWidth(), paper.GetHeight());
    int dark = 0;
    for (bool d : a)
        dark += d;
    ASSERT_GT(dark, 500);
    EXPECT_LT(Unmatched(a, b, shot.GetWidth(), shot.GetHeight()), dark / 20);
    EXPECT_LT(Unmatched(b, a, shot.GetWidth(), shot.GetHeight()), dark / 20);

    EXPECT_TRUE(frame->ExecuteCommand(ID_PREVIEW_ZOOM_IN));
    EXPECT_FALSE(frame->GetRouter().Update(ID_PREVIEW_NUMPAGE).m_enabled);
    uitest::RunLoopFor(200);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("preview-script-zoomed");
    EXPECT_TRUE(frame->ExecuteCommand(ID_PREVIEW_ZOOM_OUT));

    // Escape closes the preview; the views and the script's layout come back.
    preview->SetFocus();
    uitest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->GetPreview() == nullptr; }));
    EXPECT_EQ(doc.GetPrint().GetPages().GetCount(), 0);
    EXPECT_EQ(doc.GetScriptLineCount(), doc.CountAllLines());
}

TEST_F(ShellTest, ReportPreview_OpensFromTheReportsMenuAndRebuildsOnAnotherKind)
{
    CTaviDoc& doc = shell->GetDocument();
    GenerateProduction(doc, PRODUCTION_SPEC());
    ASSERT_TRUE(frame->ExecuteCommand(33257)); // Schedule, One-Line
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetModel().GetKind(), RK_SCHEDULE);
    EXPECT_EQ(preview->GetModel().GetSubtype(), 1);
    EXPECT_GE(preview->GetPages().GetMaxPage(), 1u);
    auto* kind = dynamic_cast<wxChoice*>(preview->GetBarControl(ID_PREVIEW_KIND));
    auto* subtype = dynamic_cast<wxChoice*>(preview->GetBarControl(ID_PREVIEW_SUBTYPE));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetStringSelection(), "Schedule");
    EXPECT_EQ(subtype->GetStringSelection(), "One-Line");
    uitest::RunLoopFor(300);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("preview-report-one-line");

    // Day-Out-of-Days: landscape, one page at a time, its own buttons.
    kind->SetSelection(RK_DOOD);
    wxCommandEvent choose(wxEVT_CHOICE, kind->GetId());
    choose.SetEventObject(kind);
    choose.SetInt(RK_DOOD);
    kind->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(preview->GetModel().GetKind(), RK_DOOD);
    EXPECT_EQ(preview->GetPages().GetPagesShown(), 1);
    EXPECT_GT(preview->GetPages().GetPrinter().physicalWidth, preview->GetPages().GetPrinter().physicalHeight);
    EXPECT_EQ(preview->GetBarControl(ID_PREVIEW_CUSTOM1)->GetLabel(), "Manual Days");
    EXPECT_EQ(preview->GetBarControl(ID_PREVIEW_CUSTOM2)->GetLabel(), "No-Shoot Days");
    EXPECT_EQ(subtype->GetStringSelection(), "Cast");
    uitest::RunLoopFor(300);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("preview-report-dood");
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetPreview(), nullptr);
    // Ctrl+F5 opens the last report again.
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_PREVIEW_REPORT));
    preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetModel().GetKind(), RK_DOOD);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}
