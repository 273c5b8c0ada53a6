// The element-bound controls in a real form: they follow the current scene, typing is one
// undoable string edit that undo takes back without beginning another, a note is made by
// typing and goes when emptied, a picked role is one step, the label jumps to its scene
// and the check list ticks the detail.
#include "app/ui/CDetailCheckList.h"
#include "app/ui/CElementComboBox.h"
#include "app/ui/CElementEdit.h"
#include "app/ui/CElementStatic.h"
#include "app/ui/CMyFormView.h"
#include "app/ui/CTaviView.h"
#include "app/ElementBinding.h"
#include "common/DrawHelpers.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/ui/ShellFixture.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>

namespace {

enum { ID_LABEL = 601, ID_NOTES, ID_NOTE, ID_ROLE, ID_CHECKS };

class CBoundForm : public CMyFormView {
public:
    CBoundForm(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 5002) {}
    void OnCreateForm() override
    {
        CTaviDoc* doc = GetTaviDoc();
        BuildForm({
            {.id = ID_LABEL, .kind = FK_STATIC, .flags = FF_WIDE, .make = [doc](wxWindow* p, const FORM_ROW& r) {
                 auto* label = new CElementStatic(p, r.id, doc);
                 label->SetElement(EF_NAME, HINT_CURRENT_SCENE);
                 return label;
             }},
            {.id = ID_NOTES, .kind = FK_EDIT, .label = "Scene Notes:", .width = 300, .make = [doc](wxWindow* p, const FORM_ROW& r) {
                 auto* edit = new CElementEdit(p, r.id, doc);
                 edit->SetElement(DF_NOTES, HINT_CURRENT_SCENE);
                 return edit;
             }},
            {.id = ID_NOTE, .kind = FK_EDIT, .label = "Note:", .width = 300, .make = [doc](wxWindow* p, const FORM_ROW& r) {
                 auto* edit = new CElementEdit(p, r.id, doc);
                 edit->SetElement(EF_NOTE_TEXT, BIND_NOTE);
                 return edit;
             }},
            {.id = ID_ROLE, .kind = FK_COMBO, .label = "Primary Type:", .width = 200, .make = [doc](wxWindow* p, const FORM_ROW& r) {
                 auto* combo = new CElementComboBox(p, r.id, doc, wxCB_DROPDOWN | wxCB_SORT);
                 combo->SetKind(15);
                 return combo;
             }},
            {.id = ID_CHECKS, .kind = FK_LIST, .label = "Checklist:", .width = 200, .height = 120,
             .make = [doc](wxWindow* p, const FORM_ROW& r) { return new CDetailCheckList(p, r.id, doc, HINT_CURRENT_SCENE); }},
        });
        GetFormWindow()->Bind(EVT_CHECKLIST_CHANGE, [this](wxCommandEvent& e) {
            if (auto* list = dynamic_cast<CDetailCheckList*>(e.GetEventObject()))
                list->ApplyCheck(e.GetInt());
        });
    }
    template <class C> C* Get(int id) { return GetForm().Find<C>(id); }
};

class ElementControlsTest : public ShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CParagraph* Scene(int n)
    {
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && n-- == 0)
                return p;
        return nullptr;
    }
    void Go(CParagraph* para)
    {
        auto* script = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
        ASSERT_NE(script, nullptr);
        script->CaretSetPos(para, 0);
    }
    // The pointer over the control (the X focus follows it), then the focus into it.
    void Focus(wxWindow* w)
    {
        uitest::PointAt(w);
        w->SetFocus();
        uitest::RunLoopFor(80);
    }
};

} // namespace

TEST_F(ElementControlsTest, BoundControls_FollowTheSceneAndEditThroughOneUndoStep)
{
    GenerateProduction(Doc(), PRODUCTION_SPEC{6, 6, 5});
    // The script view settles on the new script first; then its caret goes where the test
    // says, as a click would put it.
    uitest::RunLoopFor(150);
    Go(Scene(0));
    auto* top = new wxFrame(frame, wxID_ANY, "bound", wxPoint(60, 60), wxSize(520, 400));
    auto* form = new CBoundForm(top, &Doc());
    top->Show();
    ASSERT_TRUE(uitest::RunUntil([&] { return form->Get<CElementEdit>(ID_NOTES) != nullptr; }));
    uitest::RunLoopFor(200);
    uitest::SaveScreenshot("element-bound-controls-start");
    auto* label = form->Get<CElementStatic>(ID_LABEL);
    auto* notes = form->Get<CElementEdit>(ID_NOTES);
    auto* note = form->Get<CElementEdit>(ID_NOTE);
    auto* role = form->Get<CElementComboBox>(ID_ROLE);
    auto* checks = form->Get<CDetailCheckList>(ID_CHECKS);
    ASSERT_TRUE(label && notes && note && role && checks);
    EXPECT_EQ(label->GetText(), " " + Scene(0)->GetPlainText());
    EXPECT_EQ(label->GetLabelColour(), wxColour(GetRValue(ResolvePaletteColor(0x0100001E)),
                                                GetGValue(ResolvePaletteColor(0x0100001E)),
                                                GetBValue(ResolvePaletteColor(0x0100001E))));

    // The caret's scene moves: the label and the notes follow.
    CElement* second = Doc().GetParaElement(Scene(1));
    second->SetName(DF_NOTES, "Second notes");
    Go(Scene(1));
    EXPECT_EQ(label->GetText(), " " + Scene(1)->GetPlainText());
    EXPECT_EQ(notes->GetValue(), "Second notes");
    EXPECT_FALSE(role->IsEnabled()) << "a scene heading names no character";

    // Typing begins one string edit; leaving the box stores it as one undo group.
    Doc().UndoFlushCue();
    Focus(notes);
    notes->SetInsertionPointEnd();
    uitest::TypeText(" ok");
    EXPECT_EQ(Doc().GetActiveEditBox(), static_cast<IStringEditBox*>(notes));
    EXPECT_EQ(second->GetName(DF_NOTES), CString("Second notes")) << "nothing stored while typing";
    Focus(note);
    EXPECT_EQ(second->GetName(DF_NOTES), CString("Second notes ok"));
    EXPECT_EQ(Doc().GetUndoGroupCount(), 1);
    // Undo gives the old text back to the box without beginning another edit.
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(second->GetName(DF_NOTES), CString("Second notes"));
    EXPECT_EQ(notes->GetValue(), "Second notes");
    EXPECT_EQ(Doc().GetActiveEditBox(), nullptr);
    EXPECT_EQ(Doc().GetRedoGroupCount(), 1);

    // The note of the current paragraph: made by the first key, removed when emptied.
    CParagraph* action = Scene(1)->GetNext();
    Go(action);
    EXPECT_TRUE(note->IsEnabled());
    EXPECT_EQ(note->GetValue(), "");
    Focus(note);
    uitest::TypeText("Check");
    ASSERT_NE(Doc().GetParaNote(action->GetCueOfDialogue()), nullptr);
    Focus(notes);
    EXPECT_EQ(Doc().GetParaNote(action->GetCueOfDialogue())->GetName(EF_NOTE_TEXT), CString("Check"));
    Focus(note);
    note->SelectAll();
    uitest::PressKey(WXK_DELETE);
    Focus(notes);
    EXPECT_EQ(Doc().GetParaNote(action->GetCueOfDialogue()), nullptr);

    // A cue makes its character current: the role combo lists the roles sorted; a pick is
    // one step, a typed role and leaving the box another.
    CParagraph* cue = nullptr;
    for (CParagraph* p = Scene(1); p && !cue; p = p->GetNext())
        if (p->GetType() == PT_CUE)
            cue = p;
    ASSERT_NE(cue, nullptr);
    Go(cue);
    auto* character = static_cast<CCharacterResource*>(Doc().GetCurrentCharacter());
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(role->IsEnabled());
    ASSERT_EQ(role->GetCount(), 43u);
    EXPECT_EQ(role->GetString(0), "Adonis");
    Doc().UndoFlushCue();
    role->SetSelection(role->FindString("Mentor"));
    wxCommandEvent pick(wxEVT_COMBOBOX, role->GetId());
    pick.SetEventObject(role);
    pick.SetInt(role->GetSelection());
    role->ProcessWindowEvent(pick);
    EXPECT_EQ(character->GetName(15), CString("Mentor"));
    EXPECT_EQ(Doc().GetUndoGroupCount(), 1);
    Focus(role);
    role->SetValue("Mentor and rival");
    Focus(notes);
    EXPECT_EQ(character->GetName(15), CString("Mentor and rival"));
    EXPECT_EQ(Doc().GetUndoGroupCount(), 2);

    // The check list ticks the scene's detail; the label brings the script to its scene.
    Go(Scene(2));
    ASSERT_GT(checks->GetCount(), 0);
    auto* detail = dynamic_cast<CDetail*>(Doc().GetParaElement(Scene(2)));
    const int slot = checks->GetSlotAt(0);
    checks->SetCheck(0, 1);
    checks->ApplyCheck(0);
    EXPECT_TRUE(detail->TestFlag(slot));
    Go(Scene(3));
    EXPECT_EQ(checks->GetCheck(0), 0) << "the next scene's marks";
    Go(Scene(3)->GetNext());
    uitest::ClickAt(label, 20, label->GetClientSize().y / 2);
    EXPECT_EQ(Doc().GetCurrentPara(), Scene(3));
    uitest::SaveScreenshot("element-bound-controls");
    top->Destroy();
    uitest::RunLoopFor(50);
}
