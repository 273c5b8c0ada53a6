/*
 * Binds three commands that each open a modal dialog built on the stack, and an update handler
 * that keeps the relations item's text and state in step with the current character.
 */
#include "app/story/ui/StoryCommands.h"

#include "app/story/ui/CAliasDlg.h"
#include "app/story/ui/CCollectionsDlg.h"
#include "app/story/ui/CRelationsWnd.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"
#include "platform/ui/CCmdTarget.h"
#include "resources/CommandIds.h"

// The handlers keep references to doc and app, so both must outlive target's use of them; parent
// is copied and called at each command, so the dialog gets the window of that moment.
void BindStoryCommands(CCmdTarget& target, CTaviDoc& doc, CWinAppEx& app, std::function<wxWindow*()> parent)
{
    target.OnCommand(ID_ALIASES, [&doc, &app, parent] {
        CAliasDlg dlg(parent(), app, doc);
        dlg.ShowModal();
    });
    // Relations for the current character (the graph's and the script view's menus).
    target.OnCommand(ID_CHARACTER_RELATIONS, [&doc, &app, parent] {
        if (!doc.GetCurrentCharacter()) {
            PlayWaveSound(SOUND_ERROR);
            return;
        }
        CRelationsWnd dlg(parent(), app, doc);
        dlg.ShowModal();
    });
    target.OnUpdate(ID_CHARACTER_RELATIONS, [&doc](CCmdUI& ui) {
        CElement* c = doc.GetCurrentCharacter();
        // The type is tested before the cast to CCharacterResource.
        if (c && c->GetType() == ET_CHARACTER) {
            ui.SetText("Relations for " + static_cast<CCharacterResource*>(c)->GetShortName() + "...");
            ui.Enable(true);
        } else {
            ui.SetText("Relations...");
            ui.Enable(false);
        }
    });
    target.OnCommand(ID_BOOKMARK_COLLECTIONS, [&doc, &app, parent] {
        CCollectionsDlg dlg(parent(), app, doc);
        dlg.ShowModal();
    });
}
