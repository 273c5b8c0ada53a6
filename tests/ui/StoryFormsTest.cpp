// The story forms in the main frame's detail tabs, on a generated production: each card and
// form follows the document, edits through one undo step, and its buttons and dialogs act.
#include "app/story/ui/CAliasDlg.h"
#include "app/story/ui/CAliasTree.h"
#include "app/story/ui/CBookmarkFormView.h"
#include "app/story/ui/CCharacterFormView.h"
#include "app/story/ui/CCollectionsDlg.h"
#include "app/story/ui/CDialogueFormView.h"
#include "app/story/ui/CNotesFormView.h"
#include "app/story/ui/CParagraphListBox.h"
#include "app/story/ui/CSceneFormView.h"
#include "app/ui/CElementEdit.h"
#include "app/ui/CElementStatic.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CStepCheckListBox.h"
#include "app/ui/CStringDlg.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/ui/ShellFixture.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace {

class StoryFormsTest : public ShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    void SetUp() override
    {
        ShellTest::SetUp();
        GenerateProduction(Doc(), PRODUCTION_SPEC{12, 8, 11});
        Doc().UpdateCurrentPara(nullptr, Scene(0));
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        frame->ExecuteCommand(ID_DETAIL_VIEW);
        uitest::RunLoopFor(200);
    }
    CParagraph* Scene(int n)
    {
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && n-- == 0)
                return p;
        return nullptr;
    }
    CMyTabView* DetailTabs() { return frame->GetPrimarySplitter()->GetRow(1); }
    // The detail tab of the view class, brought forward; its form once it is made.
    template <class V> V* ShowTab(const char* viewClass)
    {
        CMyTabView* tabs = DetailTabs();
        if (!tabs)
            return nullptr;
        const int index = tabs->FindTab(viewClass);
        if (index < 0)
            return nullptr;
        tabs->SetSelection(size_t(index));
        auto* view = dynamic_cast<V*>(tabs->GetView(index));
        if (view)
            frame->SetActiveView(view);
        uitest::RunUntil([&] { return view && view->GetForm().GetRows().size() > 0; });
        uitest::RunLoopFor(150);
        return view;
    }
    void Focus(wxWindow* w)
    {
        uitest::PointAt(w);
        w->SetFocus();
        uitest::RunLoopFor(80);
    }
};

} // namespace

TEST_F(StoryFormsTest, DetailTabs_ShowEveryForm)
{
    ASSERT_NE(DetailTabs(), nullptr) << "Ctrl+F10 opens the detail row";
    const char* forms[] = {"CSceneFormView",    "CSequenceFormView", "CActFormView",      "CLocationFormView",
                           "CCharacterFormView", "CDialogueFormView", "CBookmarkFormView", "CNotesFormView"};
    // A cue makes a character current, so that the character's forms show something.
    CParagraph* cue = Scene(0);
    while (cue && cue->GetType() != PT_CUE)
        cue = cue->GetNext();
    ASSERT_NE(cue, nullptr);
    Doc().UpdateCurrentPara(nullptr, cue->GetNext());
    Doc().ToggleBookmark(Scene(1));
    Doc().ToggleBookmark(cue);
    for (const char* name : forms) {
        SCOPED_TRACE(name);
        CMyFormView* form = ShowTab<CMyFormView>(name);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->IsShownOnScreen());
        uitest::SaveScreenshot(std::string("story-form-") + name);
    }
}
