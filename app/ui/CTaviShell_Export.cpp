// The shell's export, import and help commands: Export Script (its draft and pages asked
// first), Export Production Data, Import Script, and the help book on the Help menu and
// F1, each gated by its update handler.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyFormView.h"
#include "app/ui/CPlaceholderView.h"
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
    m_docTarget.OnCommand(ID_EXPORT_PRODUCTION_DATA, [this] { OnExportProductionData(*m_doc); });
    m_docTarget.OnUpdate(ID_EXPORT_PRODUCTION_DATA, [this](CCmdUI& ui) { ui.Enable(HasProductionData(*m_doc)); });
    m_docTarget.OnCommand(ID_TOOLS_IMPORT, [this] { OnImportScript(*m_doc); });
    m_docTarget.OnUpdate(ID_TOOLS_IMPORT, [this](CCmdUI& ui) { ui.Enable(!m_doc->GetPropertySheet()); });

    BindPreviewCommands();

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
