// The shell's commands of the script format and the title page: Format > Edit Script
// Formats... opens the format sheet, File > Title Page... (Ctrl+F3) the title page editor.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"
#include "format/ui/CSetupSheet.h"
#include "format/ui/CTitlePageDlg.h"
#include "resources/CommandIds.h"

void CTaviShell::BindFormatCommands()
{
    auto noPreview = [this](CCmdUI& ui) { ui.Enable(!m_frame || !m_frame->GetPreview()); };
    m_docTarget.OnCommand(ID_EDIT_SCRIPT_FORMATS, [this] { EditScriptFormats(m_frame, *m_doc, *m_app); });
    m_docTarget.OnUpdate(ID_EDIT_SCRIPT_FORMATS, noPreview);
    m_docTarget.OnCommand(ID_TITLE_PAGE, [this] { EditTitlePage(m_frame, *m_doc, *m_app); });
    m_docTarget.OnUpdate(ID_TITLE_PAGE, noPreview);
}
