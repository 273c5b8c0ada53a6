// The single-page views in the running program on a generated script: the relations
// graph laid out while the window keeps answering, dragged, refreshed and set up through
// its settings dialog, the relations dialog; the timeline zoomed, following the caret and
// clicked; the charts' four subjects and a statistics dialog sorted; the page preview.
#include "app/story/ui/CGraphSettingsWnd.h"
#include "app/story/ui/CGraphWnd.h"
#include "app/story/ui/CRelationsWnd.h"
#include "app/story/ui/CTimelineWnd.h"
#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "format/ui/CMyPageSetupDialog.h"
#include "format/ui/CMyPrintDialog.h"
#include "platform/ui/WxStrings.h"
#include "production/CCharacterResource.h"
#include "reports/ui/CChartWnd.h"
#include "reports/ui/CPagePreviewView.h"
#include "reports/ui/CStatisticsWnd.h"
#include "resources/CommandIds.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/PrintCapture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

using uitest::ClickAt;
using uitest::RunLoopFor;
using uitest::RunUntil;
using uitest::SaveScreenshot;

namespace {

class SinglePageWindows : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        doc = &shell->GetDocument();
        GenerateProducedScript(*doc, 40, 4711);
        doc->SetModifiedFlag(FALSE);
        doc->NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    }
    template <class W> W* Show(const char* viewClass)
    {
        frame->ActivateViewTab(viewClass);
        RunLoopFor(200);
        return dynamic_cast<W*>(wxWindow::FindWindowByName(viewClass, frame));
    }
    CTaviDoc* doc = nullptr;
};

} // namespace

TEST_F(SinglePageWindows, RelationsGraphLaysOutDragsAndObeysItsSettings)
{
    CGraphWnd* wnd = Show<CGraphWnd>("CGraphView");
    ASSERT_NE(wnd, nullptr);
    CGraphView& graph = wnd->GetGraph();
    // The window keeps painting while the worker runs, and the layout ends by itself.
    ASSERT_TRUE(RunUntil([&] { return graph.HasNodes(); }, 5000));
    ASSERT_TRUE(RunUntil([&] { return !graph.IsRunning(); }, 10000));
    RunLoopFor(200);
    EXPECT_GT(wnd->GetPaintCount(), 1);
    SaveScreenshot("relations-graph");

    // A click on the heaviest node makes its character current; a drag moves it.
    const GRAPH_NODE node = graph.GetLayout().nodes.back();
    const wxSize size = wnd->GetClientSize();
    const int x = node.x * size.x / 10000, y = node.y * size.y / 10000;
    ClickAt(wnd, x, y);
    RunLoopFor(100);
    ASSERT_NE(doc->GetCurrentCharacter(), nullptr);
    EXPECT_EQ(static_cast<CCharacterResource*>(doc->GetCurrentCharacter())->GetShortName(30), node.name);
    const CCmdUI relations = frame->GetRouter().Update(ID_CHARACTER_RELATIONS);
    EXPECT_TRUE(relations.m_enabled);
    EXPECT_EQ(relations.m_text, "Relations for " + node.name + "...");
    uitest::PressKey(WXK_RIGHT);
    EXPECT_EQ(graph.GetLayout().nodes.back().x, node.x + 10);
    SaveScreenshot("relations-graph-selected");

    // The relations of that character, a partner chosen and its shared scenes listed.
    const int shown = uitest::DriveModal<CRelationsWnd>(
        [](CRelationsWnd& dlg) {
            if (dlg.GetList()->GetItemCount() > 0) {
                dlg.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                RunLoopFor(100);
            }
            EXPECT_GT(dlg.GetScenes()->GetCount(), 0u);
            SaveScreenshot("relations-dialog");
            uitest::EndWithClick(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK)));
        },
        [&] { frame->ExecuteCommand(ID_CHARACTER_RELATIONS); });
    EXPECT_EQ(shown, 1);

    // The settings: square boxes instead of circles, stored in the document.
    ASSERT_EQ(doc->GetCircularNodes(), 1);
    uitest::DriveModal<CGraphSettingsWnd>(
        [](CGraphSettingsWnd& dlg) {
            EXPECT_EQ(dlg.GetSlider(CGraphSettingsDlg::IDC_THRESHOLD)->GetValue(), 32);
            dlg.GetForm().Find<wxCheckBox>(CGraphSettingsDlg::IDC_CIRCULAR)->SetValue(false);
            SaveScreenshot("relation-settings");
            uitest::EndWithClick(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK)));
        },
        [&] { frame->ExecuteCommand(ID_DIAGRAM_SETTINGS); });
    EXPECT_EQ(doc->GetCircularNodes(), 0);
    EXPECT_EQ(doc->GetConnectionThreshold(), 0.25) << "closing leaves the sliders' values as they were";
    RunLoopFor(200);
    SaveScreenshot("relations-graph-boxes");

    // Refresh lays out anew; a new script mid-layout ends the worker cleanly.
    frame->ExecuteCommand(ID_REFRESH);
    ASSERT_TRUE(RunUntil([&] { return graph.IsRunning() || graph.HasNodes(); }, 5000));
    frame->ExecuteCommand(ID_FILE_NEW);
    RunLoopFor(300);
    EXPECT_FALSE(graph.IsRunning());
}

TEST_F(SinglePageWindows, TimelineZoomsFollowsTheCaretAndSelectsByClick)
{
    CTimelineWnd* wnd = Show<CTimelineWnd>("CTimelineExplorerView");
    ASSERT_NE(wnd, nullptr);
    CTimelineExplorerView& timeline = wnd->GetTimeline();
    RunLoopFor(200);
    SaveScreenshot("timeline-x4");
    for (UINT zoom : {ID_ZOOM_X1, ID_ZOOM_X2, ID_ZOOM_X8}) {
        EXPECT_TRUE(frame->ExecuteCommand(zoom));
        RunLoopFor(100);
        EXPECT_EQ(frame->GetRouter().Update(zoom).m_check, 1);
    }
    EXPECT_EQ(timeline.GetZoom(), 1000);
    SaveScreenshot("timeline-x8");

    // The caret moves to a late scene in the script: the timeline scrolls to centre it.
    CParagraph* late = nullptr;
    for (CParagraph* p = doc->GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE && p->GetTiming() > doc->GetTotalTime() * 2 / 3)
            late = late ? late : p;
    ASSERT_NE(late, nullptr);
    doc->UpdateCurrentPara(nullptr, late);
    RunLoopFor(200);
    EXPECT_GT(timeline.GetScrollPos(), 0);

    // A click on another scene's bar makes it current.
    const CTimelineLayout& l = timeline.GetLayout();
    const wxSize size = wnd->GetClientSize();
    const int x = (l.left[CTimelineLayout::COL_SCENES] + 20) * size.x / 10000;
    ClickAt(wnd, x, 5);
    RunLoopFor(100);
    EXPECT_NE(doc->GetCurrentScene(), late);
    EXPECT_NE(doc->GetCurrentScene(), nullptr);
    SaveScreenshot("timeline-clicked");
}

TEST_F(SinglePageWindows, ChartsShowTheFourSubjectsAndTheStatisticsSort)
{
    CChartWnd* wnd = Show<CChartWnd>("CChartView");
    ASSERT_NE(wnd, nullptr);
    const char* names[] = {"chart-words", "chart-paragraphs", "chart-characters", "chart-scenes"};
    for (int subject = 0; subject < 4; subject++) {
        wnd->GetPicker()->SetSelection(subject);
        wxCommandEvent event(wxEVT_COMBOBOX, wnd->GetPicker()->GetId());
        event.SetEventObject(wnd->GetPicker());
        wnd->GetPicker()->GetEventHandler()->ProcessEvent(event);
        RunLoopFor(200);
        EXPECT_EQ(wnd->GetChart().GetSubject(), subject);
        SaveScreenshot(names[subject]);
    }
    const int shown = uitest::DriveModal<CCharWordsDlg>(
        [](CCharWordsDlg& dlg) {
            dlg.SortBy(2);
            const auto& rows = dlg.GetTable().rows;
            for (size_t i = 1; i < rows.size(); i++)
                EXPECT_GE(rows[i - 1].keys[2], rows[i].keys[2]);
            EXPECT_EQ(dlg.GetList()->GetItemCount(), int(rows.size()));
            RunLoopFor(150);
            SaveScreenshot("character-statistics");
            uitest::EndWithClick(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK)));
        },
        [&] { frame->ExecuteCommand(ID_WORD_STATS_CHARACTER); });
    EXPECT_EQ(shown, 1);
    uitest::DriveModal<CSetWordsDlg>(
        [](CSetWordsDlg& dlg) {
            dlg.SortBy(3);
            const auto& rows = dlg.GetTable().rows;
            for (size_t i = 1; i < rows.size(); i++)
                EXPECT_GE(rows[i - 1].keys[3], rows[i].keys[3]);
            RunLoopFor(150);
            SaveScreenshot("set-statistics");
            uitest::EndWithClick(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK)));
        },
        [&] { frame->ExecuteCommand(ID_WORD_STATS_SET); });

    // The page preview of the four panels: its lists hold the faces and sizes and show the
    // chart's; a size chosen lays the page out again and becomes the chart's own setting.
    CChartView& chart = wnd->GetChart();
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
    RunLoopFor(400);
    auto* preview = dynamic_cast<CPagePreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    auto* faces = dynamic_cast<wxComboBox*>(preview->GetBarControl(ID_PREVIEW_FONT));
    auto* sizes = dynamic_cast<wxComboBox*>(preview->GetBarControl(ID_PREVIEW_SIZE));
    ASSERT_TRUE(faces && sizes);
    EXPECT_NE(faces->FindString("Arial"), wxNOT_FOUND);
    ASSERT_EQ(sizes->GetCount(), 12u);
    EXPECT_EQ(sizes->GetString(0), "5");
    EXPECT_EQ(sizes->GetString(11), "16");
    EXPECT_EQ(faces->GetValue(), ToWx(chart.GetFace()));
    EXPECT_EQ(sizes->GetValue(), wxString::Format("%d", chart.GetPointSize()));
    uitest::SyncDisplay();
    SaveScreenshot("chart-preview");
    const wxImage before = uitest::GrabWindow(preview);
    sizes->SetSelection(sizes->FindString("16"));
    wxCommandEvent chosen(wxEVT_COMBOBOX, sizes->GetId());
    chosen.SetEventObject(sizes);
    sizes->GetEventHandler()->ProcessEvent(chosen);
    RunLoopFor(300);
    uitest::SyncDisplay();
    SaveScreenshot("chart-preview-16-points");
    EXPECT_EQ(chart.GetPointSize(), 16);
    EXPECT_EQ(shell->GetApp().GetSettingInt("PagePointCChartView", 0), 16);
    EXPECT_GT(uitest::CountDifferingPixels(before, uitest::GrabWindow(preview)), 500) << "the page laid out again";
    EXPECT_TRUE(preview->HasFocus()) << "the focus goes back to the pages";
    // Page setup of print kind 2 with the chart's margins: an inch and a half on the left,
    // kept under the chart's class name.
    uitest::DriveModal<CMyPageSetupDialog>(
        [](CMyPageSetupDialog& dlg) {
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CMyPageSetupDialog::IDC_LEFT))->SetValue("1.5");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_SETUP); });
    EXPECT_DOUBLE_EQ(shell->GetApp().GetSettingDouble("pleftCChartView", 0), 1.5);
    EXPECT_EQ(sizes->GetValue(), "16") << "the lists show the chart's font again";
    RunLoopFor(200);
    uitest::SyncDisplay();
    SaveScreenshot("chart-preview-left-margin");
    // Print... prints the chart's page, not the script, and closes the preview.
    uitest::PrintCapture capture(testenv::FreshHome() + "/chart.pdf");
    uitest::DriveModal<CMyPrintDialog>([](CMyPrintDialog& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_OK)); },
                                       [&] { frame->ExecuteCommand(ID_PREVIEW_PRINT); });
    EXPECT_EQ(frame->GetPreview(), nullptr);
    EXPECT_EQ(capture.jobs, 1);
    const std::vector<std::string> printed = capture.PageTexts();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("Charts for"), std::string::npos) << printed[0].substr(0, 300);
}
