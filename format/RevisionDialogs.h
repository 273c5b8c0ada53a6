// The small dialogs that steer revision tracking and the locking of printed drafts,
// without their windows: "Print What?" (the print mode of a preview), "Revision Page
// Generation" (the format's revision-page settings), "Revision Slug" (a working copy of
// a slug), "Lock Pages?" (the answer after a print) and "Revision Tracking Notice".
#pragma once

#include "format/CRevisionSlug.h"
#include "platform/base/CString.h"

#include <vector>

class CParagraph;
class CPrintSetup;

// "Print What?": which kind of print the preview shows once a draft is locked.
class CRevPrintQryModel {
public:
    // hasRevisions: tracking is on and text changed since the last locked draft.
    explicit CRevPrintQryModel(bool hasRevisions);
    // The list: (text, print mode).
    struct ENTRY {
        const char* text;
        int mode;
    };
    const std::vector<ENTRY>& GetEntries() const { return m_entries; }
    // The entry of the last kind chosen in this run, else the first.
    int GetInitialSelection() const;
    // The description of an entry, and whether "Revision Slug..." is enabled for it.
    CString GetDescription(int selection) const;
    bool IsSlugEnabled(int selection) const;
    // Preview... with a selection keeps the kind (false without one).
    bool Choose(int selection);
    int GetChosenMode() const { return m_chosen; }
    // Forgotten when a draft is locked.
    static void ForgetLastChoice();
    static int GetLastChoice();

private:
    bool m_hasRevisions;
    std::vector<ENTRY> m_entries;
    int m_chosen = 0;
};
// Whether the script's text changed since the locked draft: a live paragraph without its
// locked twin or not found equal to it, or a locked paragraph that left the script.
bool HasCurrentRevisions(const CParagraph* firstLive, const CParagraph* firstLocked);

// "Revision Page Generation": the seven revision-page values of the format.
struct REV_PAGE_VALUES {
    int runLength = 12;         // 0..16
    int fudge = 2;              // 0..4
    int depth = 2;              // 1..3
    int preSub = 1;             // 0 or 1
    int dialoguePercent = 101;  // consolidation thresholds
    int scenePercent = 101;
    int pagePercent = 101;
    bool operator==(const REV_PAGE_VALUES& other) const = default;
};
class CRevPageModel {
public:
    static REV_PAGE_VALUES Defaults() { return REV_PAGE_VALUES(); }
    // What OK keeps of the values shown: a fudging outside 0-4 becomes 2, a run length
    // outside 0-16 becomes 12, a depth outside 1-3 becomes 2, pre-sub 0 or 1.
    static REV_PAGE_VALUES Validate(REV_PAGE_VALUES values);
    static REV_PAGE_VALUES FromFormat(const CPrintSetup& setup);
    // Copies the values into the format; false when none changed.
    static bool ToFormat(const REV_PAGE_VALUES& values, CPrintSetup& setup);
    static const char* const kFudgeEntries[5];
    static const char* const kDepthEntries[3];
};

// "Revision Slug": a working copy of the slug with the result line.
class CRevisionSlugModel {
public:
    explicit CRevisionSlugModel(const CRevisionSlug& slug) : m_slug(slug) {}
    // Typing: the text is set (its colour word found); the colour follows.
    void SetText(const CString& text) { m_slug.SetText(text); }
    // A colour chosen (0 to 11) replaces the colour word in the text.
    void SetColour(int index) { m_slug.SetColour(index); }
    const CRevisionSlug& GetSlug() const { return m_slug; }
    // The text with every "%" replaced by the date.
    CString GetResult(const CString& date) const;
    // The colour the result line is painted on: the palette colour of the slug's colour
    // index, white without one.
    unsigned long GetResultColor() const;

private:
    CRevisionSlug m_slug;
};

// "Lock Pages?": the dialog cannot end without a choice.
class CLockQueryModel {
public:
    enum { NONE = -1, DONT_LOCK = 0, LOCK = 1 };
    void Choose(int choice) { m_choice = choice; }
    int GetChoice() const { return m_choice; }
    // OK: false (with the message) while nothing is chosen.
    bool Ok(CString& message) const;

private:
    int m_choice = NONE;
};
