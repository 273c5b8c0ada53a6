// The frame's part in the script editor: the paragraph type box on the Primary toolbar and
// the modeless spelling dialog of the document's spell-check run.
#include "app/ui/CMainFrame.h"

#include "app/CTaviApp.h"
#include "app/ui/CTaviView.h"
#include "editor/ui/CEditorWindows.h"
#include "editor/ui/CSpellErrorWindow.h"

#include <wx/aui/auibar.h>

void CMainFrame::AddTypeBox(wxAuiToolBar* bar)
{
    m_typeBox = new CTypeComboWindow(
        bar, [this]() -> CTaviDoc* { return &m_doc; },
        [this] {
            if (m_activeView)
                m_activeView->SetFocus();
        });
    m_typeBox->SetName("TypeBox");
    m_typeBox->Enable(false);
    bar->AddSeparator();
    bar->AddControl(m_typeBox);
    bar->Realize();
}

ISpellErrorDialog* CMainFrame::CreateSpellErrorDialog(CTaviDoc* doc)
{
    if (!doc || m_destroying)
        return nullptr;
    return new CSpellErrorWindow(this, *doc, m_app.GetSpelling(), m_app);
}
