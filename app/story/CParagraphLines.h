// CParagraphLines: the lines of a paragraph list (app/story/ui CParagraphListBox) without
// a window: the bookmarked paragraphs of the script, or the dialogue of the current
// character scene by scene. Each line is "[mm:ss]\t" and the paragraph's plain text, the
// paragraph kept with it.
//
// Bookmark lines combine a cue with its speech ("JOE:  Hello.") unless the other one is
// bookmarked too and has a line of its own; a speech is indented by three blanks and
// shows the time of its cue. The dialogue list holds a character's speeches (its cues by
// name or alias), each scene's heading once before the first of them, without combining.
// A line is at most MaxLineLength characters: a longer text ends in "...".
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CParagraph;
class CTaviDoc;

class CParagraphLines {
public:
    enum { MaxLineLength = 1024 };
    struct LINE {
        CParagraph* para;
        CString text;
    };

    // Without a bookmark the list is the one line "No outstanding bookmarks", disabled.
    void FillBookmarks(const CTaviDoc& doc);
    // Without a current character the list is empty and disabled.
    void FillDialogue(const CTaviDoc& doc);
    static CString FormatLine(const CParagraph* para, bool combine);

    const std::vector<LINE>& GetLines() const { return m_lines; }
    int GetCount() const { return int(m_lines.size()); }
    bool IsEnabled() const { return m_enabled; }
    // Whether the lines combine cues with their speeches (the bookmark list).
    bool Combines() const { return m_combine; }
    // The line of the paragraph, -1 for none.
    int FindParagraph(const CParagraph* para) const;
    // The line that shows the document's current paragraph: its own, else for a cue the
    // line of its speech, for a speech the line of its cue; -1 when none does.
    int FindCurrentLine(const CTaviDoc& doc) const;
    // The paragraph's line written again (a paragraph's text changed); false when it has
    // no line.
    bool RefreshLine(const CParagraph* para);

private:
    void Add(CParagraph* para);
    std::vector<LINE> m_lines;
    bool m_enabled = false;
    bool m_combine = false;
};
