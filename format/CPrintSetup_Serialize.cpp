/*
 * Stores and loads the script format as one fixed sequence of fields, with no names or lengths
 * between most of them. The storing and loading halves of Serialize must therefore name the same
 * fields with the same types in the same order. Small values share tagged double words, and the
 * slug, the header text and the extension block have routines of their own. A load writes straight
 * into the object and is judged by HasUsableValues only at the end.
 */
#include "common/ArchiveHelpers.h"
#include "format/CPrintSetup.h"
#include "platform/base/CArchive.h"

#include <cmath>

namespace {

constexpr BYTE kPackedA = 0xAB;
constexpr BYTE kPackedB = 3;

// The tag is the low byte and the values follow: a fudge of 2 and a weight of 12 under 0xAB give
// 0x000C02AB. Each value keeps only its low 8 bits.
DWORD PackWord(BYTE tag, int byte1, int byte2) { return DWORD(tag) | (DWORD(BYTE(byte1)) << 8) | (DWORD(BYTE(byte2)) << 16); }

// The largest values a format may carry: beyond them a page cannot be laid out, and
// device arithmetic in twips would overflow.
constexpr int kMaxPointSize = 1000;
constexpr int kMaxLineSpacing = 14400; // ten inches
constexpr int kMaxBlankLines = 99;
constexpr int kMaxLineCount = 999;
// 1000 inches are 1,440,000 twips, which leaves an int ample room for sums of positions.
constexpr float kMaxInches = 1000.0f;

// A damaged file can hold NaN or infinity, which could not be rounded to twips.
bool UsableInches(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxInches; }
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

} // namespace

bool CPrintSetup::HasUsableValues() const
{
    // A line spacing of 0 is refused because line counts divide by the line height, and a point
    // size of 0 because fonts and screen units scale by it.
    if (!InRange(m_pointSize, 1, kMaxPointSize) || !InRange(m_lineSpacing, 1, kMaxLineSpacing))
        return false;
    for (const PARA_FORMAT& f : m_types)
        if (!InRange(f.blankBefore, 0, kMaxBlankLines) || !InRange(f.blankWithin, 0, kMaxBlankLines) ||
            !InRange(f.blankAfter, 0, kMaxBlankLines) || !InRange(f.avoidAllowance, 0, kMaxLineCount) ||
            !InRange(f.minLines, 0, kMaxLineCount))
            return false;
    for (int i = 0; i < FORMAT_SLOTS; i++)
        if (!UsableInches(m_leftMargins[i]) || !UsableInches(m_rightMargins[i]))
            return false;
    for (float v : {m_topMargin, m_bottomMargin, m_pageNumberAcross, m_pageNumberDown, m_leftSceneAt, m_rightSceneAt,
                    m_revisionMarkAt, m_moreAt, m_slugIndent, m_bottomContinuedAt})
        if (!UsableInches(v))
            return false;
    return true;
}

void CPrintSetup::Serialize(CArchive& ar, int keepSlugColour)
{
    PARA_FORMAT& dialogue = m_types[FMT_DIALOGUE];
    // Cleared before storing and again after loading, so the flag neither reaches an archive nor
    // comes in from one. Storing therefore changes the format in memory too.
    dialogue.flags &= ~TF_PARENS;

    if (ar.IsStoring()) {
        ar << m_dialogueConsolidation << m_sceneConsolidation << m_pageConsolidation;
        ar << PackWord(kPackedA, m_revisionFudge, m_pageIntegrityWeight);
        ar << m_slugIndent << m_slugAlign << m_revisionMarkAt;
        m_slug.Serialize(ar, keepSlugColour);
        ar << m_revisionMark << BuildHeaderFooterText();
        // The constant 0 holds a reserved place that loading reads and drops; the zero byte after
        // the line spacing does the same.
        ar << m_continuedScenes << int(0) << m_bottomContinuedAt;
        ar << m_omittedString << m_andString << m_thruString;
        ar << m_face << m_description << m_pointSize;
        ar << PackWord(kPackedB, m_preSubNumbers, m_revisionDepth);
        ar << m_lineSpacing << BYTE(0);
        ar << m_moreAtCue << m_moreString << m_moreAt;
        ar << m_numberPageOne << m_actIndicator << m_sequenceIndicator;
        ar << m_contdString << m_pageNumberFormat;
        ar << m_pageNumberAcross << m_pageNumberDown;
        ar << m_noPageNumbers << m_dialogueStyle << m_breakPageType;
        // Two switches share one int: bit 0 is bold scene numbers and bit 1 the reference edge of
        // the right margins, so the defaults are stored as 2.
        ar << int((m_boldSceneNumbers ? 1 : 0) | (m_rightFromLeftEdge ? 2 : 0));
        ar << m_rightSceneNumbers << m_leftSceneAt << m_rightSceneAt;
        ar << m_bottomMargin << m_topMargin;
        // The blank line counts go out as after, before, within, and loading has to follow that
        // order.
        for (int i = 0; i < FORMAT_SLOTS; i++) {
            const PARA_FORMAT& f = m_types[i];
            ar << f.breakStyle << f.reserved;
            ar << f.blankAfter << f.blankBefore << f.blankWithin << f.flags << f.avoidAllowance << f.minLines
               << f.pushLeftAnchor;
            ar << m_leftMargins[i] << m_rightMargins[i];
        }
        ar << m_encloseIndicators << m_combineIndicators;
        SerializeExtensionBlock(ar);
        return;
    }

    // Cleared before the first read, so that a load which throws halfway does not leave old device
    // metrics marked valid.
    m_metricsValid = 0;
    int reserved = 0;
    BYTE reservedByte = 0;
    DWORD packed = 0;
    CString text;

    ar >> m_dialogueConsolidation >> m_sceneConsolidation >> m_pageConsolidation;
    ar >> packed;
    // The double word is consumed whatever its tag. With another tag the fudge and weight keep the
    // values they had before the load.
    if (BYTE(packed) == kPackedA) {
        m_revisionFudge = BYTE(packed >> 8);
        m_pageIntegrityWeight = BYTE(packed >> 16);
    }
    ar >> m_slugIndent >> m_slugAlign >> m_revisionMarkAt;
    m_slug.Serialize(ar, keepSlugColour);
    ar >> m_revisionMark >> text;
    ParseHeaderFooterText(text);
    ar >> m_continuedScenes >> reserved >> m_bottomContinuedAt;
    ar >> m_omittedString >> m_andString >> m_thruString;
    ar >> m_face >> m_description >> m_pointSize;
    ar >> packed;
    if (BYTE(packed) == kPackedB) {
        m_preSubNumbers = BYTE(packed >> 8);
        m_revisionDepth = BYTE(packed >> 16);
    }
    // A depth out of range is replaced by the default instead of refusing the whole format.
    if (m_revisionDepth < 1 || m_revisionDepth > 3)
        m_revisionDepth = 2;
    ar >> m_lineSpacing >> reservedByte;
    ar >> m_moreAtCue >> m_moreString >> m_moreAt;
    ar >> m_numberPageOne >> m_actIndicator >> m_sequenceIndicator;
    ar >> m_contdString >> m_pageNumberFormat;
    ar >> m_pageNumberAcross >> m_pageNumberDown;
    ar >> m_noPageNumbers >> m_dialogueStyle >> m_breakPageType;
    int switches = 0;
    ar >> switches;
    m_boldSceneNumbers = (switches & 1) ? 1 : 0;
    m_rightFromLeftEdge = (switches & 2) ? 1 : 0;
    ar >> m_rightSceneNumbers >> m_leftSceneAt >> m_rightSceneAt;
    ar >> m_bottomMargin >> m_topMargin;
    for (int i = 0; i < FORMAT_SLOTS; i++) {
        PARA_FORMAT& f = m_types[i];
        ar >> f.breakStyle >> f.reserved;
        ar >> f.blankAfter >> f.blankBefore >> f.blankWithin >> f.flags >> f.avoidAllowance >> f.minLines >>
            f.pushLeftAnchor;
        ar >> m_leftMargins[i] >> m_rightMargins[i];
    }
    ar >> m_encloseIndicators >> m_combineIndicators;
    // Read before the values are judged, so a refused format has still been read to its end.
    SerializeExtensionBlock(ar);
    dialogue.flags &= ~TF_PARENS;
    // By now the members are already overwritten. A caller that wants its previous format back
    // must have copied the PRINT_FORMAT part beforehand.
    if (!HasUsableValues())
        ar.ThrowDamage(CArchiveException::badSchema, "CPrintSetup");
}
