// CSetupSheetModel: what the "Script Formats" sheet edits, without its windows. The five
// pages (General, Margins, Paragraph Formats, Page Breaks, Production Formats) show and
// change one copy of the format's values, so that a page can change another page's values
// (the play-style margins) and nothing reaches the live format before OK. Load copies the
// format in, Store copies it back with the rules that hold across pages, and the page
// rules (ranges, arrows, enabling, the page-number format check) answer here.
//
// Units as in the format: margins and positions in inches, spacing in twips.
#pragma once

#include "format/CPrintSetup.h"

#include <vector>

class CFontEnumerator;

class CSetupSheetModel {
public:
    // The pages in the sheet's order; the index each records when it becomes active.
    enum PAGE { PAGE_GENERAL, PAGE_MARGINS, PAGE_FORMATS, PAGE_BREAKS, PAGE_PRODUCTION, PAGE_COUNT };

    // The format's values, right margins as positions from the left edge (a format that
    // measures them from the right edge is converted in the copy), the Parenthetical's
    // "Do Print" taken from the Dialogue's; the header and footer fonts from the settings.
    void Load(const CPrintSetup& setup, const CFontEnumerator* fonts, bool tracking, bool revisionAnchor);
    // Copies the values back: the enclose bit of Dialogue and Parenthetical cleared, the
    // Parenthetical printed as the Dialogue, and outside standard dialogue its blank lines
    // taken from the Dialogue's; margins clamped (which saves the revision defaults), the
    // header and footer fonts saved, the metrics to be prepared again.
    void Store(CPrintSetup& setup) const;
    // The values of another format (a loaded ".stp") in place of those shown.
    void TakeFormat(const PRINT_FORMAT& format);
    // The values shown as a format (Store's rules applied), for a ".stp" saved from the sheet.
    void MakeFormat(CPrintSetup& setup) const;

    PRINT_FORMAT m_values;
    HEADER_FONT m_headerFont;
    HEADER_FONT m_footerFont;
    const CFontEnumerator* m_fonts = nullptr;
    bool m_tracking = false;       // revision tracking is on
    bool m_revisionAnchor = false; // a locked draft is tracked against
    float m_paperWidth = 8.5f;     // inches, the physical page of the format's device
    float m_paperHeight = 11.0f;
    float m_printableRight = 8.25f; // inches from the left edge where printing stops
    // The page last shown (recorded by each page as it becomes active).
    int m_lastPage = PAGE_GENERAL;
    bool m_productionNoticeShown = false;

    // The page the sheet opens on: the one recorded, but General instead of Production
    // while tracking is off.
    static int FirstPage(int recorded, bool tracking);

    // ---- General
    // The face and size chosen are "Courier", 12 points at 240 twips.
    void RestoreDefaultFont();
    // Whether the face is one of the device's.
    bool IsKnownFace(const CString& face) const;
    // The sizes the size list offers for a face: the device's sizes of it (none when it
    // has none), or 6 to 23 for a face the device does not have.
    std::vector<int> SizesOfFace(const CString& face) const;
    // A size chosen or typed: single spacing (20 twips a point) goes with it.
    void SetPointSize(int points);
    // Leaving the page: size 4 to 72, spacing 10 to 40 twips a point.
    void ClampSizeAndSpacing();
    // "twips   (%.2f lines per inch)".
    CString SpacingLabel(int spacing) const;
    enum NUMBER_FORMAT { NUMBER_FORMAT_OK, NUMBER_FORMAT_NONE, NUMBER_FORMAT_MANY };
    // Exactly one "#" in the first 30 characters; with "No page numbers" no check is made.
    // A refused string becomes "#." and *message (when given) says why.
    NUMBER_FORMAT CheckPageNumberFormat(CString* message = nullptr);
    // The text the header (or footer) dialog gave, trimmed; all blanks are none.
    static CString TrimHeaderText(const CString& text);

    // ---- Margins: edits 1..34, in pairs (odd the left value, even the right one)
    // The value an edit shows, and the arrow's result for a current text; false when the
    // arrow is refused (the value stays).
    static bool IsMarginEdit(int id) { return id >= 1 && id <= 34; }
    float& MarginOf(int id);
    bool StepMargin(int id, int direction, double current, double partner, double& result) const;

    // ---- Paragraph Formats
    // A style chosen; answers whether it crossed play style (the question follows). The
    // Dialogue's blank lines before change with the crossing.
    bool SetDialogueStyle(int style);
    // The margins of the Yes to the question: into play style (entering) or out of it.
    void ApplyPlayStyleMargins(bool entering);
    bool IsCueSpacingEnabled() const { return m_values.m_dialogueStyle != 2; }
    bool IsParenSpacingEnabled() const { return m_values.m_dialogueStyle == 1; }
    // The arrows of the blank-line edits: before (0 to 8) or within (0 to 4).
    static int StepBlankLines(bool before, int current, int direction);

    // ---- Page Breaks: list positions 0..9 and their slots
    static int BreakSlot(int position);
    static const char* const kBreakTypes[10];
    // Whether "Always begin on new page" can be set for the list position.
    static bool CanBeginNewPage(int position) { return position >= 4; }
    // The arrows: the avoid-break allowance (0 to 20), the minimum lines (0 to 10), the
    // blank lines after (0 to 25).
    enum BREAK_EDIT { BREAK_AVOID_EDIT, BREAK_MIN_LINES_EDIT, BREAK_AFTER_EDIT };
    static int StepBreakValue(BREAK_EDIT edit, int current, int direction);

    // ---- Production Formats: the slug alignment by list position
    static const int kSlugAlignOfPosition[4];
    static bool IsSlugIndentEnabled(int alignment) { return alignment == 0 || alignment == 1; }

    static const char* const kMissingFaceQuestion;
    static const char* const kPlayStyleQuestion;
    static const char* const kProductionNotice;
};
