// The explorer tabs in the running program on a generated script of 120 pages: each tab's
// tree, the caret followed, typed scenes, cues and sets showing, a hidden tab rebuilt once
// when shown, expansion across a rebuild and a save and reopen; then drags of sections,
// cast, places and threads, renaming with F2, Delete's question, the hover tip and the
// context menu, all with the simulated mouse and keys.
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CHeaderQueryWnd.h"
#include "app/ui/CSortQueryDlg.h"
#include "app/ui/CTaviView.h"
#include "app/ui/CViewHost.h"
#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"
#include "platform/ui/CIdleLoop.h"
#include "production/CLocationResource.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "story/ui/CExplorerTip.h"
#include "story/ui/CExplorerWnd.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>

using uitest::PressKey;
using uitest::RunLoopFor;
using uitest::RunUntil;

namespace {

enum { SCENES = 0, CHARACTERS = 1, LOCATIONS = 2, THREADS = 3 };

EXPLORER_ITEM* Find(const CExplorerView& view, const char* text)
{
    for (EXPLORER_ITEM* item = view.GetRootItem(); item; item = CExplorerView::NextInWalk(item))
        if (view.GetItemText(item) == CString(text))
            return item;
    return nullptr;
}

class ExplorerWindows : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        doc = &shell->GetDocument();
        GenerateScript(*doc, 120, 11);
        doc->ConvertVersion1();
        // Two threads, one under the other, a step on each and one on none.
        main = new CThread;
        main->SetName(EF_NAME, "MAIN");
        doc->InsertThreadNode(main, nullptr);
        sub = new CThread;
        sub->SetName(EF_NAME, "SUBPLOT");
        doc->InsertThreadNode(sub, nullptr);
        for (CThread* t : {main, sub, static_cast<CThread*>(nullptr)})
            doc->DoCmdInsertExplorerStep(nullptr, t)->element->SetName(EF_NAME, t ? "step of " + t->GetName() : "loose step");
        doc->UndoFlushCue();
        doc->SetModifiedFlag(FALSE);
        doc->NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        tabs = frame->GetExplorerSplitter()->GetRow(0);
    }
    CExplorerWnd* Show(int tab)
    {
        tabs->SetSelection(size_t(tab));
        RunLoopFor(120);
        Idle();
        return dynamic_cast<CExplorerWnd*>(tabs->GetView(tab));
    }
    CExplorerWnd* Tab(int tab) { return dynamic_cast<CExplorerWnd*>(tabs->GetView(tab)); }
    // The idle chores as after the user's input (the explorers refresh at count 4).
    void Idle()
    {
        CIdleLoop::QueueWake(frame);
        RunLoopFor(150);
    }
    // The window point of an item's label (x from its left by dx) and row third.
    wxPoint PointOf(CExplorerWnd* wnd, EXPLORER_ITEM* item, int zone = EDP_ONTO, int dx = 20)
    {
        wxRect row;
        EXPECT_TRUE(wnd->GetTree()->GetBoundingRect(CExplorerWnd::IdOf(item), row, true));
        const int y = zone == EDP_ABOVE ? row.y + 1 : zone == EDP_BELOW ? row.GetBottom() - 1 : row.y + row.height / 2;
        return wxPoint(row.x + dx, y);
    }
    // A drag with the simulated mouse from one item onto another's row third.
    void Drag(CExplorerWnd* wnd, EXPLORER_ITEM* from, EXPLORER_ITEM* onto, int zone)
    {
        wxTreeCtrl* tree = wnd->GetTree();
        // The root in sight first, so that no target row lies in the auto-scroll margin.
        tree->EnsureVisible(CExplorerWnd::IdOf(wnd->GetExplorer().GetRootItem()));
        tree->EnsureVisible(CExplorerWnd::IdOf(onto));
        tree->EnsureVisible(CExplorerWnd::IdOf(from));
        RunLoopFor(30);
        const wxPoint start = tree->ClientToScreen(PointOf(wnd, from));
        const wxPoint end = tree->ClientToScreen(PointOf(wnd, onto, zone));
        wxUIActionSimulator sim;
        sim.MouseMove(start);
        RunLoopFor(60);
        sim.MouseDown();
        RunLoopFor(60);
        for (int i = 1; i <= 6; i++) {
            sim.MouseMove(start + (end - start) * i / 6);
            RunLoopFor(40);
        }
        sim.MouseUp();
        RunLoopFor(150);
        Idle();
    }
    void Click(CExplorerWnd* wnd, EXPLORER_ITEM* item)
    {
        wnd->GetTree()->EnsureVisible(CExplorerWnd::IdOf(item));
        RunLoopFor(30);
        const wxPoint at = PointOf(wnd, item);
        uitest::ClickAt(wnd->GetTree(), at.x, at.y);
    }
    EXPLORER_ITEM* Child(EXPLORER_ITEM* item, int n)
    {
        for (item = item ? item->first : nullptr; item && n > 0; n--)
            item = item->next;
        return item;
    }
    std::vector<std::string> CastNames()
    {
        std::vector<std::string> names;
        for (CElement* e : doc->GetResourceList())
            if (e->GetType() == ET_CHARACTER)
                names.push_back(e->GetName().Str());
        return names;
    }

    CTaviDoc* doc = nullptr;
    CMyTabView* tabs = nullptr;
    CThread* main = nullptr;
    CThread* sub = nullptr;
};

} // namespace

TEST_F(ExplorerWindows, TabsShowTreesThatFollowTheScriptAndKeepTheirExpansion)
{
    // Each tab shows its tree when it comes forward.
    const char* names[] = {"explorer_scenes", "explorer_characters", "explorer_locations", "explorer_threads"};
    const int least[] = {100, 6, 20, 6};
    for (int tab : {SCENES, CHARACTERS, LOCATIONS, THREADS}) {
        CExplorerWnd* wnd = Show(tab);
        ASSERT_NE(wnd, nullptr);
        EXPECT_GE(wnd->GetExplorer().CountItems(), least[tab]) << names[tab];
        EXPECT_EQ(int(wnd->GetTree()->GetCount()), wnd->GetExplorer().CountItems()) << "the window shows every item";
        wnd->GetExplorer().ExpandToLevel(tab == LOCATIONS ? 2 : 1);
        RunLoopFor(100);
        uitest::SaveScreenshot(names[tab]);
    }

    // The caret moves into a scene: the Scenes tab selects it, bold, and the Characters
    // tab the character whose cue the caret is in.
    CTaviView* script = FocusScriptView();
    ASSERT_NE(script, nullptr);
    for (int i = 0; i < 3; i++)
        PressKey(WXK_PAGEDOWN);
    PressKey(WXK_DOWN);
    Idle();
    CElement* scene = doc->GetSceneDetail();
    ASSERT_NE(scene, nullptr);
    CExplorerWnd* scenes = Show(SCENES);
    Idle();
    EXPLORER_ITEM* sceneItem = scenes->GetExplorer().LookupItem(scene);
    ASSERT_NE(sceneItem, nullptr);
    EXPECT_EQ(scenes->GetExplorer().GetTreeSelection(), sceneItem);
    EXPECT_TRUE(scenes->GetTree()->IsBold(CExplorerWnd::IdOf(sceneItem)));
    if (CElement* character = doc->GetCurrentCharacter()) {
        CExplorerWnd* cast = Show(CHARACTERS);
        Idle();
        EXPLORER_ITEM* selected = cast->GetExplorer().GetTreeSelection();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(cast->GetExplorer().FindAncestorItemOfType(selected, ET_CHARACTER),
                  cast->GetExplorer().LookupItem(character));
    }

    // Typed at the end: a scene at a new set and a cue of a new character show in the
    // trees; the Characters tab, hidden meanwhile, rebuilds once when it comes forward.
    Show(SCENES);
    const int castClears = Tab(CHARACTERS)->GetClearCount();
    script = FocusScriptView();
    ASSERT_NE(script, nullptr);
    PressKey(WXK_END, wxMOD_CONTROL);
    PressKey(WXK_RETURN);
    ASSERT_TRUE(frame->ExecuteCommand(ID_CONVERT_SCENE));
    uitest::TypeText("INT. MOON BASE - NIGHT");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(frame->ExecuteCommand(ID_CONVERT_CUE));
    uitest::TypeText("ZORG");
    PressKey(WXK_RETURN);
    uitest::TypeText("Hello");
    PressKey(WXK_RETURN);
    Idle();
    EXPECT_EQ(Tab(CHARACTERS)->GetClearCount(), castClears) << "hidden: no work";
    EXPECT_NE(Find(Tab(SCENES)->GetExplorer(), "INT. MOON BASE - NIGHT"), nullptr);
    CExplorerWnd* cast = Show(CHARACTERS);
    EXPECT_EQ(cast->GetClearCount(), castClears + 1);
    Idle();
    Idle();
    EXPECT_EQ(cast->GetClearCount(), castClears + 1) << "rebuilt once";
    EXPLORER_ITEM* zorg = nullptr;
    for (EXPLORER_ITEM* c = Child(cast->GetExplorer().GetRootItem(), 0); c; c = c->next)
        if (cast->GetExplorer().GetItemText(c).Left(4) == CString("ZORG"))
            zorg = c;
    ASSERT_NE(zorg, nullptr);
    ASSERT_NE(zorg->first, nullptr);
    EXPECT_EQ(cast->GetExplorer().GetItemText(zorg->first), CString("INT. MOON BASE - NIGHT"));
    CExplorerWnd* places = Show(LOCATIONS);
    bool setShown = false;
    for (EXPLORER_ITEM* i = places->GetExplorer().GetRootItem(); i; i = CExplorerView::NextInWalk(i))
        setShown = setShown || places->GetExplorer().GetItemText(i).Find("MOON BASE") >= 0;
    EXPECT_TRUE(setShown);

    // Expansion survives a rebuild, and a save and reopen.
    cast = Show(CHARACTERS);
    EXPLORER_ITEM* second = Child(cast->GetExplorer().GetRootItem(), 1);
    const CElement* secondCharacter = cast->GetExplorer().GetItemElement(second);
    const CString secondText = cast->GetExplorer().GetItemText(second);
    cast->GetTree()->Expand(CExplorerWnd::IdOf(second));
    RunLoopFor(50);
    EXPECT_TRUE(second->expanded) << "the user's expansion reaches the explorer";
    doc->NotifyViews(nullptr, HINT_REVISION_MODE); // a full rebuild
    Idle();
    EXPECT_TRUE(cast->GetExplorer().LookupItem(secondCharacter)->expanded);
    const std::string path = testenv::FreshHome() + "/explorers.scp";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    doc->NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    Idle();
    EXPLORER_ITEM* reopened = Child(cast->GetExplorer().GetRootItem(), 1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(cast->GetExplorer().GetItemText(reopened), secondText);
    EXPECT_TRUE(reopened->expanded);
    EXPECT_TRUE(cast->GetTree()->IsExpanded(CExplorerWnd::IdOf(reopened)));

    // The split explorer's lower row: its caption strip ends in Close Window.
    ASSERT_TRUE(frame->ExecuteCommand(ID_SPLIT_EXPLORER));
    RunLoopFor(150);
    CMyTabView* lower = frame->GetExplorerSplitter()->GetRow(1);
    ASSERT_NE(lower, nullptr);
    CViewHost* host = CViewHost::OfView(lower->GetActiveView());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->HasCloseButton());
    EXPECT_FALSE(CViewHost::OfView(tabs->GetActiveView())->HasCloseButton());
    uitest::SaveScreenshot("explorer_split");
}

TEST_F(ExplorerWindows, DragsRenamesDeleteTipsAndMenus)
{
    boxes->answer = testsupport::MessageRecorder::DefaultButton;
    // A scene's section dragged onto the middle of the first scene goes before it; undo
    // puts the script back.
    CExplorerWnd* scenes = Show(SCENES);
    Idle();
    CExplorerView& sceneTree = scenes->GetExplorer();
    EXPLORER_ITEM* first = Child(sceneTree.GetRootItem(), 0);
    EXPLORER_ITEM* third = Child(sceneTree.GetRootItem(), 2);
    const CString thirdHeading = sceneTree.GetItemText(third);
    const CString before = doc->GetFirstParagraph()->GetPlainText();
    Drag(scenes, third, first, EDP_ONTO);
    EXPECT_EQ(sceneTree.GetItemText(Child(sceneTree.GetRootItem(), 0)), thirdHeading);
    CParagraph* firstHeading = doc->GetFirstParagraph();
    while (firstHeading && firstHeading->GetType() != PT_SCENE)
        firstHeading = firstHeading->GetNext();
    EXPECT_EQ(CString(firstHeading->GetPlainText()).Left(thirdHeading.GetLength()), thirdHeading);
    frame->ExecuteCommand(ID_EDIT_UNDO);
    Idle();
    EXPECT_EQ(doc->GetFirstParagraph()->GetPlainText(), before);
    EXPECT_NE(sceneTree.GetItemText(Child(sceneTree.GetRootItem(), 0)), thirdHeading);

    // The cast reordered: the third character onto the first's upper third.
    CExplorerWnd* cast = Show(CHARACTERS);
    Idle();
    std::vector<std::string> order = CastNames();
    ASSERT_GE(order.size(), 3u);
    Drag(cast, Child(cast->GetExplorer().GetRootItem(), 2), Child(cast->GetExplorer().GetRootItem(), 0), EDP_ABOVE);
    std::vector<std::string> moved = {order[2], order[0], order[1]};
    moved.insert(moved.end(), order.begin() + 3, order.end());
    EXPECT_EQ(CastNames(), moved);

    // F2 renames through the document; a name it refuses gets its message.
    EXPLORER_ITEM* top = Child(cast->GetExplorer().GetRootItem(), 0);
    Click(cast, top);
    PressKey(WXK_F2);
    ASSERT_TRUE(RunUntil([&] { return cast->GetTree()->GetEditControl() != nullptr; }));
    PressKey('a', wxMOD_CONTROL);
    uitest::TypeText("zed");
    PressKey(WXK_RETURN);
    Idle();
    EXPECT_EQ(CastNames().front(), "ZED");
    top = Child(cast->GetExplorer().GetRootItem(), 0);
    cast->GetExplorer().SelectItem(top);
    PressKey(WXK_F2);
    ASSERT_TRUE(RunUntil([&] { return cast->GetTree()->GetEditControl() != nullptr; }));
    PressKey('a', wxMOD_CONTROL);
    uitest::TypeText("a/b");
    PressKey(WXK_RETURN);
    Idle();
    EXPECT_NE(boxes->Last().find("Character names can't include"), std::string::npos) << boxes->Last();
    EXPECT_EQ(CastNames().front(), "ZED");

    // The hover tip: the item's name and summary.
    top = Child(cast->GetExplorer().GetRootItem(), 0);
    wxUIActionSimulator sim;
    sim.MouseMove(cast->GetTree()->ClientToScreen(PointOf(cast, top, EDP_ONTO, -9)));
    ASSERT_TRUE(RunUntil([&] { return cast->GetTip() != nullptr; }, 2000));
    EXPECT_EQ(cast->GetTip()->GetTitle(), "ZED");
    EXPECT_NE(cast->GetTip()->GetText().Find("Scenes:"), wxNOT_FOUND);
    RunLoopFor(150);
    uitest::SaveScreenshot("explorer_tip");
    sim.MouseMove(cast->GetTree()->ClientToScreen(wxPoint(200, 300)));
    RunLoopFor(100);
    EXPECT_EQ(cast->GetTip(), nullptr);

    // The context menu opens on a right click (seen, then left with Escape).
    wxTimer close;
    bool menuSeen = false;
    close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        menuSeen = true;
        uitest::SaveScreenshot("explorer_context_menu");
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
    });
    close.StartOnce(400);
    sim.MouseMove(cast->GetTree()->ClientToScreen(PointOf(cast, top)));
    RunLoopFor(60);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    RunLoopFor(600);
    EXPECT_TRUE(menuSeen);

    // Two new locations, named in place; then one onto the other by its thirds.
    CExplorerWnd* places = Show(LOCATIONS);
    Idle();
    CExplorerView& placeTree = places->GetExplorer();
    placeTree.SelectItem(placeTree.GetRootItem());
    places->GetTree()->SetFocus();
    RunLoopFor(50);
    for (const char* name : {"HARBOR", "DOCKS"}) {
        PressKey(WXK_INSERT);
        ASSERT_TRUE(RunUntil([&] { return places->GetTree()->GetEditControl() != nullptr; })) << name;
        PressKey('a', wxMOD_CONTROL);
        uitest::TypeText(name);
        PressKey(WXK_RETURN);
        Idle();
        placeTree.SelectItem(placeTree.GetRootItem());
    }
    auto location = [&](const char* name) {
        return static_cast<CLocationResource*>(doc->FindResource(17, name));
    };
    ASSERT_NE(location("HARBOR"), nullptr);
    ASSERT_NE(location("DOCKS"), nullptr);
    Drag(places, placeTree.LookupItem(location("DOCKS")), placeTree.LookupItem(location("HARBOR")), EDP_ONTO);
    EXPECT_EQ(location("DOCKS")->GetParent(), location("HARBOR")) << "the middle third: a child";
    Drag(places, placeTree.LookupItem(location("DOCKS")), placeTree.LookupItem(location("HARBOR")), EDP_ABOVE);
    EXPECT_EQ(location("DOCKS")->GetParent(), nullptr) << "the upper third: before it, with its parent";
    EXPECT_EQ(placeTree.LookupItem(location("DOCKS"))->next, placeTree.LookupItem(location("HARBOR")));
    Drag(places, placeTree.LookupItem(location("DOCKS")), placeTree.LookupItem(location("HARBOR")), EDP_BELOW);
    EXPECT_EQ(placeTree.LookupItem(location("HARBOR"))->next, placeTree.LookupItem(location("DOCKS")))
        << "the lower third: after it";
    placeTree.ExpandItem(placeTree.LookupItem(location("HARBOR")), true);
    places->GetTree()->ScrollTo(CExplorerWnd::IdOf(placeTree.GetRootItem()));
    RunLoopFor(100);
    uitest::SaveScreenshot("explorer_locations_moved");

    // A thread onto another's middle takes it as parent; a step onto a thread joins it.
    CExplorerWnd* threads = Show(THREADS);
    Idle();
    CExplorerView& threadTree = threads->GetExplorer();
    Drag(threads, threadTree.LookupItem(sub), threadTree.LookupItem(main), EDP_ONTO);
    EXPECT_EQ(sub->GetParent(), main);
    CStep* loose = nullptr;
    for (CElement* e : doc->GetChronoList())
        if (e->GetType() == ET_STEP && !static_cast<CStep*>(e)->GetThread())
            loose = static_cast<CStep*>(e);
    ASSERT_NE(loose, nullptr);
    Drag(threads, threadTree.LookupItem(loose), threadTree.LookupItem(sub), EDP_ONTO);
    EXPECT_EQ(loose->GetThread(), sub);
    threadTree.ExpandToLevel(2);
    RunLoopFor(100);
    uitest::SaveScreenshot("explorer_threads_moved");

    // Delete on a scene asks what goes; Cancel keeps it.
    scenes = Show(SCENES);
    Idle();
    EXPLORER_ITEM* scene = Child(sceneTree.GetRootItem(), 1);
    const CString heading = sceneTree.GetItemText(scene);
    Click(scenes, scene);
    Idle();
    std::string question;
    const int shown = uitest::DriveModal<CHeaderQueryWnd>(
        [&](CHeaderQueryWnd& dlg) {
            for (wxWindow* child : dlg.GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    question += text->GetLabel().ToStdString();
            uitest::SaveScreenshot("explorer_delete_header_query");
            dlg.EndModal(wxID_CANCEL);
        },
        [&] { PressKey(WXK_DELETE); });
    EXPECT_EQ(shown, 1);
    EXPECT_NE(question.find("That scene contains"), std::string::npos) << question;
    Idle();
    EXPECT_EQ(sceneTree.GetItemText(Child(sceneTree.GetRootItem(), 1)), heading);

    // Sort Explorer asks the order ("Number of scenes" first); alphabetically, then.
    cast = Show(CHARACTERS);
    Click(cast, Child(cast->GetExplorer().GetRootItem(), 0));
    bool bySceneCount = false;
    const int asked = uitest::DriveModal<CSortQueryDlg>(
        [&](CSortQueryDlg& dlg) {
            bySceneCount = dlg.GetRadio(1484)->GetValue();
            // "Alphabetically" picked and Sort pressed, as the toolkit reports them (the
            // dialog's own clicks are its test's).
            wxRadioButton* alpha = dlg.GetRadio(1486);
            alpha->SetValue(true);
            wxCommandEvent pick(wxEVT_RADIOBUTTON, alpha->GetId());
            pick.SetEventObject(alpha);
            alpha->GetEventHandler()->ProcessEvent(pick);
            dlg.EndModal(wxID_OK);
        },
        [&] { frame->ExecuteCommand(ID_SORT_EXPLORER); });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bySceneCount);
    std::vector<std::string> sorted = CastNames();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << sorted.front();

    // Print Preview: the tree's story report in the report preview.
    PressKey('p', wxMOD_CONTROL);
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetModel().GetKind(), RK_STORY);
    EXPECT_EQ(preview->GetModel().GetSubtype(), 5);
    EXPECT_GE(preview->GetPages().GetMaxPage(), 2u) << "the cast with their scenes and cues";
    RunLoopFor(300);
    uitest::SaveScreenshot("explorer_report_preview");
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}
