/*
 * Renames the current scene's set or the current character through one shared prompt. Each command
 * looks up its element, asks for a name through the document's story dialogs and passes the answer
 * to a document command. A missing element, a cancelled box and an unchanged name all end in false
 * before the document is touched.
 */
#include "app/story/StoryFormCommands.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/IStoryDialogs.h"
#include "production/CLocationResource.h"

namespace {

// The input box with the old name; false when cancelled or unchanged.
bool AskName(const char* title, const char* prompt, const CString& old, CString& name)
{
    IStoryDialogs* dialogs = CTaviDoc::GetStoryDialogs();
    name = old;
    if (!dialogs || !dialogs->AskText(title, prompt, name))
        return false;
    // Trimmed before the tests, so blanks alone count as empty and "JOE " typed over "JOE" counts
    // as unchanged.
    name.Trim();
    return !name.IsEmpty() && name != old;
}

} // namespace

bool AskRenameSceneSet(CTaviDoc& doc, const void* view)
{
    CSetResource* set = doc.GetSceneSet(doc.GetCurrentScene());
    if (!set) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CString name;
    if (!AskName("Rename Set", "Enter new set name:", set->GetName(), name))
        return false;
    if (doc.IsCapitalsType(PT_SCENE))
        name.MakeUpper();
    return doc.DoCmdRenameSet(view, set, name);
}

bool AskRenameCharacter(CTaviDoc& doc, const void* view)
{
    CElement* character = doc.GetCurrentCharacter();
    if (!character) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CString name;
    if (!AskName("Rename", "Enter new character name:", character->GetName(), name))
        return false;
    name.MakeUpper();
    return doc.DoCmdRenameCharacter(view, character, name);
}
