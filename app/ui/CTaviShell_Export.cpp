// The shell's export, import and help commands: Export Script (its draft and pages asked
// first), Export Production Data, Import Script, and the help book on the Help menu and
// F1, each gated by its update handler.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyFormView.h"
#include "app/ui/CPlaceholderView.h"
#include "app/ui/CScriptExportDlg.h"
#include "document/CTaviDoc.h"
#include "app/ui/CTaviView.h"
#include "format/TPrint.h"
#include "platform/base/Encoding.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/ui/WxStrings.h"
#include "reports/CReport.h"
#include "resources/CommandIds.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <unistd.h>

namespace {

// Every view kind has its page in the help book; the topic ids are the book's [MAP].
struct VIEW_TOPIC {
    const char* kind;
    int topic;
};
const VIEW_TOPIC kViewTopics[] = {
    {"CTaviView", 101},
    {"CStepView", 102},
    {"CChronoView", 103},
    {"CScheduleView", 104},
    {"CChartView", 105},
    {"CGraphView", 106},
    {"CHeaderExplorerView", 107},
    {"CCharacterExplorerView", 107},
    {"CLocationExplorerView", 107},
    {"CThreadExplorerView", 107},
    {"CResourceExplorerView", 107},
    {"CSceneFormView", 108},
    {"CSequenceFormView", 108},
    {"CActFormView", 108},
    {"CLocationFormView", 108},
    {"CCharacterFormView", 108},
    {"CDialogueFormView", 108},
    {"CBookmarkFormView", 108},
    {"CNotesFormView", 108},
};

wxNotebook* FindNotebook(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* tabs = dynamic_cast<wxNotebook*>(window))
        return tabs;
    for (wxWindow* child : window->GetChildren())
        if (wxNotebook* tabs = FindNotebook(child))
            return tabs;
    return nullptr;
}

} // namespace

void CTaviShell::BindExportCommands()
{
    m_docTarget.OnCommand(ID_FILE_EXPORT, [this] { OnFileExportScript(); });
    // A script without a paragraph has nothing to export.
    m_docTarget.OnUpdate(ID_FILE_EXPORT, [this](CCmdUI& ui) { ui.Enable(m_doc->GetFirstParagraph() != nullptr); });
    m_docTarget.OnCommand(ID_EXPORT_PRODUCTION_DATA, [this] { OnExportProductionData(*m_doc); });
    m_docTarget.OnUpdate(ID_EXPORT_PRODUCTION_DATA, [this](CCmdUI& ui) { ui.Enable(HasProductionData(*m_doc)); });
    m_docTarget.OnCommand(ID_TOOLS_IMPORT, [this] { OnImportScript(*m_doc); });
    m_docTarget.OnUpdate(ID_TOOLS_IMPORT, [this](CCmdUI& ui) { ui.Enable(!m_doc->GetPropertySheet()); });

    // The Reports menu: until the report preview is built, each report goes straight to
    // the preview's export. The resource reports take their remembered category.
    const struct {
        UINT id;
        int kind, subtype; // -1: the remembered subtype; -2: the remembered category
    } reports[] = {{33256, 0, 0},  {33257, 0, 1},  {33258, 0, 2},  {33259, 1, 0},  {33260, 1, 1},  {33261, 1, 2},
                   {33262, 2, -2}, {33263, 3, -2}, {33264, 4, -2}, {33265, 5, -2}, {33266, 6, -2}, {33267, 7, -1},
                   {33268, 8, -1}, {33269, 10, 0}, {33270, 10, 1}, {33271, 10, 2}, {33272, 10, 3}, {33273, 10, 4},
                   {33274, 10, 5}, {33276, 10, 6}, {33275, 10, 7}};
    for (const auto& r : reports) {
        m_docTarget.OnCommand(r.id, [this, kind = r.kind, subtype = r.subtype] {
            OnExportReport(*m_doc, kind, subtype == -2 ? m_doc->GetReportCategory(kind) : subtype);
        });
        // The schedule, sheets and resource reports need production data to show.
        if (r.kind <= RK_CONTINUITY)
            m_docTarget.OnUpdate(r.id, [this](CCmdUI& ui) { ui.Enable(HasProductionData(*m_doc)); });
    }

    // The help commands need the installed book.
    const struct {
        UINT id;
        int topic;
    } help[] = {{ID_HELP_CONTENTS, 0}, {ID_HELP_INDEX, -1}, {ID_HELP_SEARCH, -2}};
    auto bookThere = [this](CCmdUI& ui) { ui.Enable(HasHelpBook()); };
    for (const auto& h : help) {
        m_appTarget.OnCommand(h.id, [this, topic = h.topic] { ShowHelp(topic); });
        m_appTarget.OnUpdate(h.id, bookThere);
    }
    m_appTarget.OnCommand(ID_HELP_VIEW, [this] {
        ShowHelp(HelpTopicOfView(m_frame ? dynamic_cast<wxWindow*>(m_frame->GetActiveView()) : nullptr));
    });
    m_appTarget.OnUpdate(ID_HELP_VIEW, bookThere);

    SetExportedFileOpener([](const CString& path) { return wxLaunchDefaultApplication(ToWx(path)); });
}

void CTaviShell::OnFileExportScript()
{
    TPrint& print = m_doc->GetPrint();
    SCRIPT_EXPORT_CHOICE choice;
    const std::vector<int> modes = ExportablePrintModes(*m_doc);
    choice.printMode = modes.front();
    if (chooseScriptExport) {
        if (!chooseScriptExport(choice))
            return;
    } else {
        print.EnsurePaginated();
        CScriptExportDlg dlg(m_frame, *m_app, modes, print.GetPages().GetCount(true));
        if (dlg.ShowModal() != wxID_OK)
            return;
        choice = dlg.m_choice;
    }
    wxBusyCursor busy;
    // The pages are made on the print device the preview and the printer use.
    CMeasureDC printer;
    OnExportScript(*m_doc, &printer, choice);
}

CString CTaviShell::HelpBookPath() const
{
    return helpBookPath.IsEmpty() ? m_app->GetProgramFolder() + "/tavistrel.htb" : helpBookPath;
}

int CTaviShell::HelpTopicOfView(const wxWindow* view)
{
    if (auto* form = dynamic_cast<const CMyFormView*>(view))
        return form->GetHelpTopic();
    CString kind;
    if (dynamic_cast<const CTaviView*>(view))
        kind = "CTaviView";
    else if (auto* placeholder = dynamic_cast<const CPlaceholderView*>(view))
        kind = placeholder->GetKind();
    for (const VIEW_TOPIC& t : kViewTopics)
        if (kind == t.kind)
            return t.topic;
    return 0;
}

bool CTaviShell::HasHelpBook() const
{
    // The toolbars ask at every idle pass: the file system is asked again only when the
    // book's path changed or a second went by.
    const CString book = HelpBookPath();
    const long long now = wxGetLocalTimeMillis().GetValue();
    if (book != m_helpBookSeen.path || now - m_helpBookSeen.when > 1000) {
        m_helpBookSeen.path = book;
        m_helpBookSeen.when = now;
        m_helpBookSeen.readable = access(OsPath(book).c_str(), R_OK) == 0;
    }
    return m_helpBookSeen.readable;
}

bool CTaviShell::EnsureHelp()
{
    const CString book = HelpBookPath();
    if (access(OsPath(book).c_str(), R_OK) != 0)
        return false;
    if (!m_help) {
        // The book is a zip archive; the toolkit reads it through its archive file system.
        static bool archives = false;
        if (!archives) {
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            archives = true;
        }
        m_help = std::make_shared<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, m_frame);
        if (!m_help->AddBook(wxFileName(ToWx(book)), false)) {
            m_help.reset();
            return false;
        }
    }
    return true;
}

bool CTaviShell::HasHelpPage(int topic)
{
    if (!EnsureHelp())
        return false;
    return topic <= 0 || !m_help->GetHelpData()->FindPageById(topic).empty();
}

bool CTaviShell::ShowHelp(int topic)
{
    if (!EnsureHelp())
        return false;
    if (topic == 0)
        return m_help->DisplayContents();
    if (topic == -1)
        return m_help->DisplayIndex();
    if (topic == -2) {
        // The search page, its query empty.
        if (!m_help->DisplayContents())
            return false;
        if (wxNotebook* tabs = FindNotebook(m_help->GetHelpWindow()))
            for (size_t i = 0; i < tabs->GetPageCount(); i++)
                if (tabs->GetPageText(i) == _("Search"))
                    tabs->SetSelection(i);
        return true;
    }
    return m_help->Display(topic);
}
