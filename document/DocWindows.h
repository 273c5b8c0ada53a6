// The windows the document talks to, declared by the model and implemented by the user
// interface (tests put recording fakes here): the modeless resource property sheet, the
// budget window, other document-owned modeless windows, the script views and the main
// frame. The document holds plain pointers; a window that is destroyed by the user tells
// the document through CTaviDoc::OnDocWindowDestroyed.
#pragma once

#include "platform/base/CString.h"

class CParagraph;
class CString;
class CTaviDoc;
class CParagraph;

// A modeless window owned by the frame that the document may close.
class IDocWindow {
public:
    virtual ~IDocWindow() = default;
    // Destroys the window; the document has already dropped its pointer.
    virtual void DestroyDocWindow() = 0;
};

// The resource property sheet: kind 11 resources, 12 locations and sets, 14 characters.
class IResourceSheet : public IDocWindow {
public:
    virtual int GetKind() const = 0;
    virtual void OnDocumentHint(const void* sender, int code, void* object) = 0;
};

// The budget window: receives the hints of 180 and above.
class IBudgetWindow : public IDocWindow {
public:
    virtual void OnBudgetHint(int code, void* object) = 0;
    // The page showing (budget undo groups remember it); -1 for none.
    virtual int GetActivePage() const { return -1; }
    // The window's Undo and Redo buttons follow the ring.
    virtual void RefreshUndoButtons() {}
    // Before a budget group is replayed: show its page and select its account.
    virtual void ShowUndoPlace(int page, void* account) {}
};

// A script editor view: receives the script-view hints of UpdateAllTaviViews and serves
// the document's find and replace.
class IScriptView {
public:
    virtual ~IScriptView() = default;
    virtual void OnScriptHint(const void* sender, int code, void* object) = 0;
    // A paragraph was laid out again and its line count changed by lineDelta.
    virtual void OnParagraphRelaid(CParagraph* /*para*/, int /*lineDelta*/, int /*flag*/) {}
    // Brings the view's tab to the front.
    virtual void ActivateScriptView() = 0;
    // The caret's paragraph (null when there is none) and its offset.
    virtual CParagraph* GetCaretParagraph(int& offset) const = 0;
    // The selection when it lies inside one paragraph and is not empty, else null.
    virtual CParagraph* GetSelectionInParagraph(int& from, int& to) const = 0;
    // Selects from..to of the paragraph (anchor at from, caret at to) and scrolls to it.
    virtual void HilightSet(CParagraph* para, int from, int to) = 0;
    // Replaces the selection by the text in an undo group of the code and selects it.
    virtual void ReplaceSelection(int groupCode, const CString& text) = 0;
    // The two ends of the selection over any paragraphs; false without a selection.
    virtual bool GetSelection(CParagraph*& anchorPara, int& anchor, CParagraph*& caretPara, int& caret) const
    {
        return false;
    }
    // Drops the selection; the caret goes to its start (mode 0), its end (1) or the anchor (2).
    virtual void EndSelection(int mode) {}
    // Puts the caret at the offset, without a selection.
    virtual void CaretSetPos(CParagraph* para, int offset) {}
};

// The modeless "Spelling Error" dialog of a spell-check run.
class ISpellErrorDialog : public IDocWindow {
public:
    // Shows the misspelt word that the view has selected, with its suggestions.
    virtual void ShowWord(const CString& word, IScriptView* view) = 0;
    // The user went back to the script: the run waits for "Restart from cursor".
    virtual void EnterRestartMode() {}
};

// An in-place edit box or combo box bound to an element's text field.
class IStringEditBox {
public:
    virtual ~IStringEditBox() = default;
    // The field number the box edits and its text as the box holds it (the document
    // trims it, CTaviDoc::GetEditText).
    virtual CString GetEditText(int& field) const = 0;
    virtual void SetEditText(const CString& text) = 0;
    // The window that sends the hint of a finished edit (the box's parent).
    virtual const void* GetHintSender() const = 0;
};

// What the document needs of the main frame and of the window factory.
class IDocFrame {
public:
    virtual ~IDocFrame() = default;
    virtual bool IsClosing() const = 0;
    // Lets the frame drop what it keeps per document before the contents go.
    virtual void DropDocumentState() = 0;
    virtual void EnableOverwritePane(bool on) = 0;
    // Null when the kind has no sheet; the sheet is created modeless with the frame as parent.
    virtual IResourceSheet* CreateResourceSheet(CTaviDoc* doc, int kind) = 0;
    virtual IBudgetWindow* CreateBudgetWindow(CTaviDoc* doc) = 0;
    // The scene pane shows the current scene header (null: none).
    virtual void ShowSceneInPane(const class CParagraph* sceneHeader) {}
    // The status bar's total-time pane shows the document's total time.
    virtual void UpdateTotalTimePane() {}
    // The status bar's page pane shows the page (null: empty).
    virtual void UpdatePagePane(const class CPage* /*page*/) {}
    // The name of the revision set of a print mode and draft ("FIRST PRD DRFT", ...).
    virtual CString GetRevisionSetName(int /*kind*/, int /*set*/) const { return CString(); }
    // While a job prints: the revision pane names its set, the page pane shows the text.
    virtual void ShowRevisionSet(int /*kind*/, int /*set*/, const CString& /*text*/) {}
    // The message pane takes the key legend of the window with the focus.
    virtual void IdleUpdateFocus() {}
    // Rebuilds the program palette (thread colours may have changed with the document).
    virtual void BuildPalette() {}
    // Finds the script view, brings its tab to the front and makes it the active view.
    virtual void ActivateScriptView() {}
    // The frame's active view (null: none); making a view the active one; bringing the
    // tab of a view class to the front.
    virtual class CView* GetActiveDocView() const { return nullptr; }
    virtual void SetActiveDocView(class CView* /*view*/) {}
    virtual void ActivateViewTabOf(const char* /*viewClass*/) {}
    // Before every save: the frame's current panes go into the document's preset.
    virtual void CapturePreset(struct VIEW_PRESET& /*preset*/) {}
    // Posts a command to the frame (ID_DOCUMENT_OPENED after an open).
    virtual void PostCommand(int /*id*/) {}
    // The frame's message pane ("Loading...").
    virtual void ShowMessagePane(const char* /*text*/) {}
    // The spelling dialog, created modeless with the frame as parent; null when none can be.
    virtual ISpellErrorDialog* CreateSpellErrorDialog(CTaviDoc* doc) { return nullptr; }
    // Makes the explorer view the active view and has it preview report (group, index);
    // a group of -1 is the last report. False when there is no explorer view.
    virtual bool PreviewReport(int group, int index) { return false; }
    // The resource category choice ("Resource Category") opened on a category: the one
    // chosen, or -1 when cancelled.
    virtual int ChooseReportCategory(int category) { return -1; }
};
