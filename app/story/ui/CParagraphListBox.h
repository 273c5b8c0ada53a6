// CParagraphListBox: a list of paragraphs with their script time (the bookmark form's
// bookmarks, the dialogue form's speeches of the current character; app/story
// CParagraphLines makes the lines). It draws "[mm:ss]" and, at the next tab stop (20
// dialog units apart), the paragraph's text. Picking a line makes its paragraph the
// current one; a double click puts the script view's caret there.
#pragma once

#include "app/story/CParagraphLines.h"

#include <wx/vlbox.h>

class CTaviDoc;

class CParagraphListBox : public wxVListBox {
public:
    CParagraphListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc);

    // keepTop: the first visible line stays where it was (unless it would be the last).
    void FillBookmarks(bool keepTop);
    void FillDialogue(bool keepTop);
    // Selects the line of the current paragraph (a cue's speech, a speech's cue).
    void SyncSelection();
    // One paragraph's line written again; false when it has none.
    bool RefreshLine(const CParagraph* para);
    int FindParagraph(const CParagraph* para) const { return m_lines.FindParagraph(para); }
    // The selected line's paragraph while it is still in the script, else null.
    CParagraph* GetSelectedParagraph() const;
    const CParagraphLines& GetLines() const { return m_lines; }
    // What the list shows for a line (tests).
    CString GetLineText(int index) const;

    // The double click's action: the script view to the front with its caret at the line.
    void ShowInScript();

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    void ShowLines(bool keepTop);
    CTaviDoc* m_doc;
    CParagraphLines m_lines;
};
