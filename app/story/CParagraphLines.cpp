/*
 * Builds one-line summaries of script paragraphs, either the bookmarked ones or the current
 * character's speeches under their scenes. Both fill methods replace the list and set m_combine,
 * which tells FormatLine whether to join a cue with its dialogue; RefreshLine reuses it so that a
 * line keeps its form. Lines hold plain paragraph pointers, so the list must be refilled when
 * paragraphs are removed.
 */
#include "app/story/CParagraphLines.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"

CString CParagraphLines::FormatLine(const CParagraph* para, bool combine)
{
    if (!para)
        return CString();
    CString text = para->GetPlainText();
    const CParagraph* timed = para;
    const CParagraph* next = para->GetNext();
    const CParagraph* prev = para->GetPrev();
    if (para->GetType() == PT_DIALOGUE) {
        const bool afterCue = prev && prev->GetType() == PT_CUE;
        // The cue is joined on only if it has no bookmark of its own, giving "ANNA:  Hello". When
        // both are bookmarked each gets its own line, and neither repeats the other.
        if (combine && afterCue && !prev->IsBookmarked())
            text = prev->GetPlainText() + ":  " + text;
        text = "   " + text;
        // Dialogue shows the timing of the paragraph before it, whatever that paragraph's type.
        if (prev)
            timed = prev;
    } else if (combine && para->GetType() == PT_CUE && next && next->GetType() == PT_DIALOGUE && !next->IsBookmarked()) {
        text += ":  " + next->GetPlainText();
    }
    CString line = "[" + timed->FormatTiming(false, true) + "]\t" + text;
    // The limit includes the timing and the tab. With a limit of 100, 97 characters are kept and
    // the dots make exactly 100.
    if (line.GetLength() > MaxLineLength)
        line = line.Left(MaxLineLength - 3) + "...";
    return line;
}

void CParagraphLines::Add(CParagraph* para) { m_lines.push_back({para, FormatLine(para, m_combine)}); }

void CParagraphLines::FillBookmarks(const CTaviDoc& doc)
{
    m_lines.clear();
    m_combine = true;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->IsBookmarked())
            Add(p);
    // This is set before the placeholder goes in, since afterwards the list is no longer empty.
    m_enabled = !m_lines.empty();
    if (!m_enabled)
        m_lines.push_back({nullptr, "No outstanding bookmarks"});
}

void CParagraphLines::FillDialogue(const CTaviDoc& doc)
{
    m_lines.clear();
    m_combine = false;
    // The cast gives null both for no current character and for one of another type; the list is
    // then empty and disabled.
    const auto* character = dynamic_cast<const CCharacterResource*>(doc.GetCurrentCharacter());
    m_enabled = character != nullptr;
    if (!character)
        return;
    CParagraph* scene = nullptr;
    const CParagraph* shownScene = nullptr;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE)
            scene = p;
        if (p->GetType() != PT_CUE)
            continue;
        CParagraph* speech = p->GetNext();
        if (!speech || speech->GetType() != PT_DIALOGUE || !character->MatchesCue(p->GetCueName()))
            continue;
        // A scene is added just before its first matching speech, so scenes without one do not
        // appear.
        if (scene && scene != shownScene) {
            Add(scene);
            shownScene = scene;
        }
        Add(speech);
        // The speech is already handled, so the loop goes on from the paragraph after it.
        p = speech;
    }
}

int CParagraphLines::FindParagraph(const CParagraph* para) const
{
    // The placeholder line has a null paragraph too, so a null search must not reach the loop.
    if (!para)
        return -1;
    for (size_t i = 0; i < m_lines.size(); i++)
        if (m_lines[i].para == para)
            return int(i);
    return -1;
}

int CParagraphLines::FindCurrentLine(const CTaviDoc& doc) const
{
    const CParagraph* para = doc.GetCurrentPara();
    if (!para)
        return -1;
    const int own = FindParagraph(para);
    if (own >= 0)
        return own;
    // A joined line is stored under only one of its two paragraphs, so a cue is also looked up by
    // its dialogue, and dialogue by its cue.
    if (para->GetType() == PT_CUE && para->GetNext() && para->GetNext()->GetType() == PT_DIALOGUE)
        return FindParagraph(para->GetNext());
    if (para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev()->GetType() == PT_CUE)
        return FindParagraph(para->GetPrev());
    return -1;
}

bool CParagraphLines::RefreshLine(const CParagraph* para)
{
    const int index = FindParagraph(para);
    if (index < 0)
        return false;
    m_lines[size_t(index)].text = FormatLine(para, m_combine);
    return true;
}
