/*
 * Keeps a working copy of a print format while it is edited and writes it back at the end. Load
 * fills the copy and the paper sizes and must come first, because later conversions use the paper
 * width. In the copy, right margins are positions from the left paper edge, and parentheticals
 * share the dialogue's print flag. MakeFormat puts the copy into a setup; Store does so too, then
 * clamps the margins and saves the header and footer fonts. The stepping functions answer a new
 * value and leave storing it to the caller.
 */
#include "format/CSetupSheetModel.h"

#include "format/CFontEnumerator.h"
#include "format/FormatFile.h"

#include <algorithm>
#include <cmath>

const char* const CSetupSheetModel::kMissingFaceQuestion =
    "The font selected for this script does not exist on this computer. Would you like to switch to the default "
    "screenplay font?";
const char* const CSetupSheetModel::kPlayStyleQuestion =
    "For this style of dialogue to look right, some margins and formats should be changed.  Would you like "
    "Tavistrel to make these changes for you automatically, using reasonable default values?";
const char* const CSetupSheetModel::kProductionNotice =
    "Notice: Production formats apply only when revision tracking is active.";

// Must keep the order of kBreakSlots, since a position in this list is what BreakSlot turns into a
// slot.
const char* const CSetupSheetModel::kBreakTypes[10] = {
    "Action",          "Dialogue",     "Parenthetical", "Character Cue",  "Scene Header",
    "Sequence Header", "Act Header",   "Transition In", "Transition Out", "Custom",
};

const int CSetupSheetModel::kSlugAlignOfPosition[4] = {1, 0, 2, 3};

namespace {

// The slots of the Page Breaks list, by position.
const int kBreakSlots[10] = {FMT_ACTION, FMT_DIALOGUE, FMT_PAREN,    FMT_CUE,       FMT_SCENE,
                             FMT_SEQUENCE, FMT_ACT,    FMT_TRANS_IN, FMT_TRANS_OUT, FMT_CUSTOM};

// The Margins page's pairs of edits, by edit id: the slot of ids 1..20 and 23..34.
int MarginSlot(int id)
{
    static const int rows[] = {FMT_CUE,   FMT_PAREN,    FMT_DIALOGUE, FMT_TRANS_OUT, FMT_TRANS_IN,
                               FMT_ACTION, FMT_SCENE,   FMT_SEQUENCE, FMT_ACT,       FMT_CUSTOM};
    static const int duals[] = {FMT_CUE_LEFT, FMT_PAREN_LEFT, FMT_DUAL_LEFT, FMT_CUE_RIGHT, FMT_PAREN_RIGHT, FMT_DUAL_RIGHT};
    // Two neighbouring ids, left then right, share a slot: 5 and 6 both give index 2,
    // FMT_DIALOGUE. In the second range 27 and 28 give FMT_DUAL_LEFT.
    if (id >= 1 && id <= 20)
        return rows[(id - 1) / 2];
    if (id >= 23 && id <= 34)
        return duals[(id - 23) / 2];
    return -1;
}

// Tenths of an inch, so that 0.1 steps compare exactly.
long Tenths(double inches) { return std::lround(inches * 10.0); }

} // namespace

int CSetupSheetModel::FirstPage(int recorded, bool tracking)
{
    if (recorded < 0 || recorded >= PAGE_COUNT || (recorded == PAGE_PRODUCTION && !tracking))
        return PAGE_GENERAL;
    return recorded;
}

void CSetupSheetModel::Load(const CPrintSetup& setup, const CFontEnumerator* fonts, bool tracking, bool revisionAnchor)
{
    m_values = setup;
    // The pointer is kept, so the enumerator must live as long as this model uses it. It may be
    // null: IsKnownFace and SizesOfFace then treat a face as unknown.
    m_fonts = fonts;
    m_tracking = tracking;
    m_revisionAnchor = revisionAnchor;
    m_paperWidth = float(setup.m_physicalWidth) / 1440.0f;
    m_paperHeight = float(setup.m_physicalHeight) / 1440.0f;
    m_printableRight = float(setup.m_physicalWidth - setup.m_insetRight) / 1440.0f;
    // The pages edit right margins as positions from the left paper edge.
    if (!m_values.m_rightFromLeftEdge) {
        // The flag is set together with the conversion, so that it is not applied twice. On paper
        // 8.5 inches wide a right margin of 1.0 becomes 7.5.
        m_values.m_rightFromLeftEdge = 1;
        for (float& right : m_values.m_rightMargins)
            right = m_paperWidth - right;
    }
    PARA_FORMAT* types = m_values.m_types;
    types[FMT_PAREN].flags = (types[FMT_PAREN].flags & ~TF_PRINT) | (types[FMT_DIALOGUE].flags & TF_PRINT);
    // The fonts come from the settings, not from the setup passed in.
    m_headerFont = CPrintSetup::ReadHeaderFont("Header");
    m_footerFont = CPrintSetup::ReadHeaderFont("Footer");
    m_productionNoticeShown = false;
}

void CSetupSheetModel::MakeFormat(CPrintSetup& setup) const
{
    // Assigns the PRINT_FORMAT part alone; the other members of setup keep their values.
    static_cast<PRINT_FORMAT&>(setup) = m_values;
    PARA_FORMAT* types = setup.m_types;
    types[FMT_DIALOGUE].flags &= ~TF_PARENS;
    types[FMT_PAREN].flags &= ~TF_PARENS;
    // Repeated from Load because the dialogue's print flag may have been edited since.
    types[FMT_PAREN].flags = (types[FMT_PAREN].flags & ~TF_PRINT) | (types[FMT_DIALOGUE].flags & TF_PRINT);
    if (setup.m_dialogueStyle == 2 || setup.m_dialogueStyle == 3) {
        types[FMT_PAREN].blankBefore = types[FMT_DIALOGUE].blankBefore;
        types[FMT_PAREN].blankWithin = types[FMT_DIALOGUE].blankWithin;
    }
    // Metrics worked out for the former face, size or margins no longer hold.
    setup.m_metricsValid = 0;
}

void CSetupSheetModel::Store(CPrintSetup& setup) const
{
    MakeFormat(setup);
    // Must follow MakeFormat, which overwrites the margins with the edited ones.
    setup.ClampMargins();
    setup.m_headerFont = m_headerFont;
    setup.m_footerFont = m_footerFont;
    // Written to the settings as well, since Load and LoadHeaderFooterFonts read the fonts from
    // there.
    CPrintSetup::SaveHeaderFont("Header", m_headerFont);
    CPrintSetup::SaveHeaderFont("Footer", m_footerFont);
}

void CSetupSheetModel::TakeFormat(const PRINT_FORMAT& format)
{
    m_values = format;
    if (!m_values.m_rightFromLeftEdge) {
        m_values.m_rightFromLeftEdge = 1;
        for (float& right : m_values.m_rightMargins)
            right = m_paperWidth - right;
    }
    PARA_FORMAT* types = m_values.m_types;
    types[FMT_PAREN].flags = (types[FMT_PAREN].flags & ~TF_PRINT) | (types[FMT_DIALOGUE].flags & TF_PRINT);
}

// ---- General

void CSetupSheetModel::RestoreDefaultFont()
{
    m_values.m_face = "Courier";
    m_values.m_pointSize = 12;
    m_values.m_lineSpacing = 240;
}

bool CSetupSheetModel::IsKnownFace(const CString& face) const
{
    return m_fonts && m_fonts->FindFont(face.Left(CFontEnumerator::FaceLength).GetString()) >= 0;
}

std::vector<int> CSetupSheetModel::SizesOfFace(const CString& face) const
{
    std::vector<int> sizes;
    const int at = m_fonts ? m_fonts->FindFont(face.Left(CFontEnumerator::FaceLength).GetString()) : -1;
    // A face that is not found, or a missing font list, gets the sizes 6 to 23.
    if (at < 0) {
        for (int points = 6; points <= 23; points++)
            sizes.push_back(points);
        return sizes;
    }
    const CFontEnumerator::FONT_ENTRY& entry = m_fonts->GetEntry(at);
    sizes.assign(entry.sizes, entry.sizes + entry.sizeCount);
    return sizes;
}

void CSetupSheetModel::SetPointSize(int points)
{
    m_values.m_pointSize = points;
    // A point is 20 twips, so 12 points give a spacing of 240, which is 6 lines per inch.
    m_values.m_lineSpacing = points * 20;
}

void CSetupSheetModel::ClampSizeAndSpacing()
{
    m_values.m_pointSize = std::clamp(m_values.m_pointSize, int(MinPointSize), int(MaxPointSize));
    // Must come after the size is clamped, because both limits are multiples of it.
    m_values.m_lineSpacing = std::clamp(m_values.m_lineSpacing, MinSpacingPerPoint * m_values.m_pointSize,
                                        MaxSpacingPerPoint * m_values.m_pointSize);
}

CString CSetupSheetModel::SpacingLabel(int spacing) const
{
    return CString::Formatted("twips   (%.2f lines per inch)", spacing > 0 ? 1440.0 / spacing : 0.0);
}

CSetupSheetModel::NUMBER_FORMAT CSetupSheetModel::CheckPageNumberFormat(CString* message)
{
    if (m_values.m_noPageNumbers)
        return NUMBER_FORMAT_OK;
    // Just the first 30 characters are searched, so a "#" after them counts as none. "#-#" has two
    // and gives NUMBER_FORMAT_MANY.
    const CString head = m_values.m_pageNumberFormat.Left(30);
    int pounds = 0;
    for (int i = 0; i < head.GetLength(); i++)
        pounds += head[i] == '#';
    if (pounds == 1)
        return NUMBER_FORMAT_OK;
    if (message)
        *message = pounds == 0 ? "The page number format string needs a pound character (#) to indicate where the "
                                 "page number goes.\n\r\rRestoring default..."
                               : "The page number format string may contain only single pound character (#).\n\r\r"
                                 "Restoring default...";
    m_values.m_pageNumberFormat = "#.";
    return pounds == 0 ? NUMBER_FORMAT_NONE : NUMBER_FORMAT_MANY;
}

CString CSetupSheetModel::TrimHeaderText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

// ---- Margins

float& CSetupSheetModel::MarginOf(int id)
{
    if (id == 21)
        return m_values.m_topMargin;
    if (id == 22)
        return m_values.m_bottomMargin;
    // The id must lie in 1 to 34. For others MarginSlot answers -1, which is no valid index.
    const int slot = MarginSlot(id);
    return id % 2 ? m_values.m_leftMargins[slot] : m_values.m_rightMargins[slot];
}

bool CSetupSheetModel::StepMargin(int id, int direction, double current, double partner, double& result) const
{
    const long next = Tenths(current) + (direction > 0 ? 1 : -1);
    if (id == 21 || id == 22) {
        // Top and bottom each stand from their own paper edge: neither below the quarter
        // inch a format keeps, and more than half an inch of text left between them.
        if (next < 3 || next + Tenths(partner) >= Tenths(m_paperHeight) - 5)
            return false;
    } else {
        if (next < 1)
            return false;
        // partner: the right value for a left edit, the left value for a right one.
        const long gap = id % 2 ? Tenths(partner) - next : next - Tenths(partner);
        // The column must stay wider than half an inch. With left at 1.5 and right at 2.1, a step
        // up leaves 21 - 16 = 5 and is refused; with right at 2.2 it leaves 6 and gives 1.6.
        if (gap <= 5)
            return false;
    }
    result = double(next) / 10.0;
    return true;
}

// ---- Paragraph Formats

bool CSetupSheetModel::SetDialogueStyle(int style)
{
    const int before = m_values.m_dialogueStyle;
    m_values.m_dialogueStyle = style;
    // Goes on only for a change into or out of style 2: 1 to 3 answers false, 1 to 2 true.
    if ((before == 2) == (style == 2))
        return false;
    PARA_FORMAT& dialogue = m_values.m_types[FMT_DIALOGUE];
    // Leaving style 2 takes the value of blankWithin, as the earlier blankBefore was overwritten
    // on entering.
    dialogue.blankBefore = style == 2 ? 0 : dialogue.blankWithin;
    return true;
}

// Places cue and dialogue at fixed distances from the action margins, so leaving does not bring
// back earlier margins. With action from 1.5 to 7.5, entering puts dialogue at 1.7 to 7.7 and
// leaving at 2.5 to 5.5, as far as the printable width allows.
void CSetupSheetModel::ApplyPlayStyleMargins(bool entering)
{
    float* left = m_values.m_leftMargins;
    float* right = m_values.m_rightMargins;
    const float actionLeft = left[FMT_ACTION];
    const float actionRight = right[FMT_ACTION];
    if (entering) {
        left[FMT_CUE] = actionLeft;
        left[FMT_DIALOGUE] = actionLeft + 0.2f;
        right[FMT_DIALOGUE] = actionRight + 0.2f;
        left[FMT_CUE_LEFT] = left[FMT_DUAL_LEFT];
        left[FMT_CUE_RIGHT] = left[FMT_DUAL_RIGHT];
        m_values.m_types[FMT_CUE].flags |= TF_BOLD;
    } else {
        left[FMT_CUE] = actionLeft + 2.2f;
        left[FMT_DIALOGUE] = actionLeft + 1.0f;
        // Standard dialogue stands inside the action's column: two inches in from its
        // right margin, never past the printable width.
        right[FMT_DIALOGUE] = std::min(actionRight - 2.0f, m_printableRight);
        // Keeps dialogue 0.6 inches wide beside a narrow action column: with action from 1.5 to
        // 4.0 the right edge would be 2.0, left of the dialogue's 2.5, and becomes 3.1.
        right[FMT_DIALOGUE] = std::max(right[FMT_DIALOGUE], left[FMT_DIALOGUE] + 0.6f);
        left[FMT_CUE_LEFT] = left[FMT_DUAL_LEFT] + 0.9f;
        left[FMT_CUE_RIGHT] = left[FMT_DUAL_RIGHT] + 0.9f;
        m_values.m_types[FMT_CUE].flags &= ~TF_BOLD;
    }
    // Entering keeps the dialogue's right margin on the paper as well.
    right[FMT_DIALOGUE] = std::min(right[FMT_DIALOGUE], m_printableRight);
}

int CSetupSheetModel::StepBlankLines(bool before, int current, int direction)
{
    // A direction of zero steps down like a negative one. The limit is 8 lines before a paragraph
    // and 4 within it.
    return std::clamp(current + (direction > 0 ? 1 : -1), 0, before ? 8 : 4);
}

// ---- Page Breaks

int CSetupSheetModel::BreakSlot(int position) { return kBreakSlots[std::clamp(position, 0, 9)]; }

int CSetupSheetModel::StepBreakValue(BREAK_EDIT edit, int current, int direction)
{
    // The upper limit depends on the edit; a step past it, or below 0, leaves the value at the
    // limit.
    const int high = edit == BREAK_AVOID_EDIT ? 20 : edit == BREAK_MIN_LINES_EDIT ? 10 : 25;
    return std::clamp(current + (direction > 0 ? 1 : -1), 0, high);
}
