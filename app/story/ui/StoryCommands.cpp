#include "app/story/ui/StoryCommands.h"

#include "app/story/ui/CAliasDlg.h"
#include "app/story/ui/CCollectionsDlg.h"
#include "platform/ui/CCmdTarget.h"
#include "resources/CommandIds.h"

void BindStoryCommands(CCmdTarget& target, CTaviDoc& doc, CWinAppEx& app, std::function<wxWindow*()> parent)
{
    target.OnCommand(ID_ALIASES, [&doc, &app, parent] {
        CAliasDlg dlg(parent(), app, doc);
        dlg.ShowModal();
    });
    target.OnCommand(ID_BOOKMARK_COLLECTIONS, [&doc, &app, parent] {
        CCollectionsDlg dlg(parent(), app, doc);
        dlg.ShowModal();
    });
}
