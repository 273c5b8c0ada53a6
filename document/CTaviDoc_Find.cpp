// Searching the script for the find and replace dialogs and the find-next commands.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "document/FindHelpers.h"

#include <string>

// Remembers the last search in the application profile and runs searches over the script's
// paragraphs. FindText starts at the caret, goes either way, wraps once and selects a single hit
// in the first script view; DoCmdReplaceAll walks from the first paragraph to the last, replacing
// or bookmarking inside one undo group. Both pass the search text through SearchedText and filter
// paragraphs with IsFindType. CParagraph::FindText returns the end of a hit, so its start is that
// value less the search length.
void CTaviDoc::SaveCurrentFind(const CString& text, DWORD flags)
{
    if (CWinAppEx* app = GetWinAppEx()) {
        app->WriteProfileString("Settings", "CurrentFind", text);
        app->WriteProfileInt("Settings", "CurrentFindFlags", int(flags));
    }
}

// On 0 neither output is touched, so the caller's own values stand. A missing app yields an empty
// string, and the early return therefore also guards the use of app further down.
int CTaviDoc::LoadCurrentFind(CString& text, DWORD& flags)
{
    CWinAppEx* app = GetWinAppEx();
    const CString stored = app ? app->GetProfileString("Settings", "CurrentFind", "") : CString();
    if (stored.IsEmpty())
        return 0;
    text = stored;
    flags = DWORD(app->GetProfileInt("Settings", "CurrentFindFlags", FIND_DEFAULT_FLAGS));
    return 1;
}

// Types other than the three named fall under FIND_OTHER, which is why a replace with that flag
// has more statistics to rebuild.
bool CTaviDoc::IsFindType(BYTE type, DWORD flags)
{
    switch (type) {
    case PT_ACTION: return (flags & FIND_ACTION) != 0;
    case PT_DIALOGUE: return (flags & FIND_DIALOGUE) != 0;
    case PT_SCENE: return (flags & FIND_SCENE) != 0;
    default: return (flags & FIND_OTHER) != 0;
    }
}

// Activating the view is part of the lookup, so a search that finds nothing has still activated
// it.
IScriptView* CTaviDoc::FindScriptView()
{
    if (m_scriptViews.empty())
        return nullptr;
    IScriptView* view = m_scriptViews.front();
    view->ActivateScriptView();
    return view;
}

// Returns 1 with the hit selected, else 0. An empty text or a missing view ends quietly; only a
// completed search reports "Not found".
int CTaviDoc::FindText(const CString& text, DWORD flags)
{
    IScriptView* view = FindScriptView();
    if (!view || text.IsEmpty())
        return 0;
    const bool matchCase = (flags & FIND_MATCH_CASE) != 0;
    const bool forward = (flags & FIND_FORWARD) != 0;
    const CString searched = SearchedText(text, matchCase);
    const int length = searched.GetLength();

    int caret = 0;
    CParagraph* start = view->GetCaretParagraph(caret);
    if (!start || !IsParagraphInScript(start)) {
        start = GetFirstParagraph();
        caret = 0;
    }
    // A backward search takes only hits that end before the caret, so a hit just selected
    // (caret at its end) is passed over and the one before it is found.
    int bound = forward ? caret : caret - 1;
    bool wrapped = false;
    for (CParagraph* para = start; para;) {
        if (IsFindType(para->GetType(), flags) && !(para->GetFlags() & PARA_SCENE_LOCKED) && !para->IsOmitted()) {
            // Going backward, this is the last offset at which a hit may start. A selected hit
            // from 5 to 8 puts the caret at 8, so bound is 7 and from is 4, which rules out that
            // same hit. A negative value means the text can't fit before the bound, and the
            // paragraph is passed over.
            const int from = forward ? bound : bound - length;
            const int end = from >= 0 || forward ? para->FindText(from, searched, length, matchCase, forward) : -1;
            if (end >= 0) {
                view->HilightSet(para, end - length, end);
                return 1;
            }
        }
        // The starting paragraph is visited twice, first from the caret and then whole after the
        // wrap, so hits on the caret's other side are found too. Without the wrapped test the loop
        // would end on its first round.
        if (wrapped && para == start)
            break;
        if (forward) {
            para = para->GetNext();
            if (!para) {
                para = GetFirstParagraph();
                wrapped = true;
            }
            bound = 0;
        } else {
            para = para->GetPrev();
            // The list's ends differ: stepping back from the first paragraph gives the sentinel,
            // while stepping on from the last gives null.
            if (para == &m_sentinel) {
                para = GetLastParagraph();
                wrapped = true;
            }
            bound = para->GetLength();
        }
    }
    AfxMessageBox("Not found: " + text);
    return 0;
}

// The selection must lie in one paragraph; otherwise the error sound is the only effect.
void CTaviDoc::ReplaceSelection(const CString& replacement, bool matchCase)
{
    IScriptView* view = FindScriptView();
    int from = 0, to = 0;
    CParagraph* para = view ? view->GetSelectionInParagraph(from, to) : nullptr;
    if (!para) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    view->ReplaceSelection(18, MatchedReplacement(replacement, matchCase, *para, from, to));
}

int CTaviDoc::DoCmdReplaceAll(const CString& find, const CString& replacement, DWORD flags, int bookmarkMode)
{
    TraceCommand("DoCmdReplaceAll");
    if (find.IsEmpty())
        return 0;
    const bool matchCase = (flags & FIND_MATCH_CASE) != 0;
    const CString searched = SearchedText(find, matchCase);
    const int length = searched.GetLength();
    UndoAddHeadAtPara(bookmarkMode ? UG_PLACE_BOOKMARKS : UG_REPLACE_ALL, GetFirstParagraph());

    bool found = false, refused = false;
    int count = 0;
    for (CParagraph* para = GetFirstParagraph(); para; para = para->GetNext()) {
        if (!IsFindType(para->GetType(), flags))
            continue;
        int end = para->FindText(0, searched, length, matchCase, true);
        if (end < 0)
            continue;
        // Set before the lock test, so hits found only in locked paragraphs report 0 replacements
        // instead of "Not found".
        found = true;
        if (bookmarkMode) {
            SetBookmark(para);
            continue;
        }
        if (para->GetFlags() & PARA_SCENE_LOCKED)
            continue;
        // Every hit of the paragraph is replaced in one new text, so the paragraph costs
        // one undo entry however many hits it holds. The search goes on after each hit,
        // never into a replacement.
        const char* old = para->GetText();
        const int bodyLength = para->GetLength() - 1;
        std::string text;
        // copied is an offset in the old text, up to which it has been carried over; caret is an
        // offset in the new text, just after the last replacement.
        int copied = 0, caret = 0, replaced = 0;
        // Replacing "cat" by "lion" in "cat cat": the hit ending at 3 gives a new length of
        // 0+0+4+4 = 8, the one ending at 7 gives 4+1+4+0 = 9, and the text becomes "lion lion".
        for (; end >= 0; end = para->FindText(end, searched, length, matchCase, true)) {
            const CString with = MatchedReplacement(replacement, matchCase, *para, end - length, end);
            const int newLength = int(text.size()) + (end - length - copied) + with.GetLength() + (bodyLength - end);
            // A refused hit leaves copied where it was, so its original words go over with the
            // next append or with the tail.
            if (newLength + 1 > MaxSetTextLength) {
                refused = true;
                continue;
            }
            text.append(old + copied, size_t(end - length - copied));
            text.append(with, size_t(with.GetLength()));
            copied = end;
            caret = int(text.size());
            replaced++;
        }
        if (replaced == 0)
            continue;
        text.append(old + copied, size_t(bodyLength - copied));
        ReplaceParaText(para, text.data(), int(text.size()), true, caret, true);
        count += replaced;
    }
    // A replacement the paragraph had no room for was left out.
    if (refused)
        ReportTextTooLong();
    // Hits that changed nothing (locked paragraphs, bookmarks already set) leave no group.
    UndoRemoveLastGroup(0);
    if (!found) {
        AfxMessageBox("Not found: " + find);
        return 0;
    }
    if (!bookmarkMode) {
        // The rebuilds follow the types searched, not the count, so they run even when nothing was
        // replaced.
        if (flags & FIND_OTHER) {
            RebuildCueStatistics();
            RebuildTransitionCandidates();
        }
        if (flags & FIND_SCENE)
            RebuildHeaderStatistics();
        AfxMessageBox(count == 1 ? CString("Replaced 1 occurrence.")
                                 : CString::Formatted("Replaced %d occurrences.", count));
    }
    return 1;
}
