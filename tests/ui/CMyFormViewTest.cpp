// The form-view base in a real window: the controls made once after the view, the close
// button in the corner, the form scrolling in a small window, and the document's hints
// reaching the controls and the form.
#include "app/ui/CMyComboBox.h"
#include "app/ui/CMyFormView.h"
#include "app/ui/CMyIconButton.h"
#include "app/ui/CTaviShell.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "tests/ui/ShellFixture.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

namespace {

class CHintCombo : public CMyComboBox {
public:
    CHintCombo(wxWindow* parent, std::vector<long>& hints) : CMyComboBox(parent, 402), m_hints(hints) {}
    void Fill() override {}
    void OnDocUpdate(LPARAM hint, void*) override { m_hints.push_back(long(hint)); }
    void CommitText(const CString&) override {}

private:
    std::vector<long>& m_hints;
};

class CTestFormView : public CMyFormView {
public:
    CTestFormView(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 5001) { SetHelpTopic(44); }
    void OnCreateForm() override
    {
        made++;
        std::vector<FORM_ROW> rows;
        rows.push_back({.id = 401, .kind = FK_EDIT, .label = "Notes:", .bind = FormBind(notes)});
        rows.push_back({.id = 402, .kind = FK_COMBO, .label = "Kind:",
                        .make = [this](wxWindow* parent, const FORM_ROW&) { return new CHintCombo(parent, comboHints); }});
        for (int i = 0; i < 12; i++)
            rows.push_back({.id = 410 + i, .kind = FK_EDIT, .label = "Line:", .width = 300});
        BuildForm(std::move(rows));
    }
    void RecreateFonts() override
    {
        fonts++;
        CMyFormView::RecreateFonts();
    }
    void FollowCurrentHeading() override { headings++; }

    CString notes = "first";
    int made = 0, fonts = 0, headings = 0;
    std::vector<long> comboHints;
};

} // namespace

TEST_F(ShellTest, FormView_MakesItsFormOnceScrollsAndPassesTheHints)
{
    CTaviDoc& doc = shell->GetDocument();
    auto* top = new wxFrame(frame, wxID_ANY, "form", wxPoint(60, 60), wxSize(420, 240));
    auto* view = new CTestFormView(top, &doc);
    top->Show();
    ASSERT_TRUE(uitest::RunUntil([&] { return view->made == 1; }));
    uitest::RunLoopFor(200);
    EXPECT_EQ(view->GetForm().Find<wxTextCtrl>(401)->GetValue(), "first");
    EXPECT_EQ(view->fonts, 1);

    // The close button in the form's top right corner, with its tip.
    CMyIconButton* close = view->GetCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetId(), int(CMyFormView::CLOSE_BUTTON_ID));
    EXPECT_EQ(close->GetTipText(), CString("Close Window"));
    const wxSize client = view->GetFormWindow()->GetClientSize();
    EXPECT_EQ(close->GetPosition().x, client.x - view->FromDIP(22));
    EXPECT_LE(close->GetPosition().y, view->FromDIP(1));
    // Fourteen rows do not fit in 240 pixels: the form scrolls.
    EXPECT_GT(view->GetFormWindow()->GetVirtualSize().y, client.y);
    uitest::SaveScreenshot("form-view-base");
    EXPECT_EQ(CTaviShell::HelpTopicOfView(view), 44);

    // Hints: 18 shows the values again; the combo hears every hint but 0; a font hint for
    // another area changes nothing, for area 2 the fonts; a text change of the current
    // scene's heading is told as the scene hint.
    // Only the hints sent here count: the idle work's own (the running time) may come
    // before them, later in a slower build.
    view->comboHints.clear();
    view->notes = "second";
    view->OnUpdate(nullptr, HINT_REVISION_MODE, nullptr);
    EXPECT_EQ(view->GetForm().Find<wxTextCtrl>(401)->GetValue(), "second");
    view->OnUpdate(nullptr, HINT_LAYOUT_OR_FONT, reinterpret_cast<void*>(intptr_t(1)));
    EXPECT_EQ(view->fonts, 1);
    view->OnUpdate(nullptr, HINT_LAYOUT_OR_FONT, reinterpret_cast<void*>(intptr_t(2)));
    EXPECT_EQ(view->fonts, 2);
    view->OnUpdate(nullptr, 0, nullptr);
    CParagraph* scene = doc.GetCurrentScene();
    if (scene) {
        view->OnUpdate(nullptr, HINT_PARA_TEXT, scene);
        EXPECT_EQ(view->headings, 1);
    }
    // The sender is skipped.
    view->OnUpdate(view->GetForm().FindControl(402), HINT_CURRENT_RESOURCE, nullptr);
    std::vector<long> expected = {HINT_REVISION_MODE, HINT_LAYOUT_OR_FONT, HINT_LAYOUT_OR_FONT};
    if (scene)
        expected.push_back(HINT_CURRENT_SCENE);
    EXPECT_EQ(view->comboHints, expected);
    EXPECT_EQ(view->made, 1);
    top->Destroy();
    uitest::RunLoopFor(50);
}
