#include "platform/ui/CIdleWhenShown.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

namespace {
// A window that counts the toolkit's idle walks over it.
class CWalkCounter : public wxWindow {
public:
    explicit CWalkCounter(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    void OnInternalIdle() override
    {
        walks++;
        wxWindow::OnInternalIdle();
    }
    int walks = 0;
};
} // namespace

// A hidden tab page and its children stay out of the idle walk; the page makes its walk
// as it shows, before any idle pass, and the page it replaces leaves the walk.
TEST(IdleWhenShown, AHiddenPageStaysOutOfTheIdleWalkAndCatchesUpAsItShows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "idle walk");
    auto* book = new wxNotebook(frame, wxID_ANY);
    auto* first = new CIdleWhenShown<wxPanel>(book, wxID_ANY);
    auto* second = new CIdleWhenShown<wxPanel>(book, wxID_ANY);
    auto* onFirst = new CWalkCounter(first);
    auto* onSecond = new CWalkCounter(new wxPanel(second, wxID_ANY));
    book->AddPage(first, "first", true);
    book->AddPage(second, "second");
    frame->Show();
    ASSERT_TRUE(uitest::RunUntil([&] { return first->IsShownOnScreen(); }));
    ASSERT_FALSE(second->IsShown());

    int firstBefore = onFirst->walks, secondBefore = onSecond->walks;
    for (int i = 0; i < 4; i++)
        wxTheApp->ProcessIdle();
    EXPECT_EQ(onFirst->walks, firstBefore + 4);
    EXPECT_EQ(onSecond->walks, secondBefore) << "a hidden page's child was walked";

    book->SetSelection(1);
    ASSERT_TRUE(second->IsShown());
    EXPECT_EQ(onSecond->walks, secondBefore + 1) << "the page did not catch up as it showed";
    firstBefore = onFirst->walks;
    secondBefore = onSecond->walks;
    for (int i = 0; i < 4; i++)
        wxTheApp->ProcessIdle();
    EXPECT_EQ(onSecond->walks, secondBefore + 4);
    EXPECT_EQ(onFirst->walks, firstBefore);
    frame->Destroy();
    uitest::RunLoopFor(50);
}
