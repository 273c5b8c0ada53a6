// CScriptEditor: the script view's caret and its keystroke decisions, without a window.
// An editing key never acts on its own: a decision function says what the key means at
// the caret (an action code), and ExecuteAction carries the code out through the
// document's edit commands. The view asks, carries out and repaints; the same decisions
// also name, in the status line, what Enter, Tab and Backspace would do.
#pragma once

#include "document/DocPos.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CParagraph;
class CTaviDoc;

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
    // The key hints of the status line ("  ENTER=Action  TAB=Cue ...").
    CString GetKeyHints() const;

    // ---- carrying out; false when refused (the error sound has played)
    bool ExecuteAction(int code, INT_PTR argument);
    void InsertNewParagraph(const char* text, BYTE type, int placement);
    // One typed character: the capitals rule of the paragraph's type, the parenthesis
    // rules of dialogue and cues, then the document's typing command.
    bool TypeCharacter(char ch, bool shift);
    // The paragraph's type from the words typed at its start ("int." makes a heading).
    bool AutoConvertParagraph();
    bool DoEnterKey() { return ExecuteAction(GetEnterAction(), 0); }
    bool DoTabKey(bool shift);
    bool DoBackspaceKey();
    bool DoDeleteKey();

private:
    bool IsLocked(const CParagraph* para) const;
    void CaretToParaEnd(CParagraph* para);
    bool RemoveBlank(CParagraph* para, bool stepBack);

    CTaviDoc& m_doc;
    DocPos m_caret;
    bool m_selection = false;
    int m_autoTypeStart = 0;
};
