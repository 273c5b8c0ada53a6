/*
 * Runs the whole program around a windowed test. SetUp starts the shell under the running wx
 * application, puts a recorder answering OK in place of its message boxes, and goes on once the
 * frame is on screen; TearDown takes these down again. The frame is a plain pointer reached
 * through the shell, so it must not be used after the shell is reset. RealMessageBoxes swaps the
 * message box handler for its own lifetime and puts the earlier one back.
 */
#include "tests/ui/ShellFixture.h"

#include "app/ui/CTaviView.h"
#include "document/CTaviDoc.h"
#include "platform/ui/UiMessageBox.h"

#include <wx/app.h>
#include <wx/menu.h>

void ShellTest::SetUp()
{
    shell = std::make_unique<CTaviShell>();
    shell->installMessageBoxes = false;
    uitest::SetCurrentShell(shell.get());
    boxes = std::make_unique<testsupport::MessageRecorder>(IDOK);
    ASSERT_TRUE(shell->Start({}, wxTheApp));
    frame = shell->GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(20, 20, 1000, 700);
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->IsShownOnScreen(); }));
    uitest::RunLoopFor(150);
    uitest::PointAt(frame);
}

void ShellTest::TearDown()
{
    // A test may already have called TearDown itself, as the session end test does after each
    // case, so the shell can be null. Clearing the modified flag keeps unsaved work from raising a
    // question on the way out.
    if (shell)
        shell->GetDocument().SetModifiedFlag(FALSE);
    uitest::SetCurrentShell(nullptr);
    shell.reset();
    boxes.reset();
    // Windows destroyed late (pending deletions) go now.
    uitest::RunLoopFor(30);
}

bool ShellTest::MenuEnabled(UINT id)
{
    frame->GetMenuBar()->UpdateMenus();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(WxId(id));
    return item && item->IsEnabled();
}

bool ShellTest::MenuChecked(UINT id)
{
    frame->GetMenuBar()->UpdateMenus();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(WxId(id));
    return item && item->IsCheckable() && item->IsChecked();
}

CTaviView* ShellTest::FocusScriptView()
{
    auto* view = dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame));
    if (!view)
        return nullptr;
    uitest::ClickAt(view, 40, 40);
    return uitest::RunUntil([&] { return view->HasFocus(); }) ? view : nullptr;
}

void ScriptViewShellTest::SetUp()
{
    ShellTest::SetUp();
    view = FocusScriptView();
    ASSERT_NE(view, nullptr) << "the Script tab holds the script view, and it takes the focus";
}

RealMessageBoxes::RealMessageBoxes(std::function<wxWindow*()> parent)
{
    m_previous = InstallWxMessageBoxes("Tavistrel", std::move(parent));
    // Setting an empty handler hands back the toolkit's one just installed, which the new handler
    // then wraps: the text is noted first, then the real box is shown and its answer returned.
    MessageBoxHandler shown = SetMessageBoxHandler(MessageBoxHandler());
    SetMessageBoxHandler([this, shown](const CString& text, UINT type, UINT help) {
        texts.push_back(text.Str());
        return shown(text, type, help);
    });
}

RealMessageBoxes::~RealMessageBoxes() { SetMessageBoxHandler(std::move(m_previous)); }
