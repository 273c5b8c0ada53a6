// CPrintSetup: the script format, everything that decides how a screenplay looks on
// paper: one PARA_FORMAT per format slot, page metrics, page-number and indicator
// settings, the dialogue-break strings, header and footer, the production and revision
// settings. One per document, owned by the print engine; the payload of a ".stp" file
// and a block of the document file.
//
// Units: what the user edits (margins, positions) is inches held as floats; everything
// derived for a device is twips (1440 per inch) in the twips mapping mode, y growing
// upwards, so positions on a page are zero or negative. Sizes are points.
#pragma once

#include "format/CFontInterface.h"
#include "format/CRevisionSlug.h"
#include "content/PARA_FORMAT.h"
#include "platform/base/CString.h"

#include <array>
#include <vector>

class CArchive;
class CDC;
class CParagraph;

// A header or footer font record, kept in the settings ("HeaderPos", "FooterFace", ...).
struct HEADER_FONT {
    float position = 0.25f; // inches from the paper edge, 0.1..1.5
    int printFlags = 2;     // HF_*
    CString face = "Arial";
    int points = 9;         // 4..32
    int codes = 2048;       // style codes; only 0x002 bold and 0x800 italic
};

// Print flags of a HEADER_FONT.
enum : int { HF_OWN_FONT = 0x01, HF_FIRST_PAGE = 0x02, HF_TITLE_PAGE = 0x04, HF_GREY = 0x08 };

// Header and footer alignments.
enum : WORD { HF_ALIGN_LEFT = 1, HF_ALIGN_RIGHT = 2, HF_ALIGN_CENTRE = 3 };

// The values of a format that the user edits and that are archived with it: a plain
// copyable record, so that a load can be read into a copy and taken over only whole.
struct PRINT_FORMAT {
    int m_breakPageType = 0; // list position last shown on the Page Breaks page
    int m_pointSize = 12;
    int m_lineSpacing = 240; // twips
    CString m_face = "Courier";
    int m_slugAlign = 1;       // 0 right with Action, 1 left with Action, 2 centred on Action, 3 centred on Dialogue
    int m_continuedScenes = 1; // "(CONTINUED)" and "CONTINUED:" for scenes that cross pages
    CRevisionSlug m_slug;
    CString m_revisionMark = "*";
    CString m_omittedString = "(OMITTED)";
    CString m_andString = "AND";
    CString m_thruString = "THRU";
    CString m_description = "Standard setup for feature film";
    CString m_moreString = "(MORE)";
    CString m_contdString = "(CONT'D)";
    CString m_pageNumberFormat = "#."; // one "#" stands for the number
    int m_numberPageOne = 0;
    int m_moreAtCue = 1; // 1 "(MORE)" at the cue's left margin, 0 at m_moreAt
    int m_noPageNumbers = 0;
    int m_encloseIndicators = 1;
    int m_combineIndicators = 0;
    int m_actIndicator = 0;      // 0 none, 1 digit, 2 letter, 3 roman, 4 text of the act header
    int m_sequenceIndicator = 0; // the same for sequence headers
    int m_dialogueStyle = 1;     // 1 standard, 2 play style, 3 embedded parentheticals
    int m_boldSceneNumbers = 0;
    int m_rightFromLeftEdge = 1; // 1 right margins are positions from the left paper edge
    int m_rightSceneNumbers = 1;
    PARA_FORMAT m_types[FORMAT_SLOTS];
    CString m_headerText;
    CString m_footerText;
    WORD m_headerAlign = HF_ALIGN_LEFT;
    WORD m_footerAlign = HF_ALIGN_LEFT;
    int m_dialogueConsolidation = 101; // percent; 100 or more is off
    int m_sceneConsolidation = 101;
    int m_pageConsolidation = 101;
    int m_pageIntegrityWeight = 12; // 0..16
    int m_revisionFudge = 2;        // 0..4, 4 unlimited
    int m_revisionDepth = 2;        // 1..3
    int m_preSubNumbers = 1;
    float m_leftMargins[FORMAT_SLOTS] = {};  // inches
    float m_rightMargins[FORMAT_SLOTS] = {}; // inches, from the left or the right edge
    float m_topMargin = 1.0f;
    float m_bottomMargin = 1.0f;
    float m_pageNumberAcross = 7.7f;
    float m_pageNumberDown = 0.5f;
    float m_leftSceneAt = 1.2f;
    float m_rightSceneAt = 7.9f;
    float m_revisionMarkAt = 8.0f;
    float m_moreAt = 3.7f;
    float m_slugIndent = 0.0f;
    float m_bottomContinuedAt = 6.0f;
};

class CPrintSetup : public PRINT_FORMAT {
public:
    enum { MaxHeaderFooterText = 255 }; // the stored length is one byte

    CPrintSetup();
    virtual ~CPrintSetup();
    CPrintSetup(const CPrintSetup&) = delete;
    CPrintSetup& operator=(const CPrintSetup&) = delete;

    // The defaults of "Standard setup for feature film", with the revision settings read
    // from the user's settings. Called when the document's contents are reset.
    void SetDefaults();
    // The fixed defaults alone, without the user's revision settings.
    void SetFactoryDefaults();
    // Reads / writes the revision settings ("PgIntegWgt", "RevFdg", ... "RevMark").
    void LoadRevisionDefaults();
    void SaveRevisionDefaults() const;
    // Reads the header and footer font records ("HeaderPos", "HeaderFlags", "HeaderFace",
    // "HeaderPnts", "HeaderCodes", the same for "Footer") with their ranges.
    void LoadHeaderFooterFonts();
    // One record by its prefix ("Header" or "Footer"), read with its ranges, or written.
    static HEADER_FONT ReadHeaderFont(const char* prefix);
    static void SaveHeaderFont(const char* prefix, const HEADER_FONT& font);
    // After an edit: left margins at least 0.1, right margins at least left + 0.3 (from
    // the left edge) or 0.1, positions at least 0.1, top and bottom at least 0.25; then
    // the revision defaults are saved.
    void ClampMargins();
    // Toggles the reference of the right margins and converts them to it.
    void FlipRightMargins();

    // Header and footer texts as the user enters them. Refuses (FALSE, nothing changed)
    // a text longer than MaxHeaderFooterText, which its stored form cannot hold.
    BOOL SetHeaderFooter(const CString& header, WORD headerAlign, const CString& footer, WORD footerAlign);
    // The stored form: "%+", the two length bytes, the texts, the bytes 1 and 1, then the
    // two alignments as 16-bit words, low byte first.
    CString BuildHeaderFooterText() const;
    // Takes a stored form; anything not of that form gives empty texts aligned left.
    void ParseHeaderFooterText(const CString& stored);

    // The archive form. keepSlugColour: a format file carries no revision colour and
    // loading one keeps the current colour. Loading refuses values no format can hold
    // (no point size or line spacing, margins that are not numbers) with
    // CArchiveException, so a caller can keep its previous format.
    void Serialize(CArchive& ar, int keepSlugColour);
    // Whether every loaded value can be used to lay out a page.
    bool HasUsableValues() const;

    // Device metrics are valid only between PrepareDevice and the next load, reset or edit.
    int m_metricsValid = 0;
    int m_printMode = 0;

    // Header and footer font records (from the settings, not archived with the format).
    HEADER_FONT m_headerFont;
    HEADER_FONT m_footerFont;

    // Margins and width tables frozen when a draft is locked (twips); archived with the
    // page snapshot.
    int m_lockedLeft[FORMAT_SLOTS];
    int m_lockedRight[FORMAT_SLOTS];
    int m_lockedWidths[256];
    int m_lockedBoldWidths[256];

    // ---- device metrics

    // Prepares the format for a device: twips mapping, the device measured, the script
    // font selected, working margins, positions and line counts computed (in that
    // order) for the print mode. Sets metrics valid.
    void PrepareDevice(CDC* dc, int printMode);
    // Physical offsets, paper size and printable insets in twips; the device's kind.
    void MeasureDevice(CDC* dc);
    // Resolves and selects the script font (null face or 0 points: the format's own)
    // and reads its metrics. Answers false when no font could be made.
    bool SelectScriptFont(CDC* dc, const char* face = nullptr, int points = 0, int styleCodes = 0);
    void ComputePositions(CDC* dc);
    void ComputeLineCounts();
    // The working margins: the locked ones in print modes 3, 4 and 6, else from the
    // inches; the 19th entries are the printable area's edges.
    void ComputeWorkingMargins();
    // Freezes the working margins and width tables as the locked draft's.
    void LockMarginsAndWidths();

    // The width table (twips, 256 entries) for plain or bold (0x002) text: the locked
    // tables in print modes 3, 4 and 6 while the format's own font is in use, else the
    // tables measured for the current device.
    const int* GetWidthTable(int styleCodes) const;
    int MeasureText(const CString& text, int styleCodes) const;
    // The widths of one run of printable characters from a position, following the
    // in-text codes 2 and 3 (bold, italic on) and 5 and 6 (off), ending at any other
    // code below 7.
    int MeasureRun(const CString& text, int position, int styleCodes) const;
    // The RTF family word of the selected font.
    const char* RtfFontFamily() const;

    // Which job the print engine prepares for: 0 the script view, a preview or the
    // default printer; 1 an export from the script preview; 2 a print job started in
    // a print preview. Set by the print engine before PrepareDevice.
    int m_printOrigin = 0;

    // Working margins in twips by slot; entry 18 is the printable area's edge.
    int m_left[MARGIN_SLOTS] = {};
    int m_right[MARGIN_SLOTS] = {};
    // y positions (twips, negative down the page).
    int m_textTop = 0;
    int m_textBottom = 0;
    int m_pageNumberY = 0;
    int m_headerY = 0;
    int m_footerY = 0;
    int m_headerAscent = 0;
    int m_footerAscent = 0;
    int m_footerDescent = 0;
    // Absolute x positions (twips).
    int m_xLeftScene = 0;
    int m_xRightScene = 0;
    int m_xMore = 0;
    int m_xSlug = 0;
    int m_xRevisionMark = 0;
    int m_xBottomContinued = 0;
    int m_xPageNumber = 0;
    // Page metrics.
    int m_linesPerPage = 0;
    int m_maxLines = 0;
    int m_minPrintedLeft = 0; // smallest left margin among the printed types
    int m_textStart = 0;      // leftmost text position
    int m_fileTopRow = 0;     // y of the first row of the text page (print to file)
    int m_offsetX = 360;
    int m_offsetY = 360;
    int m_insetRight = 360;
    int m_insetBottom = 360;
    // The physical paper size in twips; Letter until a device is measured.
    int m_physicalWidth = 12240;
    int m_physicalHeight = 15840;
    int m_lowestY = 360 - 15840; // lowest printable y
    // Device kind.
    int m_charStream = 0;
    int m_canDrawLines = 1;
    int m_canDrawPolygons = 1;
    // Metrics of the script font (twips).
    int m_ascent = 0;
    int m_descent = 0;
    int m_lineHeight = 240;
    int m_underlineOffset = 0;
    int m_underlinePen = 0;
    int m_sizeTwips = 0;
    int m_formatFontInUse = 0;
    CFontInterface m_font;
    int m_pitchFamily = 0;
    int m_selectedCodes = 0;

    // ---- page layout of paragraphs (CPrintSetup_Layout.cpp); metrics must be valid
    // Lays out one paragraph with the device margins and width tables (mode 2 while screen
    // conversion is off, else 1). fromChar re-wraps from that character (0: all). Answers
    // the x at the end of the last line. pitch: see CParagraph::GetFixedPitch.
    int LayoutParagraph(CParagraph* para, int firstLineIndent = 0, int fromChar = 0, int pitch = 0);
    // Every paragraph from first up to stop (exclusive); in play style a Dialogue starts
    // where its cue ends.
    void RecalcBreaks(CParagraph* first, CParagraph* stop = nullptr, int fromChar = 0);
    // Re-lays a paragraph from a character (nothing when a line already starts there).
    void ForceWrap(CParagraph* para, int fromChar);
    // For types that break only between sentences: re-wraps at the sentence end within
    // the line.
    void WrapAtSentence(CParagraph* para, int line);

    // Header and footer of a page: kind 2 the title page, 1 page 1, 0 the others. Nothing
    // for an empty text, on page 1 without HF_FIRST_PAGE or on the title page without
    // HF_TITLE_PAGE.
    void PrintHeader(CDC* dc, int kind);
    void PrintFooter(CDC* dc, int kind);

    // ---- text output

    // Draws text[start, end) of a paragraph of the slot at (x, y), run by run: each run
    // ends at an in-text code (1..6, which update attributes: TF_BOLD, TF_UNDERLINE,
    // TF_ITALIC) or a line break (30, not drawn); the slot's capitals, bold, underline
    // and italic apply. In a Dialogue paragraph a bracketed part is drawn in the
    // Parenthetical format. Text is drawn with explicit advances from the width tables,
    // so it matches the layout. With no device context the text goes into the text page.
    // Answers the x after the text.
    int DrawFormattedRun(CDC* dc, int x, int y, const CString& text, int start, int end, int slot, int& attributes);
    // Draws a line of text with the style codes: alignment 1 starts at x, 2 ends at x
    // (not left of the printable area), 3 is centred on x. The Action format's own
    // flags do not apply.
    void DrawAligned(CDC* dc, int x, int y, const CString& text, int style, int alignment);

    // The text page of print to file: rows of TextPageColumns characters, blank when
    // cleared. Text is written at the column its x reaches; what lies past the last
    // column is clipped.
    enum { TextPageColumns = 256 };
    bool AllocateTextPage(int rows);
    void ClearTextPage();
    void FreeTextPage();
    int GetTextPageRows() const { return int(m_textPage.size()); }
    CString GetTextPageRow(int row) const;

    // 1: after a layout the line positions are converted to screen units.
    int m_screenConversion = 1;
    // The page layout of the script view: while m_screenScale is above 0 (the screen
    // font's pixels per inch times its point size), a layout with screen conversion on
    // turns every line's x into screen pixels and adds m_screenOrigin (the view's page
    // margin). 0: positions stay in twips.
    int m_screenScale = 0;
    int m_screenOrigin = 0;
    // Twips of the format's layout in screen pixels of the script view: value x scale /
    // (the format's point size x 1440), with the scale given or else m_screenScale.
    int ToScreenUnits(int value, int scale = 0) const;

private:
    int DrawPlainRun(CDC* dc, int x, int y, const char* chars, int count, int slot, int attributes);
    void WriteTextPage(int x, int y, const char* chars, int count, int codes);

    std::vector<std::array<char, TextPageColumns>> m_textPage;
};
