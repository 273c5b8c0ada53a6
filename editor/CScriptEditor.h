// CScriptEditor: the script view's caret and its keystroke decisions, without a window.
// An editing key never acts on its own: a decision function says what the key means at
// the caret (an action code), and ExecuteAction carries the code out through the
// document's edit commands. The view asks, carries out and repaints; the same decisions
// also name, in the status line, what Enter, Tab and Backspace would do.
#pragma once

#include "document/DocPos.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CClipboardDlg;
class CParagraph;
class CTaviDoc;
class CResource;

// What a command's update handler decides: enabled, and the check state (0 clear, 1 set).
struct COMMAND_STATE {
    bool enabled = true;
    int check = 0;
};

// One entry of the context menu. A submenu entry holds the entries of level 1 that follow
// it; id 0 with no text is a separator.
struct MENU_ITEM {
    UINT id = 0;
    CString text;
    int level = 0;
    bool submenu = false;
    bool checked = false;
    bool enabled = true;
};

// What the context menu needs to know from outside the editor.
struct CONTEXT_MENU_INPUT {
    bool spellingOn = false;    // misspellings are marked (setting on, engine ready, not suppressed)
    bool breakdownMode = false; // the main frame shows the breakdown
    std::vector<CString> suggestions; // the main store's suggestions for the caret word
};

// Action codes of the decision functions (0 refuses with the error sound).
enum : int {
    ACT_REFUSE = 0,
    ACT_DOWN = 1,
    ACT_DIALOGUE = 2,
    ACT_ACTION = 3,
    ACT_ACTION_ABOVE = 4,
    ACT_SPLIT = 5,
    ACT_END = 6,
    ACT_TRANS_OUT = 7,
    ACT_BACK_TO_CUE = 8,
    ACT_BACK_TO_ACTION = 9,
    ACT_SEGMENT_LEFT = 10,
    ACT_SEGMENT_RIGHT = 11,
    ACT_ADD_SEGMENT = 12,
    ACT_CLEAR_AUTO_TYPE = 13,
    ACT_CANCEL_SELECTION = 14,
    ACT_REMOVE_BLANK_BACK = 15,
    ACT_REMOVE_BLANK = 16,
    ACT_JOIN_DOWN = 17,
    ACT_BACKSPACE = 18,
    ACT_DELETE_SELECTION = 19,
    ACT_DELETE = 20,
    ACT_START_OF_PARA = 21,
    ACT_CUE_ABOVE = 22,
    ACT_CUE = 23,
    ACT_SPLIT_CUE = 24,
    ACT_END_SPACE = 25,
    ACT_COUNT = 31,
};

// Placements of InsertNewParagraph.
enum : int { PLACE_FROM_CLASS = -1, PLACE_BEFORE = 1, PLACE_AFTER = 2, PLACE_SPLIT = 3 };

class CScriptEditor {
public:
    explicit CScriptEditor(CTaviDoc& doc) : m_doc(doc) {}

    // The action's name as the status line shows it ("X" for 0).
    static const char* GetActionName(int code);

    DocPos& GetCaret() { return m_caret; }
    const DocPos& GetCaret() const { return m_caret; }
    CParagraph* GetCaretPara() const { return m_caret.GetParagraph(); }
    bool HasSelection() const { return m_selection; }
    const DocPos& GetAnchor() const { return m_anchor; }
    bool IsExtending() const { return m_extend; }
    bool IsMouseSelecting() const { return m_mouseSelecting; }
    // Places the caret (offsets past the end run on into the following paragraphs) and
    // makes its paragraph the current one.
    void CaretSetPos(CParagraph* para, int offset);
    // The caret to the document's current position.
    void ShowDocumentPosition();
    // Keeping step with the document: a paragraph about to leave the list takes the caret
    // to its neighbour; after an undo, redo or splice the caret is placed afresh (at the
    // document position when its paragraph left the script); an emptied document drops it.
    // A document hint; answers HINT_EMPTIED when the document was emptied (the view goes
    // back to its top), else 0.
    enum { HINT_EMPTIED = 1 };
    int OnDocumentHint(int hint, void* object);
    // A script view hint (UpdateAllTaviViews); true when the caret moved to the document
    // position (after undo and redo), which the view then scrolls into sight.
    bool OnScriptHint(int code);
    void OnParagraphRemoving(const CParagraph* para);
    void RefreshCaret();
    void ClearCaret();
    // Caret class at the caret (0 empty, 1 start, 2 end, 3 middle).
    int GetCaretClass() const;

    // ---- decisions (cls -1: computed from the caret)
    int GetEnterAction(int cls = -1) const;
    int GetTabAction(int& offset, int cls = -1) const;
    int GetShiftTabAction(int& offset, int cls = -1) const;
    int GetBackspaceAction(CParagraph*& para, int cls = -1) const;
    int GetDeleteAction(CParagraph*& para, int cls = -1) const;
    int GetEscapeAction() const;
    // The caret stands in offered auto-type text (after the start, before the end).
    bool IsInAutoTypeRegion() const;
    // The key hints of the status line ("  ENTER=Action  TAB=Cue ...").
    CString GetKeyHints() const;

    // ---- carrying out; false when refused (the error sound has played)
    bool ExecuteAction(int code, INT_PTR argument);
    void InsertNewParagraph(const char* text, BYTE type, int placement);
    // One typed character: the capitals rule of the paragraph's type, the parenthesis
    // rules of dialogue and cues, then the document's typing command.
    bool TypeCharacter(char ch, bool shift);
    bool InsertSoftHyphen() { return TypeCharacter(char(173), false); }
    // Shift+Enter: a line break inside the paragraph; false (refused) in a Cue or heading.
    bool TypeLineBreak();
    // The paragraph's type from the words typed at its start ("int." makes a heading).
    bool AutoConvertParagraph();
    // Auto-type after a character typed at typed length n: the completion of the word
    // being typed is offered as text after the caret; true when the paragraph changed.
    bool AutoTypeSceneHeader(CParagraph* para, int n);
    bool AutoTypeTransition(CParagraph* para, int n);
    bool AutoTypeCue(CParagraph* para, int n);
    int GetAutoTypeStart() const { return m_autoTypeStart; }
    // Dead-key accents: Ctrl with a key arms one, the next typed letter takes it.
    void ArmAccent(int key, bool shift);
    static char ComposeAccent(int accent, char ch);
    int GetPendingAccent() const { return m_pendingAccent; }
    bool DoEnterKey() { return ExecuteAction(GetEnterAction(), 0); }
    bool DoTabKey(bool shift);
    bool DoBackspaceKey();
    bool DoDeleteKey();
    bool DoEscapeKey() { return ExecuteAction(GetEscapeAction(), 0); }

    // ---- selection: it runs between the anchor and the caret while the selection flag is
    // set; the anchor means something only while selecting or extending (Shift held).
    // Start and end in document order; 1 when the caret is not before the anchor.
    int GetSelectionRange(DocPos& start, DocPos& end) const;
    // The selection's first and last selected character (the end is inclusive, moved back
    // over attribute codes).
    void GetSelectedCharRange(DocPos& start, DocPos& end) const;
    bool IsMultiParagraphSelection() const;
    // The selected characters when the selection lies in the caret paragraph.
    CString GetSelectedText() const;
    // The selection's offsets when it lies in one paragraph, else null.
    CParagraph* GetSelectionInParagraph(int& from, int& to) const;
    // Shift pressed: extending starts from the caret (unless a selection already has its
    // anchor); Shift released ends extending (not while the mouse selects).
    void StartShiftSelection();
    void StopShiftSelection();
    // Mode 0 leaves the caret at the selection's start, 1 at its end, 2 at the anchor.
    void EndSelection(int mode);
    // The central update after every caret change: the anchor follows the caret while
    // extending when resetAnchor, a selection starts or ends, the constraint keeps it out
    // of locked paragraphs, the caret steps over attribute codes and its paragraph
    // becomes the current one. keepX leaves the remembered horizontal position alone.
    void CaretMoved(bool resetAnchor, bool keepX = false);
    void HilightConstrain();
    void SelectRange(const DocPos& anchor, const DocPos& caret);
    void SelectParagraph(CParagraph* para);
    void SelectParagraphPair(CParagraph* p, CParagraph* q);
    // A word at the position: in word mode digits and codes count as word characters, the
    // blanks after it are taken along and a Cue is selected whole.
    void SelectWordAt(const DocPos& pos, bool wordMode);
    // The triple click: the caret paragraph with its cue or dialogue partner.
    void SelectCaretParagraphGroup();
    // Characters from..to of the paragraph (find's hits).
    void HilightSet(CParagraph* para, int from, int to);
    bool SelectionTouchesLocked() const;
    // In a locked draft, a selection that takes a whole locked scene: true to refuse
    // (asking first when ask).
    bool ConfirmLockedSceneDeletion(bool ask);
    // Whether the selection takes the text of a scene that has story steps, which only
    // the scene explorer may move: true to refuse (saying so when ask).
    bool SelectionHasSceneWithSteps(bool ask) const;
    bool DeleteSelection();

    // ---- clipboard and drag-and-drop (false when refused; the error sound has played)
    bool Copy();
    bool Cut();
    bool Paste();
    // The chain to paste: the private form, else the clipboard's text as the paste-text
    // dialog makes paragraphs of it; null for nothing usable.
    // The private form's note texts go to notes.
    CParagraph* GetClipboardChain(std::vector<std::pair<CParagraph*, CString>>* notes = nullptr);
    // Moves the selection to the drop position inside the program; the clipboard is left
    // alone. False when the drop lands on the selection (which then ends at the anchor).
    bool MoveDraggedText(const DocPos& drop);
    // Set by the view: the paste-text dialog shown over the lines of outside text
    // (false: Cancel, nothing is pasted); without one the lines paste as classified.
    std::function<bool(CClipboardDlg& dialog, bool& preserveBreaks)> pasteTextDialog;
    // Set by the view: called whenever the caret moved (the type box follows it).
    std::function<void()> onCaretMoved;

    // ---- caret keys (the extend flag decides whether they select)
    enum CaretKey { KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_HOME, KEY_END };
    void MoveCaretKey(CaretKey key, bool ctrl);
    // The caret to script line and x (pixels; 1000000 the line's end).
    void MoveCaretToLine(int line, int x);
    int GetRememberedX() const { return m_rememberedX; }
    // The screen layout's width tables, which lines and x positions are measured with.
    static LINE_METRICS GetMetrics();
    // While the find dialog is open a selection inside a Cue may stay partial.
    void SetFindDialogOpen(bool open) { m_findDialogOpen = open; }
    static bool IsSelectableChar(unsigned char ch, bool wordMode);

    // ---- the view's commands (CScriptEditor_Commands.cpp): the update handler of each is
    // its gate, so RunCommand assumes GetCommandState left it enabled.
    // The commands the editor answers.
    static const std::vector<UINT>& GetCommandIds();
    // False when the id is none of the editor's.
    bool GetCommandState(UINT id, COMMAND_STATE& state) const;
    // Carries the command out; false when refused (the error sound has played) or unknown.
    bool RunCommand(UINT id);
    // The text of the scene-number command's dialogue (the number without its extension)
    // and applying what the user typed there (trimmed; false when nothing changed).
    CParagraph* GetNumberedParagraph() const;
    bool ApplySceneNumberEdit(const CString& text);
    bool ApplyExtensionEdit(const CString& text);
    // The context menu at the caret. With a misspelled word under the caret the spelling
    // menu is chosen and the caret goes to the word's start first.
    std::vector<MENU_ITEM> BuildContextMenu(const CONTEXT_MENU_INPUT& input);
    // The caret word's resource while the frame shows the breakdown (null: none).
    CResource* GetContextResource(bool breakdownMode) const;
    // The thesaurus command: the word at the caret selected (empty in a locked paragraph).
    CString SelectWordAtCaret();
    // The selection (inside one unlocked paragraph that is no Cue or Scene Header)
    // replaced by the text in an undo group of its own, and the new text selected; false
    // (with the error sound) where an in-place replacement is refused.
    bool ReplaceSelection(int groupCode, const CString& text);
    // The form view a double click in the margin opens for the paragraph ("" for none).
    CString GetMarginFormView(const CParagraph* para) const;

    // ---- mouse, in script lines and pixels of the layout
    // The position at (line, x) as a click finds it; true when it lies on the selection.
    bool GetPointPos(int line, int x, DocPos& pos) const;
    void BeginMouseSelection(int line, int x, bool shift);
    void ExtendSelectionTo(int line, int x);
    void EndMouseSelection();

private:
    bool IsLocked(const CParagraph* para) const;
    // The caret's paragraph becomes the document's current one.
    void NotifyCaretMoved();
    void CaretToParaEnd(CParagraph* para);
    bool RemoveBlank(CParagraph* para, bool stepBack);
    // Puts an offered completion in place, or cuts stale offered text after n.
    bool OfferCompletion(CParagraph* para, int n, const CString& proposal);
    void DropAutoType();

    CTaviDoc& m_doc;
    DocPos m_caret;
    DocPos m_anchor;
    bool m_selection = false;
    bool m_extend = false;
    bool m_mouseSelecting = false;
    bool m_findDialogOpen = false;
    int m_rememberedX = 0;
    int m_autoTypeStart = 0;
    int m_pendingAccent = 0;
};
