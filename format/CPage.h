// CPage: one printed page of the script: where it starts and ends in the paragraph
// chain (first paragraph and offset, a line start; last paragraph and end offset, a line
// end), its number, draft, slug, scene continuation and the line height it was built
// with. Pages are linked into a CPageList; paragraph pointers are not owned.
#pragma once

#include "format/CPgNumCouplet.h"
#include "format/CRevisionSlug.h"

class CArchive;
class CParagraph;
struct PARA_FORMAT;

// Page flags.
enum : BYTE {
    PAGE_END_MARK = 0x02,    // a revision mark after the last line
    PAGE_REVISED = 0x04,     // the whole page counts as revised
    PAGE_HEAD = 0x08,        // the list's head sentinel
    PAGE_JOB = 0x10,         // the page belongs to the print job
    PAGE_REBUILD = 0x20,     // its paragraphs were moved or removed
    PAGE_EXCLUDED = 0x40,    // the user left it out of the job
    PAGE_WITH_PREVIOUS = 0x80,
};

// Page markers in a paragraph's second flag byte.
enum : BYTE {
    PARA_PAGE_SPLIT = 0x20, // a page break falls inside the paragraph
    PARA_PAGE_EDGE = 0x40,  // the first or last paragraph of a page
};

class CPage {
public:
    CPage() = default;
    virtual ~CPage() = default;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    void Reset();
    // Ends the page at the end of line `line` of the paragraph.
    void SetEnd(CParagraph* para, int line);
    bool StartsMidParagraph() const;
    bool EndsMidParagraph() const;
    int FirstLine() const;
    int LastLine() const;
    // Starts where the previous page ends (a head sentinel ends before the anchor held in
    // its last-paragraph field). Answers whether the start changed.
    bool StartAfter(const CPage* previous);
    // The offsets from line indices of the current layout.
    void RecomputeOffsets(int firstLine, int lastLine);
    void MarkParagraphs() const;
    // The line extent of the page: the lines of its printed paragraphs from its first line
    // to its last; a run of omitted scene headers counts 2 lines, 4 when it holds several.
    int CountLines(const PARA_FORMAT* typeRecords) const;
    // CountLines, and the lines "CONTINUED:" and "(CONTINUED)" take: 2 when the page
    // continues a scene, 2 more when the next page does.
    int CountLinesWithContinuation(const PARA_FORMAT* typeRecords, int& continuationLines) const;
    // Whether the page continues a scene begun on an earlier page.
    bool ContinuesScene(const PARA_FORMAT* typeRecords) const;
    void ClearLineMarks() const;
    void InsertAfter(CPage* page);
    bool IsJobPage() const { return (m_flags & (PAGE_JOB | PAGE_EXCLUDED)) == PAGE_JOB; }

    // First offset, end offset, first and last line index, number, continuation count,
    // draft, flags, slug, line height, extension block. Loading keeps the line indices
    // in m_loadedFirstLine / m_loadedLastLine for RecomputeOffsets.
    void Serialize(CArchive& ar);
    virtual bool IsCorrupt() const;

    CParagraph* m_firstPara = nullptr;
    CParagraph* m_lastPara = nullptr;
    int m_firstOffset = 0;
    int m_endOffset = 0;
    SHORT m_runIndex = -1;
    CPage* m_next = nullptr;
    CPage* m_prev = nullptr;
    BYTE m_flags = 0;
    BYTE m_reserved = 0;
    WORD m_draft = 0;
    CRevisionSlug m_slug;
    CPgNumCouplet m_number;
    WORD m_contCount = 0;
    CParagraph* m_contScene = nullptr;
    int m_lineHeight = 0;
    int m_loadedFirstLine = 0;
    int m_loadedLastLine = 0;
};
