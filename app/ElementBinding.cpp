/*
 * Resolves a binding code or combo kind to the document's current element, and derives everything
 * else a form control needs from that. Nothing is cached: each call looks the element up again, so
 * the answers follow the document's current selection. The hint functions decide when a control
 * must read again, and the jump functions lead from a label to its paragraph in the script.
 */
#include "app/ElementBinding.h"

#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "story/CStep.h"
#include "story/StoryTables.h"

#include <algorithm>

CElement* GetBoundElement(const CTaviDoc* doc, int code)
{
    if (!doc)
        return nullptr;
    switch (code) {
    case HINT_CURRENT_SCENE: return doc->GetSceneDetail();
    case HINT_CURRENT_SEQUENCE: return doc->GetSequenceDetail();
    case HINT_CURRENT_ACT: return doc->GetActDetail();
    case HINT_CURRENT_OUTLINE_ELEMENT: return doc->GetCurrentStep();
    // The page is found through the current scene, not through a selection of its own.
    case HINT_CURRENT_BREAKDOWN_PAGE: return doc->GetBreakdownPage(doc->GetCurrentScene());
    case HINT_CURRENT_ELEMENT: return doc->GetCurrentElement();
    case HINT_CURRENT_RESOURCE: return doc->GetCurrentResource();
    case HINT_CURRENT_CHARACTER: return doc->GetCurrentCharacter();
    case HINT_CURRENT_LOCATION: return doc->GetCurrentLocation();
    case BIND_PLACE: return doc->GetCurrentPlace();
    case BIND_NOTE: {
        const CParagraph* para = doc->GetCurrentPara();
        // The note is looked up on the paragraph that GetCueOfDialogue() returns, so a speech and
        // its cue share one note.
        return para ? doc->GetParaNote(para->GetCueOfDialogue()) : nullptr;
    }
    default: return nullptr;
    }
}

bool IsBoundEditEnabled(const CTaviDoc* doc, int code)
{
    if (GetBoundElement(doc, code))
        return true;
    // A note that does not exist yet has no element, so a current paragraph within the script is
    // enough to allow typing.
    return code == BIND_NOTE && doc && doc->GetCurrentPara() && doc->IsParagraphInScript(doc->GetCurrentPara());
}

bool BoundEditFollowsHint(const CTaviDoc* doc, int code, int hint, const void* object)
{
    if (hint == code)
        return true;
    // The text-change hint is settled here: only a non-null object that is the bound element
    // counts, so a control without an element never matches a null object.
    if (hint == HINT_STRING_CHANGED)
        return object && object == GetBoundElement(doc, code);
    if (code == BIND_NOTE)
        return hint == HINT_CURRENT_PARAGRAPH;
    return code == BIND_PLACE && hint == HINT_CURRENT_LOCATION;
}

bool BoundLabelFollowsHint(const CTaviDoc* doc, int code, int hint, const void* object)
{
    // Omitting or renumbering scenes can change a label with no text-change hint for its element,
    // so both hints refresh every label, whatever its code.
    if (hint == code || hint == HINT_DEFERRED_OMITTED || hint == HINT_DEFERRED_SCENE_NUMBERS)
        return true;
    return hint == HINT_STRING_CHANGED && object && object == GetBoundElement(doc, code);
}

CString GetBoundLabelText(const CTaviDoc* doc, int field, int code)
{
    const CElement* element = GetBoundElement(doc, code);
    if (!element)
        return CString();
    CString text = " " + element->GetName(field);
    if (code == HINT_CURRENT_CHARACTER) {
        // The resource list holds the character once; every breakdown page that lists it
        // once more.
        const DWORD holders = element->GetListRefs();
        // One reference belongs to the resource list, so 4 holders give "(3 scenes)", 2 give "(1
        // scene)", and 1 adds nothing.
        if (holders > 2)
            text += CString::Formatted("     (%u scenes)", unsigned(holders - 1));
        else if (holders == 2)
            text += "     (1 scene)";
    }
    return text;
}

int GetBoundLabelPaletteIndex(int code)
{
    switch (code) {
    case HINT_CURRENT_SCENE:
    case HINT_CURRENT_BREAKDOWN_PAGE: return 30;
    case HINT_CURRENT_SEQUENCE: return 29;
    case HINT_CURRENT_ACT: return 28;
    case HINT_CURRENT_LOCATION: return 31;
    default: return -1;
    }
}

bool CanJumpToBoundElement(const CTaviDoc* doc, int code)
{
    // The flags are tested before the cast, because only a mapped element may be treated as a
    // CMappedElement. JumpToBoundElement() relies on this check for its own cast.
    const CElement* element = GetBoundElement(doc, code);
    return element && element->HasFlag(ELF_OUTLINE_MARK) && element->HasFlag(ELF_MAPPED) &&
           static_cast<const CMappedElement*>(element)->GetParagraph();
}

bool JumpToBoundElement(CTaviDoc* doc, int code)
{
    if (!CanJumpToBoundElement(doc, code))
        return false;
    CParagraph* para = static_cast<CMappedElement*>(GetBoundElement(doc, code))->GetParagraph();
    // Refused before the view or the current paragraph is touched, so a failed jump changes
    // nothing.
    if (!doc->IsParagraphInScript(para))
        return false;
    doc->ActivateView("CTaviView");
    // Cleared first, so that every form hears of the heading again.
    doc->UpdateCurrentPara(nullptr, nullptr);
    doc->UpdateCurrentPara(nullptr, para, 1);
    doc->GoToPosition(para, 0);
    return true;
}

// ---- combo boxes

namespace {
enum : int { KIND_SET = 6, KIND_PRIMARY_TYPE = 15, KIND_SECONDARY_TYPE = 16, KIND_LOCATION_FIRST = 31, KIND_LOCATION_LAST = 33 };
// These two tests pick the hint, the element and the suggestions alike, so a kind added here
// changes all three together.
bool IsCharacterKind(int kind) { return kind == KIND_PRIMARY_TYPE || kind == KIND_SECONDARY_TYPE; }
bool IsLocationKind(int kind) { return kind >= KIND_LOCATION_FIRST && kind <= KIND_LOCATION_LAST; }
} // namespace

int GetComboRefreshHint(int kind)
{
    if (kind == KIND_SET)
        return HINT_CURRENT_SCENE;
    if (IsCharacterKind(kind))
        return HINT_CURRENT_CHARACTER;
    if (IsLocationKind(kind))
        return HINT_CURRENT_LOCATION;
    return -1;
}

CElement* GetComboElement(const CTaviDoc* doc, int kind)
{
    if (!doc)
        return nullptr;
    if (kind == KIND_SET)
        return doc->GetSceneSet(doc->GetCurrentScene());
    if (IsCharacterKind(kind))
        return doc->GetCurrentCharacter();
    if (IsLocationKind(kind))
        return doc->GetCurrentLocation();
    return nullptr;
}

std::vector<CString> GetComboChoices(const CTaviDoc* doc, int kind)
{
    // The two story tables are read without the document, so these suggestions are there even when
    // doc is null.
    if (IsCharacterKind(kind))
        return ReadStoryTable(g_CharacterRoles);
    if (IsLocationKind(kind))
        return ReadStoryTable(g_StorySettings);
    std::vector<CString> choices;
    if (kind != KIND_SET || !doc)
        return choices;
    for (const CElement* e : doc->GetResourceList()) {
        if (e->GetType() != ET_SET)
            continue;
        const CString text = e->GetName(KIND_SET);
        // The linear search keeps the order of the resource list: sets named A, B, A give A, B.
        if (!text.IsEmpty() && std::find(choices.begin(), choices.end(), text) == choices.end())
            choices.push_back(text);
    }
    return choices;
}

bool ComboFollowsHint(const CTaviDoc* doc, int kind, int hint, const void* object)
{
    if (hint == GetComboRefreshHint(kind))
        return true;
    // As with the edits, a text change counts only for the element the combo shows now.
    return hint == HINT_STRING_CHANGED && object && object == GetComboElement(doc, kind);
}
