// CTaviView: the script view of the Script tab. It shows the document's paragraphs as the
// screen layout laid them out, one script line per line height, in the script font, with
// the caret; keys go to its CScriptEditor, which decides and edits, and the view repaints.
// The view scrolls by script lines (its top line).
#pragma once

#include "document/DocWindows.h"
#include "editor/CScriptEditor.h"
#include "platform/ui/CWxView.h"

class CTaviDoc;
class wxKeyEvent;
class wxMouseEvent;
class wxSizeEvent;

class CTaviView : public CWxView, public IScriptView {
public:
    CTaviView(wxWindow* parent, CTaviDoc* doc);
    ~CTaviView() override;

    void OnDraw(CDC& dc) override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override { return m_editor.GetKeyHints(); }

    // IScriptView
    void OnScriptHint(const void* sender, int code, void* object) override;
    void OnParagraphRelaid(CParagraph* para, int lineDelta, int flag) override;
    void ActivateScriptView() override {}
    CParagraph* GetCaretParagraph(int& offset) const override;
    CParagraph* GetSelectionInParagraph(int& from, int& to) const override { return nullptr; }
    void HilightSet(CParagraph* para, int from, int to) override {}
    void ReplaceSelection(int groupCode, const CString& text) override {}
    void CaretSetPos(CParagraph* para, int offset) override;

    CScriptEditor& GetEditor() { return m_editor; }
    int GetTopLine() const { return m_topLine; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetLinesPerPage() const;
    // Scrolls by n script lines (negative upwards), kept within the script.
    void ScrollScriptLines(int n);
    // Scrolls the least that brings the caret's line into sight.
    void ScrollToCaret();

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void EnsureLayout();
    void AfterKey();

    CTaviDoc* m_doc;
    CScriptEditor m_editor;
    int m_topLine = 0;
    int m_lineHeight = 16;
    int m_rememberedX = 0;
};
