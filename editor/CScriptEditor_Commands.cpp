// The script view's menu and context-menu commands: converting and inserting paragraphs,
// case and attributes of the selection, centring, isolating, dual columns, bookmarks,
// scene numbers, revision marks and forced breaks, headings, find again, and the context
// menu's entries. Each command's enabling rule is also its precondition.
#include "editor/CScriptEditor.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "content/ElementAttributes.h"
#include "document/UndoGroupCodes.h"
#include "format/CPrintSetup.h"
#include "format/ScreenMargins.h"
#include "format/TPrint.h"
#include "production/CCharacterResource.h"
#include "production/CResource.h"
#include "resources/CommandIds.h"
#include "resources/ViewMenuItems.h"

#include <algorithm>

namespace {

bool Refused()
{
    PlayWaveSound(SOUND_ERROR);
    return false;
}

// One row gives a conversion its id, its target type and its menu text; the id list, the state,
// the execution and the context menu all read the same table.
struct CONVERT_COMMAND {
    UINT id;
    BYTE type;
    const char* text; // of the Convert to menu
};
const CONVERT_COMMAND kConvert[] = {
    {ID_CONVERT_ACTION, PT_ACTION, "&Action\tCtrl+1"},
    {ID_CONVERT_DIALOGUE, PT_DIALOGUE, "&Dialogue\tCtrl+2"},
    {ID_CONVERT_CUE, PT_CUE, "&Cue\tCtrl+3"},
    {ID_CONVERT_TRANS_IN, PT_TRANS_IN, "Transition &In\tCtrl+4"},
    {ID_CONVERT_TRANS_OUT, PT_TRANS_OUT, "Transition &Out\tCtrl+5"},
    {ID_CONVERT_SCENE, PT_SCENE, "&Scene Header\tCtrl+6"},
    {ID_CONVERT_SEQUENCE, PT_SEQUENCE, "Se&quence Header\tCtrl+7"},
    {ID_CONVERT_ACT, PT_ACT, "Ac&t Header\tCtrl+8"},
    {ID_CONVERT_CUSTOM, PT_CUSTOM, "C&ustom\tCtrl+9"},
};

// In the order of the Insert menu; a separator stands before INT and before CUT TO.
struct INSERT_COMMAND {
    UINT id;
    const char* text; // null: an empty paragraph
    BYTE type;
    const char* menuText;
};
// BuildContextMenu walks the rows in this order and finds the separator places by the ids of INT
// and CUT TO, so moving those two rows moves the separators too.
const INSERT_COMMAND kInsert[] = {
    {ID_INSERT_TRANS_IN, nullptr, PT_TRANS_IN, "Transition &In"},
    {ID_INSERT_TRANS_OUT, nullptr, PT_TRANS_OUT, "Transition &Out"},
    {ID_INSERT_SCENE_HEADER, nullptr, PT_SCENE, "&Scene Header"},
    {ID_INSERT_SEQUENCE_HEADER, nullptr, PT_SEQUENCE, "Se&quence Header\tCtrl+Q"},
    {ID_INSERT_ACT_HEADER, nullptr, PT_ACT, "&Act Header\tCtrl+A"},
    {ID_INSERT_CUSTOM, nullptr, PT_CUSTOM, "&Custom Paragraph"},
    {ID_INSERT_INT, "INT.", PT_SCENE, "&INT\tCtrl+I"},
    {ID_INSERT_EXT, "EXT.", PT_SCENE, "&EXT\tCtrl+E"},
    {ID_INSERT_FADE_IN, "FADE IN:", PT_TRANS_IN, "&FADE IN"},
    {ID_INSERT_CUT_TO, "CUT TO:", PT_TRANS_OUT, "&CUT TO\tCtrl+T"},
    {ID_INSERT_DISSOLVE_TO, "DISSOLVE TO:", PT_TRANS_OUT, "&DISSOLVE TO"},
    {ID_INSERT_FADE_OUT, "FADE OUT.", PT_TRANS_OUT, "&FADE OUT"},
    {ID_INSERT_FADE_TO, "FADE TO:", PT_TRANS_OUT, "F&ADE TO"},
};

// The in-text codes and undo group of an attribute command.
struct ATTRIBUTE_COMMAND {
    UINT id;
    char on, off;
    BYTE group;
};
// The codes are the character values 1 to 6, not digits. Each off code is its on code plus 3, as 2
// and 5 for bold.
const ATTRIBUTE_COMMAND kAttributes[] = {
    {ID_TEXT_UNDERLINE, 1, 4, UG_UNDERLINE},
    {ID_TEXT_BOLD, 2, 5, UG_BOLD},
    {ID_TEXT_ITALIC, 3, 6, UG_ITALIC},
};

// Searches any table whose rows have an id member. Null means the id is not in that table, which
// lets the callers try one table after the other and then fall through to a switch.
template <class T, size_t N>
const T* Lookup(const T (&table)[N], UINT id)
{
    for (const T& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// A null paragraph counts as not locked, so a rule that needs a paragraph has to test for it as
// well.
bool IsLockedPara(const CParagraph* para) { return para && (para->GetFlags() & PARA_SCENE_LOCKED); }

// The line the forced-break command looks at: a later line that starts the paragraph's
// text (after blank lines) stands for the first.
const PARA_LINE* BreakLine(const CParagraph* para, int offset)
{
    // The paragraph must not be null, but the result can be. If the caret is on the third line and
    // that line's start is 0, record 0 is returned instead.
    const PARA_LINE* line = para->GetLineAtOrBefore(offset);
    if (line && line != para->GetLineRecord(0) && line->start == 0)
        line = para->GetLineRecord(0);
    return line;
}

} // namespace

const std::vector<UINT>& CScriptEditor::GetCommandIds()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Ids from the tables come in by themselves.
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> all;
        for (const CONVERT_COMMAND& c : kConvert)
            all.push_back(c.id);
        for (const INSERT_COMMAND& c : kInsert)
            all.push_back(c.id);
        for (const ATTRIBUTE_COMMAND& c : kAttributes)
            all.push_back(c.id);
        // These commands have no table row. Each has its own case in GetCommandState, and a new
        // one must be added in both places.
        for (UINT id : {ID_TEXT_UPPERCASE, ID_TEXT_LOWERCASE, ID_PARA_CENTER, ID_PARA_ISOLATE, ID_DUAL_SINGLE,
                        ID_DUAL_LEFT, ID_DUAL_RIGHT, ID_BOOKMARK_TOGGLE, ID_BOOKMARK_CHARACTER, ID_NUMBER_PARAGRAPH,
                        ID_EDIT_NUMBER_EXTENSION, ID_REVERT_PARAGRAPH, ID_REVERT_SCENE, ID_PRIOR_HEADER,
                        ID_NEXT_HEADER, ID_TOGGLE_REVISION_MARK, ID_TOGGLE_GAP_MARK, ID_RESTORE_PARA_MARKS,
                        ID_FORCE_PAGE_BREAK, ID_ADD_RESOURCE_TO_SCENE, ID_FIND_NEXT, ID_FIND_PRIOR,
                        ID_SOFT_HYPHEN})
            all.push_back(id);
        return all;
    }();
    return ids;
}

// For a dialogue directly below a cue the answer is the cue, so numbering from either paragraph
// reaches the same record. In other cases it is the caret's paragraph, which may be null.
CParagraph* CScriptEditor::GetNumberedParagraph() const
{
    CParagraph* para = m_caret.GetParagraph();
    if (para && para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev()->GetType() == PT_CUE)
        return para->GetPrev();
    return para;
}

// The return value says whether the id is one of this view's commands, not whether it is enabled.
// A command without a rule of its own returns true and keeps the defaults of COMMAND_STATE.
bool CScriptEditor::GetCommandState(UINT id, COMMAND_STATE& state) const
{
    state = COMMAND_STATE();
    const CParagraph* para = m_caret.GetParagraph();
    // The sentinel type stands in when there is no paragraph, so the type comparisons below need
    // no null test of their own.
    const BYTE type = para ? para->GetType() : BYTE(PT_SENTINEL);
    const bool locked = IsLockedPara(para);
    const bool multi = IsMultiParagraphSelection();
    // Case and attributes: a selection inside one unlocked paragraph that is formatted.
    const bool textGate = m_selection && para && !multi && !locked && type != PT_CUE && type != PT_SCENE;

    if (const CONVERT_COMMAND* c = Lookup(kConvert, id)) {
        state.enabled = m_doc.OnUpdateConvertType(c->type);
        return true;
    }
    if (Lookup(kInsert, id))
        return true;
    if (const ATTRIBUTE_COMMAND* c = Lookup(kAttributes, id)) {
        state.enabled = textGate;
        // The check is worked out only behind the gate, because otherwise there is no range inside
        // a single paragraph to test.
        if (textGate) {
            DocPos start, end;
            GetSelectionRange(start, end);
            state.check = m_doc.IsAttributeOnThroughout(start, end, c->on, c->off) ? 1 : 0;
        }
        return true;
    }
    const CTaviDoc& doc = m_doc;
    switch (id) {
    case ID_TEXT_UPPERCASE:
    case ID_TEXT_LOWERCASE:
        state.enabled = textGate;
        return true;
    case ID_PARA_CENTER:
        state.enabled = para && !locked && !multi && type != PT_DIALOGUE && type != PT_TRANS_IN &&
                        type != PT_TRANS_OUT && type != PT_SCENE && type != PT_CUE;
        // The check does not depend on enabled: a locked centred paragraph still shows its mark
        // while the command is greyed.
        state.check = para && (para->GetFlags() & PARA_CENTRED) ? 1 : 0;
        return true;
    case ID_PARA_ISOLATE:
        state.enabled = para && !locked && !multi && (type == PT_ACTION || type == PT_CUSTOM);
        state.check = para && (para->GetFlags2() & PARA2_ISOLATE_WORD) ? 1 : 0;
        return true;
    case ID_DUAL_SINGLE:
    case ID_DUAL_LEFT:
    case ID_DUAL_RIGHT: {
        // No gate of their own; the check marks the column the paragraph stands in.
        const BYTE flags = para ? para->GetFlags() : 0;
        // With neither column flag set the paragraph counts as single column, so exactly one of
        // the three commands is checked, even without a paragraph.
        const UINT in = (flags & PARA_DUAL_LEFT) ? ID_DUAL_LEFT : (flags & PARA_DUAL_RIGHT) ? ID_DUAL_RIGHT : ID_DUAL_SINGLE;
        state.check = id == in ? 1 : 0;
        return true;
    }
    case ID_BOOKMARK_TOGGLE: {
        bool checked = false;
        state.enabled = doc.OnUpdateToggleBookmark(checked);
        state.check = checked ? 1 : 0;
        return true;
    }
    case ID_BOOKMARK_CHARACTER:
    case ID_PRIOR_HEADER:
    case ID_NEXT_HEADER:
    case ID_FIND_NEXT:
    case ID_FIND_PRIOR:
    case ID_SOFT_HYPHEN:
        return true;
    case ID_NUMBER_PARAGRAPH: {
        // The rule looks at the paragraph that would carry the number, which for a dialogue can be
        // the cue above it and not the caret's own paragraph.
        const CParagraph* n = GetNumberedParagraph();
        state.enabled = n && doc.IsTrackingMode() && n->GetOutlineLevel() <= 2 && !multi;
        // A paragraph that already has a record must also be unlocked. Its check mark follows the
        // automatic numbering setting.
        if (state.enabled && n->HasSceneRecord()) {
            state.enabled = !IsLockedPara(n);
            state.check = doc.GetAutoNumber() ? 1 : 0;
        }
        // With automatic numbering on, scene headers cannot be toggled by hand; RunCommand refuses
        // the same case with the error sound.
        if (state.enabled && doc.GetAutoNumber() && n->GetType() == PT_SCENE)
            state.enabled = false;
        return true;
    }
    case ID_EDIT_NUMBER_EXTENSION:
        state.enabled = para && para->HasSceneRecord() && !para->IsOmitted() && doc.IsTrackingMode();
        return true;
    case ID_REVERT_PARAGRAPH:
        state.enabled = doc.OnUpdateRevertPara();
        return true;
    case ID_REVERT_SCENE:
        state.enabled = doc.OnUpdateRevertScene();
        return true;
    case ID_TOGGLE_REVISION_MARK:
    case ID_TOGGLE_GAP_MARK: {
        const CPrintSetup& setup = doc.GetPrintSetup();
        // The order of the tests matters: the type is compared with FORMAT_SLOTS before it is used
        // as an index into m_types.
        const bool can = doc.GetPrint().GetRevisionAnchor() && doc.GetLayoutMode() == SCREEN_PAGE_LAYOUT &&
                         (!doc.IsWhiteDraftShown() || g_Settings.MarkWD) && para && type < FORMAT_SLOTS &&
                         (setup.m_types[type].flags & TF_PRINT);
        // Stays null unless the command is enabled, so a disabled command shows no check. The
        // revision mark looks at the caret's line, the gap mark at the paragraph's gap line.
        const PARA_LINE* line = nullptr;
        if (id == ID_TOGGLE_REVISION_MARK) {
            state.enabled = can;
            line = can ? para->GetLineAtOrBefore(m_caret.GetCharIndex()) : nullptr;
        } else {
            state.enabled = can && para->StartsWithBlankLine();
            line = state.enabled ? para->GetGapLine() : nullptr;
        }
        state.check = line && GetLineMarkBits(line) ? 1 : 0;
        return true;
    }
    case ID_RESTORE_PARA_MARKS:
        // One line with a manual or gap mark is enough to enable the command. Without a paragraph
        // the loop does not run and it stays disabled.
        state.enabled = false;
        for (int i = 0; para && i < para->GetLineCount(); i++)
            if (para->GetLineRecord(i)->flags & (LINE_MANUAL_MARK | LINE_GAP_MARK))
                state.enabled = true;
        return true;
    case ID_FORCE_PAGE_BREAK: {
        state.enabled = para && para->GetLineCount() > 0;
        // BreakLine dereferences the paragraph, so it is called only once the rule above has shown
        // that there is one with lines.
        const PARA_LINE* line = state.enabled ? BreakLine(para, m_caret.GetCharIndex()) : nullptr;
        state.check = line && (line->flags & LINE_FORCED_BREAK) ? 1 : 0;
        return true;
    }
    case ID_ADD_RESOURCE_TO_SCENE:
        state.enabled = doc.GetCurrentScene() && doc.GetBreakdownPage(doc.GetCurrentScene());
        return true;
    default:
        return false;
    }
}

// Does not ask GetCommandState first and repeats only some of its tests; centring, for example,
// checks here only that there is a paragraph. The caller therefore has to look at the state
// before. False can mean refused, nothing to do or an unknown id.
bool CScriptEditor::RunCommand(UINT id)
{
    CParagraph* para = m_caret.GetParagraph();
    if (const CONVERT_COMMAND* c = Lookup(kConvert, id)) {
        // Conversion works on the document's current paragraph, not on the one read from the caret
        // above. If it already has the wanted type, the call ends before the document is touched.
        CParagraph* current = m_doc.GetCurrentPara();
        if (!current || current->GetType() == c->type)
            return false;
        m_doc.DoCmdConvertCurrentPara(c->type);
        ShowDocumentPosition();
        return true;
    }
    if (const INSERT_COMMAND* c = Lookup(kInsert, id)) {
        if (!para)
            return Refused();
        // INT. and EXT. get the spacing most used in the script's headers: with a spacing of 2 the
        // text is "INT." and two spaces. For rows without text a null pointer is passed on, not
        // this empty string.
        CString text = c->text ? c->text : "";
        if (id == ID_INSERT_INT || id == ID_INSERT_EXT)
            text += CString(' ', m_doc.GetPredominantHeaderSpacing());
        InsertNewParagraph(c->text ? text.GetString() : nullptr, c->type, PLACE_FROM_CLASS);
        return true;
    }
    if (const ATTRIBUTE_COMMAND* c = Lookup(kAttributes, id)) {
        // Anchor and caret must share the paragraph, because HilightSet takes one paragraph with
        // two offsets.
        if (!para || !m_selection || m_anchor.GetParagraph() != para)
            return false;
        m_doc.UndoAddHeadAtPos(c->group, m_caret);
        DocPos start, end;
        GetSelectionRange(start, end);
        m_doc.ToggleAttributeRange(start, end, c->on, c->off);
        // Selects the range again after the toggle, so that another attribute can be applied to
        // the same text.
        HilightSet(para, start.GetCharIndex(), end.GetCharIndex());
        return true;
    }
    switch (id) {
    case ID_TEXT_UPPERCASE:
    case ID_TEXT_LOWERCASE: {
        if (!para || !m_selection || m_anchor.GetParagraph() != para)
            return false;
        // Taken as anchor and caret, not sorted: after selecting backwards from 12 to 5, from is
        // 12 and to is 5. Handing them to HilightSet in the same order keeps the caret at its end
        // of the selection.
        const int from = m_anchor.GetCharIndex(), to = m_caret.GetCharIndex();
        m_doc.ChangeCase(para, from, to, id == ID_TEXT_UPPERCASE);
        // The text is the same length: the selection stays on it.
        HilightSet(para, from, to);
        return true;
    }
    case ID_PARA_CENTER:
    case ID_PARA_ISOLATE: {
        if (!para)
            return false;
        const int caret = m_caret.GetCharIndex();
        const bool center = id == ID_PARA_CENTER;
        // The undo head is added once, ahead of both possible toggles, so switching one attribute
        // off and the other on belongs to one group.
        m_doc.UndoAddHeadAtPos(center ? UG_CENTER_TOGGLE : UG_ISOLATE_TOGGLE, m_caret);
        // Centred and isolated exclude each other.
        if (center && (para->GetFlags2() & PARA2_ISOLATE_WORD))
            m_doc.ToggleIsolated(para, caret);
        if (!center && (para->GetFlags() & PARA_CENTRED))
            m_doc.ToggleCentered(para, caret);
        center ? m_doc.ToggleCentered(para, caret) : m_doc.ToggleIsolated(para, caret);
        CaretSetPos(para, caret);
        return true;
    }
    case ID_DUAL_SINGLE:
    case ID_DUAL_LEFT:
    case ID_DUAL_RIGHT: {
        if (!para || (para->GetType() != PT_DIALOGUE && para->GetType() != PT_CUE))
            return false;
        const BYTE flags = para->GetFlags();
        // A paragraph that already stands in the requested column is left alone, and returning
        // here keeps an empty undo group from being added.
        if (id == ID_DUAL_SINGLE && !(flags & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)))
            return false;
        if ((id == ID_DUAL_LEFT && (flags & PARA_DUAL_LEFT)) || (id == ID_DUAL_RIGHT && (flags & PARA_DUAL_RIGHT)))
            return false;
        const int caret = m_caret.GetCharIndex();
        // Cue and dialogue change column together; the partner can be null for a paragraph that
        // stands alone.
        CParagraph* partner = para->GetCueDialoguePartner();
        m_doc.UndoAddHeadAtPos(UG_DUAL_TOGGLE, m_caret);
        // Decides from each paragraph's own flags, so two partners in different columns still end
        // in the same one. As the document only offers toggles, the old column is switched off
        // before the new one is switched on: from right to left means ToggleDualRight, then
        // ToggleDualLeft.
        auto apply = [&](CParagraph* p, int offset) {
            const BYTE f = p->GetFlags();
            if (id == ID_DUAL_SINGLE) {
                if (f & PARA_DUAL_LEFT)
                    m_doc.ToggleDualLeft(p, offset);
                else if (f & PARA_DUAL_RIGHT)
                    m_doc.ToggleDualRight(p, offset);
            } else if (id == ID_DUAL_LEFT && !(f & PARA_DUAL_LEFT)) {
                if (f & PARA_DUAL_RIGHT)
                    m_doc.ToggleDualRight(p, offset);
                m_doc.ToggleDualLeft(p, offset);
            } else if (id == ID_DUAL_RIGHT && !(f & PARA_DUAL_RIGHT)) {
                if (f & PARA_DUAL_LEFT)
                    m_doc.ToggleDualLeft(p, offset);
                m_doc.ToggleDualRight(p, offset);
            }
        };
        // The caret offset belongs to this paragraph only; the partner is handled from its start.
        apply(para, caret);
        if (partner)
            apply(partner, 0);
        CaretSetPos(para, caret);
        return true;
    }
    case ID_BOOKMARK_TOGGLE:
        if (!m_doc.GetCurrentPara())
            return Refused();
        m_doc.DoCmdToggleBm(m_doc.GetCurrentPara());
        return true;
    case ID_BOOKMARK_CHARACTER:
        m_doc.DoCmdBookmarkCharacter();
        return true;
    case ID_NUMBER_PARAGRAPH: {
        // With automatic numbering off the view asks for the number (ApplySceneNumberEdit).
        CParagraph* n = GetNumberedParagraph();
        // Returns without a sound, as a false result here leaves the next step to the view.
        if (!n || !m_doc.GetAutoNumber())
            return false;
        if (n->GetType() == PT_SCENE)
            return Refused();
        m_doc.UndoAddHeadAtPos(UG_SCENE_NUMBER_TOGGLE, m_caret);
        // An existing extension is emptied before the number is toggled, inside the same undo
        // group. A paragraph without a record goes straight to the toggle, which gives it one.
        if (n->HasSceneRecord() && !n->GetSceneRecord()->extension.IsEmpty())
            m_doc.SetSceneExtensionText(n, "", false);
        m_doc.ToggleSceneNumber(n);
        RefreshCaret();
        return true;
    }
    case ID_REVERT_PARAGRAPH:
        m_doc.DoCmdRevertPara();
        RefreshCaret();
        return true;
    case ID_REVERT_SCENE:
        m_doc.DoCmdRevertScene();
        RefreshCaret();
        return true;
    case ID_PRIOR_HEADER:
    case ID_NEXT_HEADER:
        // When there is no header to go to, the selection is kept; it is ended only after the
        // document position has moved.
        if (!m_doc.GotoAdjacentHeader(id == ID_PRIOR_HEADER))
            return Refused();
        EndSelection(0);
        ShowDocumentPosition();
        return true;
    case ID_TOGGLE_REVISION_MARK:
        m_doc.DoCmdManualMark(nullptr, m_caret, false);
        return true;
    case ID_TOGGLE_GAP_MARK:
        if (!para)
            return false;
        // The gap mark belongs to the paragraph, so offset 0 is passed in place of the caret's
        // offset.
        m_doc.DoCmdManualMark(nullptr, DocPos(para, 0), true);
        return true;
    case ID_RESTORE_PARA_MARKS:
        m_doc.DoCmdRemoveManualMarks(nullptr, m_caret);
        return true;
    case ID_FORCE_PAGE_BREAK:
        m_doc.DoCmdManualBreak(nullptr, m_caret);
        return true;
    case ID_ADD_RESOURCE_TO_SCENE: {
        // Uses the same word and lookup as GetContextResource, so the command reaches the resource
        // that the context menu named.
        CResource* resource = m_doc.FindResourceByWord(m_doc.GetCaretWord());
        if (!resource)
            return Refused();
        const CString name = resource->GetName();
        return m_doc.DoCmdAddSceneResource(resource->GetCategory(), name, m_doc.GetResourceQuantityNearCaret(name));
    }
    case ID_FIND_NEXT:
    case ID_FIND_PRIOR: {
        CString text;
        DWORD flags = 0;
        if (!CTaviDoc::LoadCurrentFind(text, flags) || text.IsEmpty())
            return Refused();
        // Only the direction bit changes, set for next and cleared for prior. The other options of
        // the last search stay: 0x25 becomes 0x05 for prior.
        flags = id == ID_FIND_NEXT ? (flags | 0x20) : (flags & ~DWORD(0x20));
        m_doc.FindText(text, flags);
        return true;
    }
    case ID_SOFT_HYPHEN:
        return InsertSoftHyphen();
    // ID_EDIT_NUMBER_EXTENSION also ends here although it has a state: it needs typed text, which
    // ApplyExtensionEdit takes.
    default:
        return false;
    }
}

// Sets, changes or removes the number of the paragraph found by GetNumberedParagraph. False means
// that nothing was changed.
bool CScriptEditor::ApplySceneNumberEdit(const CString& typed)
{
    CParagraph* n = GetNumberedParagraph();
    if (!n)
        return false;
    CString text = typed;
    text.Trim();
    // A missing record counts as an empty number, so leaving the field blank for an unnumbered
    // paragraph ends at the comparison below, before an undo group exists.
    const CString old = n->HasSceneRecord() ? n->GetSceneRecord()->number : CString();
    if (text == old)
        return false;
    m_doc.UndoAddHeadAtPos(UG_SCENE_NUMBER_EDIT, m_caret);
    if (!text.IsEmpty()) {
        // The number is stored in the scene record, so an unnumbered paragraph is toggled first to
        // get one.
        if (!n->HasSceneRecord())
            m_doc.ToggleSceneNumber(n);
        m_doc.SetSceneNumberText(n, text, true);
    } else if (n->HasSceneRecord() && n->GetType() != PT_SCENE) {
        // Outside scene headers a blank entry removes the numbering: first the text is emptied,
        // then the toggle takes the record away.
        m_doc.SetSceneNumberText(n, "", false);
        m_doc.ToggleSceneNumber(n);
    } else {
        // Reached only by a blank entry for a scene header that has a number. Headers keep theirs,
        // so the undo group opened above is withdrawn.
        m_doc.UndoRemoveLastGroup(0);
        return false;
    }
    RefreshCaret();
    return true;
}

// Works on the caret's own paragraph, not on the cue above a dialogue, which matches the enabling
// rule. A blank entry is accepted and clears an existing extension.
bool CScriptEditor::ApplyExtensionEdit(const CString& typed)
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para || !para->HasSceneRecord())
        return false;
    CString text = typed;
    text.Trim();
    if (text == para->GetSceneRecord()->extension)
        return false;
    m_doc.UndoAddHeadAtPos(UG_SCENE_NUMBER_EDIT, m_caret);
    m_doc.SetSceneExtensionText(para, text, true);
    RefreshCaret();
    return true;
}

// ---- the context menu

CResource* CScriptEditor::GetContextResource(bool breakdownMode) const
{
    // Reads the word the document has stored for the caret, so UpdateCaretWord must have run for
    // the present position. Without breakdown mode, without a word or inside a cue there is no
    // resource to offer.
    const CParagraph* para = m_caret.GetParagraph();
    const CString word = m_doc.GetCaretWord();
    if (!breakdownMode || !para || word.IsEmpty() || para->GetType() == PT_CUE)
        return nullptr;
    return m_doc.FindResourceByWord(word);
}

namespace {

// Level 0 is the menu itself; level 1 puts the entry into the submenu opened last before it.
void Add(std::vector<MENU_ITEM>& menu, UINT id, const char* text, int level = 0)
{
    MENU_ITEM item;
    item.id = id;
    item.text = text;
    item.level = level;
    menu.push_back(item);
}

// Id 0 marks a separator, both here and in kViewMenuItems.
void Separator(std::vector<MENU_ITEM>& menu, int level = 0) { menu.push_back(MENU_ITEM{0, "", level}); }

// Only adds the heading. The entries that belong to it must follow directly with level 1, and the
// next level 0 entry ends the submenu.
void Submenu(std::vector<MENU_ITEM>& menu, const char* text)
{
    MENU_ITEM item;
    item.text = text;
    item.submenu = true;
    menu.push_back(item);
}

// A name for a menu text: cut to 50 characters, ampersands doubled.
CString MenuName(CString name)
{
    // Cut before the ampersands are doubled, so a pair is never split. The result can therefore be
    // longer than 50: a 50-character name with one ampersand gives 51.
    if (name.GetLength() > 50)
        name = name.Left(50);
    name.Replace("&", "&&");
    return name;
}

} // namespace

// Builds one of three menus: for a locked paragraph, for a misspelled word, or for ordinary text.
// It is empty without a paragraph or while the mouse is selecting. Calling it has effects: it
// refreshes the document's caret word and can move the caret.
std::vector<MENU_ITEM> CScriptEditor::BuildContextMenu(const CONTEXT_MENU_INPUT& input)
{
    std::vector<MENU_ITEM> menu;
    CParagraph* para = m_caret.GetParagraph();
    if (!para || m_mouseSelecting)
        return menu;
    // Must come first, since the word, its start, its paragraph and the resource lookup at the end
    // all come from what this call stores.
    m_doc.UpdateCaretWord(&m_caret);
    const CString word = m_doc.GetCaretWord();
    const int wordStart = m_doc.GetCaretWordStart();
    const bool locked = IsLocked(para);
    CParagraph* wordPara = m_doc.GetCaretWordParagraph();
    // The word's start is an offset in the word's own paragraph, so the mark is looked up there
    // and not in the caret's paragraph.
    const bool misspelled = !word.IsEmpty() && input.spellingOn && wordPara && wordPara->IsMarkedWord(wordStart);

    if (locked) {
        Add(menu, ID_OMIT_RESTORE_SCENE, "&Omit / Restore Scene    ");
        Add(menu, ID_EDIT_LOCKED_PARAGRAPH, "Edit paragraph...");
    } else if (misspelled) {
        // The suggestions stand above the menu, the last one first.
        if (m_caret.GetCharIndex() > 0 && para->IsWordChar(m_caret.GetCharIndex() - 1)) {
            // Brings the caret from inside or behind the word to its start. If the character
            // before the caret is not part of a word, it is there already.
            m_caret.MoveWordLeft();
            CaretMoved(false);
        }
        const int count = std::min(int(input.suggestions.size()), 12);
        if (count == 0) {
            MENU_ITEM none;
            none.id = 1;
            none.text = "(no spelling suggestions)";
            none.enabled = false;
            menu.push_back(none);
        }
        // The order is reversed but each id keeps the index in the input: three suggestions appear
        // with the offsets 2, 1 and 0, so the first suggestion stands nearest to the entries
        // below.
        for (int i = count - 1; i >= 0; i--) {
            MENU_ITEM item;
            item.id = ID_SPELL_SUGGESTION_FIRST + UINT(i);
            item.text = MenuName(input.suggestions[size_t(i)]);
            menu.push_back(item);
        }
        Separator(menu);
        Add(menu, ID_SPELL_IGNORE, "&Ignore for this Session");
        Add(menu, ID_SPELL_ADD_CUSTOM, "&Add to Custom Dictionary");
        Separator(menu);
        Add(menu, ID_TOOLS_SPELLING, "&Spell-Check Script...\tF7");
        // Leaves early: the spelling menu has no layout, view or resource entries.
        return menu;
    } else {
        const BYTE type = para->GetType();
        if (m_selection) {
            Add(menu, ID_EDIT_CUT, "Cu&t\tCtrl+X");
            Add(menu, ID_EDIT_COPY, "&Copy    \tCtrl+C");
            Separator(menu);
            Add(menu, ID_TEXT_UPPERCASE, "Make Uppercase    \tAlt+U");
            Add(menu, ID_TEXT_LOWERCASE, "Make Lowercase    \tAlt+L");
            Add(menu, ID_TEXT_UNDERLINE, "Underline    \tCtrl+U");
            Add(menu, ID_TEXT_BOLD, "Bold    \tCtrl+B");
            Add(menu, ID_TEXT_ITALIC, "Italic");
        } else {
            Add(menu, ID_EDIT_PASTE, "&Paste    \tCtrl+V");
            Submenu(menu, "&Insert");
            for (const INSERT_COMMAND& c : kInsert) {
                if (c.id == ID_INSERT_INT || c.id == ID_INSERT_CUT_TO)
                    Separator(menu, 1);
                Add(menu, c.id, c.menuText, 1);
            }
            Submenu(menu, "Con&vert to");
            for (const CONVERT_COMMAND& c : kConvert)
                Add(menu, c.id, c.text, 1);
            Separator(menu);
            if (type != PT_DIALOGUE && type != PT_CUE && type != PT_TRANS_OUT)
                Add(menu, ID_PARA_CENTER, "Center\tAlt+C");
            if (type == PT_ACTION || type == PT_CUSTOM)
                Add(menu, ID_PARA_ISOLATE, "Isolate First Word\tAlt+I");
            Add(menu, ID_BOOKMARK_TOGGLE, "Bookmark\tAlt+F2");
            const bool tracking = m_doc.IsTrackingMode();
            if (type == PT_DIALOGUE || type == PT_CUE) {
                Separator(menu);
                Add(menu, ID_DUAL_SINGLE, "Single Column");
                Add(menu, ID_DUAL_LEFT, "Left Column");
                Add(menu, ID_DUAL_RIGHT, "Right Column");
                const BYTE flags = para->GetFlags();
                const UINT in = (flags & PARA_DUAL_LEFT) ? ID_DUAL_LEFT : (flags & PARA_DUAL_RIGHT) ? ID_DUAL_RIGHT : ID_DUAL_SINGLE;
                // Covers just the three column entries added above, so nothing may be added in
                // between. In a menu of 20 entries these are the indices 17 to 19.
                for (size_t i = menu.size() - 3; i < menu.size(); i++)
                    menu[i].checked = menu[i].id == in;
                // For a dialogue the speaker comes from the paragraph above. That can be null or
                // something other than a cue, and then the character entries are left out.
                const CParagraph* cue = type == PT_CUE ? para : para->GetPrev();
                const CCharacterResource* character =
                    cue && cue->GetType() == PT_CUE ? m_doc.GetCueCharacter(cue) : nullptr;
                if (character) {
                    const CString name = "\"" + MenuName(character->GetShortName()) + "\"";
                    Separator(menu);
                    Add(menu, ID_ALIASES, "Aliases...   \tF4");
                    Add(menu, ID_BOOKMARK_CHARACTER, "Bookmark " + name + " Cues");
                    Add(menu, ID_CHARACTER_RELATIONS, "Relations For " + name + "...");
                }
            } else if (type != PT_ACT && type != PT_SEQUENCE && tracking) {
                Separator(menu);
                Add(menu, ID_NUMBER_PARAGRAPH, "Numbered\tF9");
                Add(menu, ID_EDIT_NUMBER_EXTENSION, "Edit Extension\tShift+F9");
            }
            if (tracking) {
                Separator(menu);
                Add(menu, ID_REVERT_PARAGRAPH, "Revert Paragraph Revisions\tF12");
                Add(menu, ID_REVERT_SCENE, "Revert Scene Revisions");
            }
        }
    }
    Separator(menu);
    Add(menu, ID_LAYOUT_DEFAULT, "Default Layout   \tCtrl+Alt+F1");
    Add(menu, ID_LAYOUT_COMPRESSED, "Compressed Layout   \tCtrl+Alt+F2");
    Add(menu, ID_LAYOUT_PAGE, "Page Layout   \tCtrl+Alt+F3");
    // White Draft is offered only when the print data has a revision anchor.
    if (m_doc.GetPrint().GetRevisionAnchor())
        Add(menu, ID_LAYOUT_WHITE_DRAFT, "Page Layout: White Draft   \tCtrl+Alt+F4");
    // The entries of every view's menu, then the options.
    Separator(menu);
    for (const VIEW_MENU_ITEM& item : kViewMenuItems) {
        if (item.id == 0)
            Separator(menu);
        else
            Add(menu, item.id, item.text);
    }
    Add(menu, ID_VIEW_OPTIONS, "Options...");

    // The caret word's resource, offered at the top.
    if (!locked)
        if (const CResource* resource = GetContextResource(input.breakdownMode)) {
            const CString name = resource->GetName();
            const int q = m_doc.GetResourceQuantityNearCaret(name);
            // The quantity is named only from 2 upwards: 3 gives "Add 3 " before the name, while 1
            // gives just "Add ".
            CString text = q >= 2 ? CString::Formatted("Add %d ", q) + name + " to Scene" : "Add " + name + " to Scene";
            text.Replace("&", "&&");
            text += "     ";
            if (text.GetLength() > 50)
                text = text.Left(50);
            MENU_ITEM item;
            item.id = ID_ADD_RESOURCE_TO_SCENE;
            item.text = text;
            // Inserted after everything else is built, so the entry comes first in the menu
            // whichever branch ran, with a default MENU_ITEM between it and the rest.
            menu.insert(menu.begin(), {item, MENU_ITEM()});
        }
    return menu;
}

// ---- thesaurus and replacing the selection

CString CScriptEditor::SelectWordAtCaret()
{
    // An empty result covers both a missing and a locked paragraph. Otherwise the word stays
    // selected, which is the state ReplaceSelection works on.
    CParagraph* para = m_caret.GetParagraph();
    if (!para || IsLocked(para))
        return CString();
    EndSelection(2);
    SelectWordAt(m_caret, false);
    return GetSelectedText();
}

// Works only on a selection for which GetSelectionInParagraph yields a paragraph; otherwise it
// refuses with the error sound and changes nothing.
bool CScriptEditor::ReplaceSelection(int groupCode, const CString& text)
{
    int from = 0, to = 0;
    CParagraph* para = GetSelectionInParagraph(from, to);
    // Headings and cues keep their own rules (capitals, auto-type): no in-place
    // replacement reaches into them.
    if (!para || IsLocked(para) || para->GetType() == PT_CUE || para->GetType() == PT_SCENE)
        return Refused();
    // The group code is narrowed to a byte, so callers must pass a value from 0 to 255.
    m_doc.UndoAddHeadAtPos(BYTE(groupCode), m_caret);
    int caret = from;
    m_doc.OverwriteText(para, caret, to - from, text.GetString(), text.GetLength());
    // With no new text there is nothing to highlight, so the caret goes to where the old text
    // began. Otherwise the new text is selected: replacing 10 to 15 with three characters leaves
    // 10 to 13 highlighted.
    if (text.IsEmpty()) {
        EndSelection(0);
        CaretSetPos(para, from);
    } else {
        HilightSet(para, from, from + text.GetLength());
    }
    return true;
}

// Chooses the form by priority and returns its class name, or an empty string when the paragraph
// has none. A note wins over a bookmark and both win over the type, so a bookmarked scene header
// with a note gives CNotesFormView.
CString CScriptEditor::GetMarginFormView(const CParagraph* para) const
{
    if (!para)
        return CString();
    if (para->GetFlags2() & PARA2_HAS_NOTE)
        return "CNotesFormView";
    if (para->GetFlags() & PARA_BOOKMARK)
        return "CBookmarkFormView";
    switch (para->GetType()) {
    case PT_DIALOGUE:
    case PT_CUE:
        return "CCharacterFormView";
    case PT_SCENE:
        // Scene headers are the only type whose form depends on the document's mode.
        return m_doc.IsTrackingMode() ? "CBreakdownHeaders" : "CSceneFormView";
    case PT_ACT:
        return "CActFormView";
    case PT_SEQUENCE:
        return "CSequenceFormView";
    default:
        return CString();
    }
}
