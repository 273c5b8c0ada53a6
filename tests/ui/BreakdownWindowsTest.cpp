// The breakdown in windows, on a generated production: the Resources tab of the explorer
// (new resource and category, a drag onto another category, delete with its question),
// the three breakdown forms of the Shift+F10 pane following the current scene (a cast tick
// three ways, a quantity, New Resource and Copy Resources, each one undo step) and the
// resource reports' category dialog.
#include "app/production/BreakdownLists.h"
#include "app/production/ui/CBreakdownForms.h"
#include "app/production/ui/CResourceDialogs.h"
#include "app/production/ui/CResourceLists.h"
#include "app/production/ui/CResourceSheets.h"
#include "app/schedule/ui/CUnitComboCtrl.h"
#include "app/story/ui/CSceneListBox.h"
#include "app/ui/CElementEdit.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "platform/ui/CIdleLoop.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/explorers/CResourceExplorerView.h"
#include "story/ui/CExplorerWnd.h"
#include "common/DrawHelpers.h"
#include "production/CUnit.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <functional>

using namespace uitest;

namespace {

// Each test starts on a generated production with the caret in its first scene. The helpers pair
// an action with a run of the event loop, because the views and forms catch up with the document
// through events; reading a control straight after a change may show its old state.
class BreakdownWindows : public ShellTest {
protected:
    // The order matters: the base SetUp comes first because Doc() goes through the shell, and the
    // views are told of the new content before the caret is put into a scene of it. The undo queue
    // is flushed after generating, so that an undo in a test meets the test's own edits.
    void SetUp() override
    {
        ShellTest::SetUp();
        GenerateProduction(Doc(), PRODUCTION_SPEC{12, 14, 7});
        Doc().UndoFlushCue();
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        RunLoopFor(150);
        Go(Scene(0));
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // Queues a wake for the frame and then runs the loop, for updates that are left to idle time.
    // Tests call it after a command and before they read the explorer.
    void Idle()
    {
        CIdleLoop::QueueWake(frame);
        RunLoopFor(150);
    }
    // Counts scenes from 0. The type is tested before n is lowered, so other paragraphs do not
    // count: for Scene(1) the first scene takes n from 1 to 0 and the second one is answered. Null
    // when there are fewer scenes.
    CParagraph* Scene(int n)
    {
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && n-- == 0)
                return p;
        return nullptr;
    }
    CTaviView* Script() { return dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame)); }
    // Puts the caret at the start of the paragraph and runs the loop, because the current
    // breakdown page and the forms follow the caret.
    void Go(CParagraph* para)
    {
        Script()->CaretSetPos(para, 0);
        RunLoopFor(100);
    }
    // Answers the page of the scene that is current now. A test that needs a page after moving the
    // caret must keep the pointer before it calls Go.
    CBreakdownPage* Page() { return static_cast<CBreakdownPage*>(Doc().GetCurrentBreakdownPage()); }
    // Answers null when the tab cannot be activated or its view is not a V. Otherwise it waits
    // until the form has rows, so that a caller can look up controls at once.
    template <class V> V* ShowBreakdownTab(const char* viewClass)
    {
        if (!frame->ActivateViewTab(viewClass))
            return nullptr;
        auto* view = dynamic_cast<V*>(frame->GetActiveView());
        RunUntil([&] { return view && view->GetForm().GetRows().size() > 0; });
        RunLoopFor(150);
        return view;
    }
    CExplorerWnd* ShowResources()
    {
        frame->ActivateViewTab("CResourceExplorerView");
        RunLoopFor(120);
        Idle();
        return dynamic_cast<CExplorerWnd*>(wxWindow::FindWindowByName("CResourceExplorerView", frame));
    }
    // Sends the button's event straight to it, without the mouse. The handlers run before this
    // returns, so a modal dialog they open runs inside the call; that makes it fit to be the
    // trigger given to DriveModal.
    static void Press(CMyFormView* form, int id)
    {
        wxWindow* button = form->GetForm().FindControl(id);
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->ProcessWindowEvent(e);
    }
    // A click in the box of a check list's line.
    void ClickBox(CResCheckListBox* list, int index)
    {
        // Scrolling moves the line, so its rectangle is read only after the loop has run. The
        // click goes 4 pixels in from the line's left edge, inside the box.
        list->ScrollToRow(size_t(index));
        RunLoopFor(40);
        const wxRect rect = list->GetItemRect(size_t(index));
        ClickAt(list, rect.x + 4, rect.y + rect.height / 2);
        RunLoopFor(80);
    }
    // Finds a line by its element, -1 when it is not listed. Use it again after each change rather
    // than keeping an index, since the list may be filled anew.
    int IndexOf(CResCheckListBox* list, const CElement* e) { return list->FindItemByData(e); }
    // Shift+F4 with the focus in the window: the sheet open afterwards (null: none).
    CResourcePropSheet* ShiftF4In(wxWindow* w)
    {
        // The key goes to the window with the focus, so the focus is set and the loop run before
        // the key is pressed.
        PointAt(w);
        w->SetFocus();
        RunLoopFor(60);
        PressKey(WXK_F4, wxMOD_SHIFT);
        RunLoopFor(200);
        // With no sheet open the cast answers null, and this is how the caller sees that a second
        // Shift+F4 closed it.
        return dynamic_cast<CResourcePropSheet*>(Doc().GetPropertySheet());
    }
};

} // namespace

// One prop goes through the whole test: made with Ins, dragged onto the new category, kept in view
// by the hide switch because it fills that category, and deleted at the end. Each part needs the
// one before it.
TEST_F(BreakdownWindows, ResourceExplorer_CreatesDragsDeletes)
{
    CExplorerWnd* wnd = ShowResources();
    ASSERT_NE(wnd, nullptr);
    auto& explorer = static_cast<CResourceExplorerView&>(wnd->GetExplorer());
    EXPLORER_ITEM* root = explorer.GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(explorer.GetItemText(root).Str(), "Production Resources");
    ASSERT_NE(root->first, nullptr);
    // The window's tree mirrors the explorer's own items, so both must count the same.
    EXPECT_EQ(wnd->GetTree()->GetCount(), unsigned(explorer.CountItems()));
    SaveScreenshot("breakdown_resource_explorer");

    // Ins on the Props category: a new prop, selected in the tree; one undo step.
    EXPLORER_ITEM* props = explorer.FindCategoryItem(CAT_PROPS);
    ASSERT_NE(props, nullptr);
    explorer.SelectItem(props);
    PointAt(wnd->GetTree());
    wnd->GetTree()->SetFocus();
    RunLoopFor(60);
    // The category selected above decides where the new prop goes. The explorer then selects the
    // prop, and that selection is how the test gets hold of it.
    PressKey(WXK_INSERT);
    Idle();
    CElement* made = explorer.GetItemElement(explorer.GetTreeSelection());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CResource*>(made)->GetCategory(), CAT_PROPS);
    EXPECT_EQ(wnd->GetTree()->GetItemText(wnd->GetTree()->GetSelection()).ToStdString(), made->GetName().Str());

    // A new category through the input box.
    const int shown = DriveModal<CInputDlg>(
        [](CInputDlg& dlg) {
            dlg.GetEdit()->SetValue("Drones");
            SaveScreenshot("breakdown_new_category");
            EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_NEW_RESOURCE_CATEGORY); });
    EXPECT_EQ(shown, 1);
    Idle();
    // The first category a user adds gets the number just after the built-in ones, which is
    // CAT_PREDEFINED itself.
    const int drones = CAT_PREDEFINED;
    EXPECT_EQ(Doc().GetCategoryName(drones).Str(), "Drones");
    EXPLORER_ITEM* dronesItem = explorer.FindCategoryItem(drones);
    ASSERT_NE(dronesItem, nullptr);

    // The new prop dragged onto the new category.
    wxTreeCtrl* tree = wnd->GetTree();
    EXPLORER_ITEM* from = explorer.LookupItem(made);
    // Both items must be in view together, because GetBoundingRect answers false for one that is
    // scrolled out, and the drag needs both rectangles.
    tree->EnsureVisible(CExplorerWnd::IdOf(dronesItem));
    tree->EnsureVisible(CExplorerWnd::IdOf(from));
    RunLoopFor(40);
    wxRect a, b;
    ASSERT_TRUE(tree->GetBoundingRect(CExplorerWnd::IdOf(from), a, true));
    ASSERT_TRUE(tree->GetBoundingRect(CExplorerWnd::IdOf(dronesItem), b, true));
    // The simulator works in screen coordinates while the tree answers in its own, so both points
    // are converted.
    const wxPoint start = tree->ClientToScreen(wxPoint(a.x + 20, a.y + a.height / 2));
    const wxPoint end = tree->ClientToScreen(wxPoint(b.x + 20, b.y + b.height / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(start);
    RunLoopFor(60);
    sim.MouseDown();
    RunLoopFor(60);
    // The pointer moves in six steps with the button held, as a drag is only recognised from
    // movement. Multiplying before dividing makes the last step land exactly on the target: over
    // 100 pixels the steps are 16, 33, 50, 66, 83 and 100.
    for (int i = 1; i <= 6; i++) {
        sim.MouseMove(start + (end - start) * i / 6);
        RunLoopFor(40);
    }
    sim.MouseUp();
    RunLoopFor(150);
    Idle();
    EXPECT_EQ(static_cast<CResource*>(made)->GetCategory(), drones);
    // The item is looked up again from its element, since the move may have replaced the tree
    // item.
    EXPECT_EQ(explorer.LookupItem(made)->parent, explorer.FindCategoryItem(drones));

    // Hide empty categories: the menu item carries the state.
    frame->ExecuteCommand(ID_HIDE_EMPTY_CATEGORIES);
    Idle();
    EXPECT_TRUE(MenuChecked(ID_HIDE_EMPTY_CATEGORIES) || explorer.GetHideEmpty());
    // With empty categories hidden, each category left must have a first child.
    for (EXPLORER_ITEM* c = explorer.GetRootItem()->first; c; c = c->next)
        EXPECT_NE(c->first, nullptr) << explorer.GetItemText(c).Str();
    SaveScreenshot("breakdown_resource_explorer_hidden");

    // Delete the resource: the document asks first.
    explorer.SelectItem(explorer.LookupItem(made));
    // Set before the command, because the question is asked and answered while the command runs.
    boxes->answer = IDYES;
    frame->ExecuteCommand(ID_EXPLORER_DELETE);
    Idle();
    EXPECT_EQ(Doc().FindResource(drones, made->GetName()), nullptr);
}

// The three forms are visited in turn on the second scene, and later parts use what earlier ones
// left: the prop given a quantity is the one renamed and then copied. The caret moves on only for
// the copy.
TEST_F(BreakdownWindows, Forms_FollowTheSceneAndEditInOneStep)
{
    frame->ExecuteCommand(ID_BREAKDOWN_VIEW);
    RunLoopFor(200);
    auto* headers = ShowBreakdownTab<CBreakdownHeaders>("CBreakdownHeaders");
    ASSERT_NE(headers, nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(headers->PageText().Str(), " Bkdn Pg 1");
    auto* page = headers->GetForm().Find<wxStaticText>(CBreakdownHeaders::IDC_PAGE);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLabel().ToStdString(), " Bkdn Pg 1");
    SaveScreenshot("breakdown_form_headers");
    Go(Scene(1));
    RunLoopFor(100);
    EXPECT_EQ(page->GetLabel().ToStdString(), " Bkdn Pg 2") << "follows the caret";
    // The unit box shows the unit that schedules the scene.
    auto* unit = headers->GetForm().Find<CUnitComboCtrl>(CBreakdownHeaders::IDC_UNIT);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsEnabled());
    ASSERT_GE(unit->GetSelection(), 0);
    // Compared with the document's own answer for the scene rather than a fixed name, since the
    // production is generated.
    EXPECT_EQ(unit->GetStringSelection().ToStdString(), Doc().GetSceneUnit(Scene(1))->GetName().Str());
    // A step of the scene under a chronological divider: its name follows the page number.
    CStep* step = Doc().DoCmdInsertOutlineStep(Doc().GetParaElement(Scene(1)));
    ASSERT_NE(step, nullptr);
    auto* divider = new CDivider(ET_CHRONO_DIVIDER);
    divider->SetName(EF_NAME, "Night 2");
    // The divider goes in at the step's node in the chronological list, which puts the step under
    // it. This call is followed by a notification by hand, so that the form hears of the
    // insertion.
    Doc().InsertChronoElement(divider, Doc().GetChronoList().FindNode(step));
    Doc().NotifyViews(nullptr, HINT_CHRONO_INSERTED, divider);
    RunLoopFor(60);
    EXPECT_EQ(page->GetLabel().ToStdString(), " Bkdn Pg 2     Night 2");
    SaveScreenshot("breakdown_form_headers_sections");
    // Renamed through the document, with no notification by hand this time: the label has to
    // follow by itself.
    Doc().SetItemString(divider, EF_NAME, "Dawn 3");
    RunLoopFor(60);
    EXPECT_EQ(page->GetLabel().ToStdString(), " Bkdn Pg 2     Dawn 3") << "a renamed divider";

    // The cast: tick a character who is not in the scene, then clear it; a speaker cannot go.
    auto* cast = ShowBreakdownTab<CBreakdownCharacters>("CBreakdownCharacters");
    ASSERT_NE(cast, nullptr);
    CResCheckListBox* checks = cast->GetChecks();
    // The list is filled with a delay, so its indexes mean nothing until lines are there and no
    // fill is pending.
    RunUntil([&] { return checks->GetCount() > 0 && !checks->IsFillPending(); });
    // State 0 is a character outside the scene, 1 one in it without lines, 2 a speaker. The first
    // line of each wanted kind is kept, and -1 means that none was found.
    int outsider = -1, speaker = -1;
    for (int i = 0; i < checks->GetCount(); i++) {
        if (checks->GetCheck(i) == 0 && outsider < 0)
            outsider = i;
        if (checks->GetCheck(i) == 2 && speaker < 0)
            speaker = i;
    }
    ASSERT_GE(outsider, 0);
    auto* character = static_cast<CResource*>(checks->GetItemData(outsider));
    ClickBox(checks, outsider);
    EXPECT_TRUE(Page()->HasResource(character));
    EXPECT_EQ(checks->GetCheck(IndexOf(checks, character)), 1) << "in the scene without lines";
    EXPECT_NE(cast->GetCast()->FindItemByData(character), -1);
    SaveScreenshot("breakdown_form_cast");
    // Clears the tick just set, with the line looked up afresh. A single undo must then bring the
    // character back and leave the earlier tick alone.
    ClickBox(checks, IndexOf(checks, character));
    EXPECT_FALSE(Page()->HasResource(character));
    Doc().OnEditUndo();
    RunLoopFor(150);
    EXPECT_TRUE(Page()->HasResource(character)) << "the removal was one step";
    // The generated scene may have no speaker, in which case this part is skipped. Otherwise the
    // click must change nothing: the character stays on the page in state 2.
    if (speaker >= 0) {
        auto* talker = static_cast<CResource*>(checks->GetItemData(speaker));
        ClickBox(checks, IndexOf(checks, talker));
        EXPECT_TRUE(Page()->HasResource(talker));
        EXPECT_EQ(checks->GetCheck(IndexOf(checks, talker)), 2) << "a speaker stays";
    }
    // Shift+F4 opens the current character's sheet and closes it again; the command
    // carries the check mark meanwhile.
    Doc().SetCurrentCharacter(nullptr, character);
    CResourcePropSheet* castSheet = ShiftF4In(checks);
    ASSERT_NE(castSheet, nullptr) << "Shift+F4 in the cast form";
    EXPECT_EQ(castSheet->GetKind(), int(ET_CHARACTER));
    EXPECT_EQ(frame->GetRouter().Update(ID_RESOURCE_PROPERTIES).m_check, 1);
    EXPECT_EQ(ShiftF4In(checks), nullptr) << "the toggle closes it";
    EXPECT_EQ(frame->GetRouter().Update(ID_RESOURCE_PROPERTIES).m_check, 0);

    // Other resources: a quantity, a new resource, a copy.
    auto* other = ShowBreakdownTab<CBreakdownOther>("CBreakdownOther");
    ASSERT_NE(other, nullptr);
    CResourceListBox* list = other->GetList();
    RunUntil([&] { return list->GetCount() > 0; });
    // Lines without an element stand for no resource and are passed over. The search stops at the
    // first line that has one.
    int line = -1;
    for (size_t i = 0; i < list->GetLines().size() && line < 0; i++)
        if (list->GetLines()[i].element)
            line = int(i);
    ASSERT_GE(line, 0) << "the generated scene lists a resource";
    auto* prop = static_cast<CResource*>(list->GetLines()[size_t(line)].element);
    list->SetSelection(line);
    // SetSelection sends no event, so the form is told of the choice by hand. Only then does the
    // quantity box belong to this resource.
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    select.SetInt(line);
    list->ProcessWindowEvent(select);
    RunLoopFor(60);
    wxSpinCtrl* quantity = other->GetQuantity();
    EXPECT_TRUE(quantity->IsEnabled());
    EXPECT_EQ(quantity->GetMax(), breakdown::MaxQuantity);
    // The quantity is held between 1 and 9999: 12000 is stored as 9999 and 0 as 1. One undo goes
    // from 1 back to 9999, not to the count before both, so each call is a step of its own.
    other->SetQuantity(12000);
    EXPECT_EQ(Page()->GetResourceCount(prop), 9999);
    other->SetQuantity(0);
    EXPECT_EQ(Page()->GetResourceCount(prop), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(Page()->GetResourceCount(prop), 9999) << "each quantity one step";
    SaveScreenshot("breakdown_form_other");

    // Shift+F4 in the form of other resources: the resource's sheet.
    CResourcePropSheet* propSheet = ShiftF4In(list);
    ASSERT_NE(propSheet, nullptr) << "Shift+F4 in the form of other resources";
    EXPECT_EQ(propSheet->GetKind(), int(ET_RESOURCE));
    EXPECT_EQ(propSheet->GetTitle().ToStdString(), "Resource: " + prop->GetName().Str());
    // Closed by the command this time, which toggles the sheet just as the key does.
    frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
    RunLoopFor(100);
    EXPECT_EQ(Doc().GetPropertySheet(), nullptr);

    // F2 renames the current resource.
    Doc().SetCurrentResource(nullptr, prop);
    const int renamed = DriveModal<CInputDlg>(
        [](CInputDlg& dlg) {
            // The spaces around the name are there to show that it is trimmed before it is stored.
            dlg.GetEdit()->SetValue("  SILVER GUN ");
            EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { other->Rename(); });
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(prop->GetName().Str(), "SILVER GUN");

    const int made = DriveModal<CNewResourceDlg>(
        [](CNewResourceDlg& dlg) {
            dlg.GetNameEdit()->SetValue("SPARE TIRE");
            SaveScreenshot("breakdown_new_resource");
            EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Press(other, CBreakdownOther::IDC_NEW); });
    EXPECT_EQ(made, 1);
    RunLoopFor(100);
    // A category of 0 or less in the form is looked up as 0.
    CResource* tire = Doc().FindResource(other->GetCategory() > 0 ? other->GetCategory() : 0, "SPARE TIRE");
    ASSERT_NE(tire, nullptr);
    // A new resource reaches the check list with the next fill, so the search waits until none is
    // pending.
    RunUntil([&] { return !other->GetChecks()->IsFillPending(); });
    EXPECT_NE(other->GetChecks()->FindItemByData(tire), -1) << "listed to be ticked";

    // Copy the resources of scene 1 into scene 3.
    CBreakdownPage* source = Page();
    // The source page was taken before this move, because Page() follows the caret. Scenes count
    // from 0 here, so the copy goes from the second scene to the fourth.
    Go(Scene(3));
    RunLoopFor(150);
    CBreakdownPage* target = Page();
    ASSERT_NE(target, source);
    const int copied = DriveModal<CCopyResDlg>(
        [source](CCopyResDlg& dlg) {
            // The dialog opens with the destination selected, and a scene cannot be copied onto
            // itself. Choosing the source page enables OK.
            EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled()) << "the destination itself";
            dlg.GetScenes()->SelectScene(source);
            dlg.ShowSelected();
            EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
            RunLoopFor(200);
            SaveScreenshot("breakdown_copy_resources");
            EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { Press(other, CBreakdownOther::IDC_COPY); });
    EXPECT_EQ(copied, 1);
    RunLoopFor(100);
    EXPECT_TRUE(target->HasResource(prop));
    Doc().OnEditUndo();
    EXPECT_FALSE(target->HasResource(prop)) << "the copy was one step";
}

// The category is asked before a report is built, so cancelling must leave the frame without a
// preview.
TEST_F(BreakdownWindows, ResourceReports_AskTheirCategory)
{
    int shown = DriveModal<CRescatSelDlg>(
        [](CRescatSelDlg& dlg) {
            EXPECT_GT(dlg.GetChoice()->GetCount(), 5u);
            EXPECT_EQ(dlg.GetChoice()->GetString(0).ToStdString(), "Cast");
            SaveScreenshot("breakdown_report_category");
            EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(33265); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame->GetPreview(), nullptr) << "cancelled: no report";
}

TEST_F(BreakdownWindows, PropertySheet_FollowsTheSelectionAndComesBackAtItsPage)
{
    CElement* first = nullptr;
    CElement* second = nullptr;
    // Takes the first two elements of type ET_RESOURCE and passes over other types in the list.
    // Two are needed, one to open the sheet on and one to switch to while it is open.
    for (CElement* e : Doc().GetResourceList())
        if (e->GetType() == ET_RESOURCE && !second) {
            if (!first)
                first = e;
            else
                second = e;
        }
    ASSERT_TRUE(first && second);
    // Help is offered while the help book has the pages' topics.
    testsupport::UiRecorder ui;
    ASSERT_NE(ShowResources(), nullptr);
    Doc().SetCurrentResource(nullptr, first);
    Idle();
    frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
    RunLoopFor(200);
    auto* sheet = dynamic_cast<CResourcePropSheet*>(Doc().GetPropertySheet());
    ASSERT_NE(sheet, nullptr) << "Shift+F4 opens the resource sheet";
    EXPECT_EQ(sheet->GetTitle().ToStdString(), "Resource: " + first->GetName().Str());
    SaveScreenshot("breakdown_sheet_general");
    // The element edits show the program's edit colour; each page's Help its own topic.
    auto helpOf = [&](int page) {
        // Emptied first, so that the last entry afterwards comes from this click. A page whose
        // Help does nothing gives an empty text, which fails the caller's comparison.
        ui.events.clear();
        wxWindow* help = sheet->GetPage(page)->FindWindow(1815);
        // An EXPECT with a check below it, because googletest's ASSERT macros return without a
        // value and cannot stand in a lambda that answers a string.
        EXPECT_NE(help, nullptr) << page;
        if (help) {
            ClickAt(help, 10, 8);
            RunLoopFor(60);
        }
        return ui.events.empty() ? std::string() : ui.events.back();
    };
    const COLORREF editColour = ResolvePaletteColor(PALETTEINDEX(32));
    // The number of edits is checked after the loop; without it a page where no element edit is
    // found would pass.
    int coloured = 0;
    for (wxWindow* child : sheet->GetPage(0)->GetChildren())
        if (auto* edit = dynamic_cast<CElementEdit*>(child)) {
            coloured++;
            EXPECT_EQ(edit->GetBackgroundColour(),
                      wxColour(GetRValue(editColour), GetGValue(editColour), GetBValue(editColour)));
        }
    EXPECT_EQ(coloured, 2);
    EXPECT_EQ(helpOf(0), "help:110");
    // It follows the current resource.
    Doc().SetCurrentResource(nullptr, second);
    RunLoopFor(100);
    // The same sheet object is asked again: it changes its resource in place and is not reopened.
    EXPECT_EQ(sheet->GetTitle().ToStdString(), "Resource: " + second->GetName().Str());

    // Availability: a window from the date pickers, one undo step.
    sheet->SetActivePage(1);
    RunLoopFor(150);
    auto* from = dynamic_cast<wxDatePickerCtrl*>(sheet->FindWindow(1004));
    auto* to = dynamic_cast<wxDatePickerCtrl*>(sheet->FindWindow(1005));
    ASSERT_TRUE(from && to);
    // wxDateTime takes the day first, so the window runs from 3 to 9 March 2027.
    from->SetValue(wxDateTime(3, wxDateTime::Mar, 2027));
    to->SetValue(wxDateTime(9, wxDateTime::Mar, 2027));
    auto* resource = static_cast<CResource*>(second);
    // The generator may have given the resource windows already, so the checks compare with this
    // count instead of expecting 1 and 0.
    const int windows = resource->GetWindowCount();
    auto* add = sheet->FindWindow(1006);
    ClickAt(add, 8, 8);
    RunLoopFor(150);
    ASSERT_EQ(resource->GetWindowCount(), windows + 1);
    auto* list = dynamic_cast<wxListBox*>(sheet->FindWindow(1003));
    EXPECT_EQ(int(list->GetCount()), windows + 1);
    // "Available " is 9 letters and a space, the first 10 characters of the line. The rest of the
    // line is left unchecked.
    EXPECT_EQ(list->GetString(0).substr(0, 10).ToStdString(), "Available ");
    SaveScreenshot("breakdown_sheet_availability");
    EXPECT_EQ(helpOf(1), "help:109");
    Doc().OnEditUndo();
    RunLoopFor(100);
    EXPECT_EQ(resource->GetWindowCount(), windows);
    // Without windows the box shows one line saying so, so its line count matches the window count
    // only while there is at least one.
    if (windows == 0)
        EXPECT_EQ(list->GetString(0).ToStdString(), "No availability constraints");

    // Idle days: run-of-show disables the two numbers.
    sheet->SetActivePage(2);
    RunLoopFor(150);
    auto* runOfShow = dynamic_cast<wxRadioButton*>(sheet->FindWindow(1012));
    ASSERT_NE(runOfShow, nullptr);
    ClickAt(runOfShow, 6, 6);
    RunLoopFor(150);
    // Choosing run-of-show is stored in the resource at once as mode 3, with no OK in between.
    EXPECT_EQ(resource->Info().doodMode, 3);
    SaveScreenshot("breakdown_sheet_idle_days");
    EXPECT_EQ(helpOf(2), "help:111");
    // The numbers, disabled in run-of-show, are grey on the button face.
    int greyed = 0;
    // A std::function, because the lambda calls itself to reach controls nested at any depth.
    std::function<void(wxWindow*)> visit = [&](wxWindow* w) {
        for (wxWindow* child : w->GetChildren()) {
            visit(child);
            // IsThisEnabled asks for the control's own state; IsEnabled would also answer false
            // when only a parent is disabled.
            if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && !edit->IsThisEnabled()) {
                greyed++;
                EXPECT_EQ(edit->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
            }
        }
    };
    visit(sheet->GetPage(2));
    // Keeps the colour check from passing when no disabled edit was found at all.
    EXPECT_EQ(greyed, 2);

    // Closed with the toggle; opened again on the page it showed.
    frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
    RunLoopFor(150);
    EXPECT_EQ(Doc().GetPropertySheet(), nullptr);
    frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
    RunLoopFor(200);
    // The pointer is fetched again, since the sheet it named was closed. Index 2 is the idle days
    // page that was showing at that time.
    sheet = dynamic_cast<CResourcePropSheet*>(Doc().GetPropertySheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    // Leaves no sheet open when the test ends.
    frame->ExecuteCommand(ID_RESOURCE_PROPERTIES);
    RunLoopFor(100);
}
