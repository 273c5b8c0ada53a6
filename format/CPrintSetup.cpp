/*
 * Fills a print format with its factory values, keeps edited margins within usable limits, and
 * packs the header and footer into one string and back. Resetting, clamping, flipping and
 * SetHeaderFooter clear m_metricsValid, so metrics taken from the old values no longer count as
 * valid. The meaning of a right margin depends on m_rightFromLeftEdge: it is a distance from the
 * left edge of the paper or from the right one.
 */
#include "format/CPrintSetup.h"

#include <algorithm>

namespace {

// One row of factory values for a paragraph slot, copied field by field in SetFactoryDefaults. The
// margins are in inches, the right one measured from the left edge.
struct TYPE_DEFAULT {
    int slot, before, within, after, flags, avoid, minLines, breakStyle;
    float left, right;
};

// "Standard setup for feature film". Slots not listed are all zero.
const TYPE_DEFAULT kTypeDefaults[] = {
    {FMT_ACTION, 1, 0, 0, 0x340, 2, 2, 1, 1.5f, 7.5f},
    {FMT_DIALOGUE, 0, 0, 0, 0x340, 7, 2, 1, 2.8f, 6.1f},
    {FMT_TRANS_IN, 1, 0, 0, 0x351, 2, 2, 2, 1.5f, 7.5f},
    {FMT_TRANS_OUT, 1, 0, 0, 0x741, 2, 2, 2, 5.9f, 7.5f},
    {FMT_SCENE, 1, 0, 0, 0x351, 2, 0, 2, 1.5f, 7.5f},
    {FMT_ACT, 1, 0, 3, 0x391, 2, 2, 2, 1.5f, 7.5f},
    {FMT_SEQUENCE, 1, 0, 3, 0x390, 2, 2, 2, 1.5f, 7.5f},
    {FMT_CUSTOM, 1, 0, 0, 0x300, 2, 2, 1, 1.5f, 7.5f},
    {FMT_CUE, 1, 0, 0, 0x351, 2, 2, 2, 4.0f, 7.8f},
    {FMT_CUE_LEFT, 0, 0, 0, 0, 0, 0, 0, 2.5f, 4.9f},
    {FMT_CUE_RIGHT, 0, 0, 0, 0, 0, 0, 0, 5.8f, 8.2f},
    {FMT_DUAL_LEFT, 0, 0, 0, 0, 0, 0, 0, 1.7f, 4.7f},
    {FMT_DUAL_RIGHT, 0, 0, 0, 0, 0, 0, 0, 5.0f, 8.0f},
    {FMT_PAREN_LEFT, 0, 0, 0, 0, 0, 0, 0, 2.0f, 4.4f},
    {FMT_PAREN_RIGHT, 0, 0, 0, 0, 0, 0, 0, 5.3f, 7.7f},
    {FMT_PAREN, 0, 0, 0, 0x350, 2, 2, 2, 3.3f, 5.5f},
};

// The unused slots sit far off the page; their right margin is never read, but stays
// clear of the left one so that clamping after an edit leaves it alone.
constexpr float kUnusedLeft = 100.0f;
// ClampMargins wants at least 0.3 between the two, here 100.3, so 100.5 passes unchanged.
constexpr float kUnusedRight = 100.5f;

} // namespace

CPrintSetup::CPrintSetup()
{
    std::fill(std::begin(m_lockedLeft), std::end(m_lockedLeft), 2160);
    std::fill(std::begin(m_lockedRight), std::end(m_lockedRight), 10800);
    std::fill(std::begin(m_lockedWidths), std::end(m_lockedWidths), 144);
    std::fill(std::begin(m_lockedBoldWidths), std::end(m_lockedBoldWidths), 144);
    SetFactoryDefaults();
    m_metricsValid = 0;
}

CPrintSetup::~CPrintSetup() = default;

void CPrintSetup::SetFactoryDefaults()
{
    // Assigns only the PRINT_FORMAT part of the object. It must come first, since it would wipe
    // out the table values set below.
    static_cast<PRINT_FORMAT&>(*this) = PRINT_FORMAT();
    m_slug.SetText("REVISED %");
    for (const TYPE_DEFAULT& d : kTypeDefaults) {
        PARA_FORMAT& f = m_types[d.slot];
        f.blankBefore = d.before;
        f.blankWithin = d.within;
        f.blankAfter = d.after;
        f.flags = d.flags;
        f.avoidAllowance = d.avoid;
        f.minLines = d.minLines;
        f.breakStyle = BYTE(d.breakStyle);
        m_leftMargins[d.slot] = d.left;
        m_rightMargins[d.slot] = d.right;
    }
    for (int slot : {FMT_UNUSED5, FMT_UNUSED8}) {
        m_leftMargins[slot] = kUnusedLeft;
        m_rightMargins[slot] = kUnusedRight;
    }
    m_metricsValid = 0;
}

void CPrintSetup::ClampMargins()
{
    for (int i = 0; i < FORMAT_SLOTS; i++) {
        // The left margin is settled first because the right one's floor builds on it: 0.05 and
        // 0.2 become 0.1 and 0.4. Measured from the right edge, the right margin has only its own
        // floor of 0.1.
        m_leftMargins[i] = std::max(m_leftMargins[i], 0.1f);
        const float least = m_rightFromLeftEdge ? m_leftMargins[i] + 0.3f : 0.1f;
        m_rightMargins[i] = std::max(m_rightMargins[i], least);
    }
    for (float* at : {&m_revisionMarkAt, &m_leftSceneAt, &m_rightSceneAt, &m_moreAt, &m_bottomContinuedAt,
                      &m_pageNumberAcross, &m_pageNumberDown})
        *at = std::max(*at, 0.1f);
    m_topMargin = std::max(m_topMargin, 0.25f);
    m_bottomMargin = std::max(m_bottomMargin, 0.25f);
    m_metricsValid = 0;
    // Called last, once the values have been clamped.
    SaveRevisionDefaults();
}

void CPrintSetup::FlipRightMargins()
{
    m_rightFromLeftEdge = !m_rightFromLeftEdge;
    // The width is converted from twips to inches: 12240 / 1440 = 8.5, so a right margin of 7.5
    // becomes 1.0. A second flip turns it back, apart from float rounding.
    const float width = float(m_physicalWidth) / 1440.0f;
    for (float& right : m_rightMargins)
        right = width - right;
    m_metricsValid = 0;
}

BOOL CPrintSetup::SetHeaderFooter(const CString& header, WORD headerAlign, const CString& footer, WORD footerAlign)
{
    // Both lengths are checked before anything is assigned, so a refused call leaves the old texts
    // and alignments in place.
    if (header.GetLength() > MaxHeaderFooterText || footer.GetLength() > MaxHeaderFooterText)
        return FALSE;
    m_headerText = header;
    m_footerText = footer;
    m_headerAlign = headerAlign;
    m_footerAlign = footerAlign;
    m_metricsValid = 0;
    return TRUE;
}

CString CPrintSetup::BuildHeaderFooterText() const
{
    // The setter keeps both texts within a length byte; a longer one is cut here rather
    // than written with a wrong length that would lose both texts on the next load.
    const CString header = m_headerText.Left(MaxHeaderFooterText);
    const CString footer = m_footerText.Left(MaxHeaderFooterText);
    CString s("%+");
    // An empty text writes a zero byte here, so the result must be handled by its length and not
    // as null-terminated text.
    s += char(BYTE(header.GetLength()));
    s += char(BYTE(footer.GetLength()));
    s += header;
    s += footer;
    s += '\1';
    s += '\1';
    // Each alignment goes low byte first. With two marks, two lengths, two filler bytes and these
    // four, the string is ten longer than its texts: "Draft" with no footer takes 15.
    for (WORD align : {m_headerAlign, m_footerAlign}) {
        s += char(BYTE(align & 0xFF));
        s += char(BYTE(align >> 8));
    }
    return s;
}

void CPrintSetup::ParseHeaderFooterText(const CString& stored)
{
    // Cleared first, so a string rejected below leaves empty texts aligned left.
    m_headerText.Empty();
    m_footerText.Empty();
    m_headerAlign = HF_ALIGN_LEFT;
    m_footerAlign = HF_ALIGN_LEFT;
    if (stored.GetLength() <= 3 || stored[0] != '%' || stored[1] != '+')
        return;
    // Read as BYTE because char may be signed, which would turn a length of 200 into -56.
    const int headerLength = BYTE(stored[2]);
    const int footerLength = BYTE(stored[3]);
    // The exact total also proves the later reads in range: the last one, at + 3, is the final
    // character.
    if (stored.GetLength() != headerLength + footerLength + 10)
        return;
    m_headerText = stored.Mid(4, headerLength);
    m_footerText = stored.Mid(4 + headerLength, footerLength);
    const int at = 4 + headerLength + footerLength + 2;
    // Low byte first, as written: the bytes 0x02, 0x01 give 0x0102.
    m_headerAlign = WORD(BYTE(stored[at]) | (BYTE(stored[at + 1]) << 8));
    m_footerAlign = WORD(BYTE(stored[at + 2]) | (BYTE(stored[at + 3]) << 8));
}
