/*
 * Carries hand-made line marks across a save or a new layout as records of paragraph index and
 * character. Build or a loading Serialize fills the records, and Apply then puts them on the
 * lines; loading alone marks nothing. The index is the only tie to a paragraph, so the chain given
 * to Apply must match the one the records came from.
 */
#include "format/CParaMarkList.h"

#include "common/ArchiveHelpers.h"
#include "content/CParagraph.h"
#include "platform/base/CArchive.h"

namespace {


int FindLineOf(const CParagraph* para, int ch)
{
    const int count = para->GetLineCount();
    for (int i = 0; i < count; i++) {
        const PARA_LINE* l = para->GetLineRecord(i);
        if (ch >= l->start && (ch < l->start + l->length || (l->length == 0 && ch == l->start)))
            return i;
    }
    return -1;
}

} // namespace

void CParaMarkList::Build(CParagraph* first)
{
    m_records.clear();
    m_first = first;
    int index = 0;
    for (CParagraph* p = first; p; p = p->GetNext(), index++) {
        // By the character each mark keeps to: the same records in every layout.
        for (const CParagraph::HAND_MARK& m : p->GetHandMarks(m_flags)) {
            PARA_MARK r;
            r.para = index;
            r.ch = WORD(m.position);
            r.kind = (m.bits & LINE_MANUAL_MARK) ? 1 : 0;
            m_records.push_back(r);
        }
    }
}

void CParaMarkList::Apply(CParagraph* first) const
{
    std::vector<CParagraph*> paras;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        // Every paragraph is cleared before any record is applied, so marks without a record
        // disappear.
        p->ClearHandMarks(m_flags);
        paras.push_back(p);
    }
    for (const PARA_MARK& r : m_records) {
        if (r.para < 0 || size_t(r.para) >= paras.size())
            continue;
        CParagraph* p = paras[size_t(r.para)];
        const int line = FindLineOf(p, r.ch);
        if (line < 0)
            continue;
        const WORD bits = MarkBits(p, line, r);
        if (!bits)
            continue;
        // An empty line has no character for a mark to keep to, so its flags are set directly.
        if (p->GetLineRecord(line)->length)
            p->AddHandMark(line, r.ch, bits);
        else
            p->GetLineRecord(line)->flags |= bits;
    }
}

void CParaMarkList::Serialize(CArchive& ar, CParagraph* first)
{
    if (ar.IsStoring()) {
        ar << int(m_records.size());
        for (const PARA_MARK& r : m_records) {
            ar << r.para << r.ch;
            if (m_withKind)
                ar << r.kind;
        }
        SerializeExtensionBlock(ar);
        return;
    }
    m_first = first;
    m_records.clear();
    int count = 0;
    ar >> count;
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "marks");
    // A record takes 4 + 2 bytes, plus 1 with the kind. Checking before the resize keeps a damaged
    // count from causing a huge allocation.
    ar.CheckAvailable(ULONGLONG(count), m_withKind ? 7 : 6);
    m_records.resize(size_t(count));
    for (PARA_MARK& r : m_records) {
        ar >> r.para >> r.ch;
        if (m_withKind)
            ar >> r.kind;
    }
    SerializeExtensionBlock(ar);
}

// The result depends on LINE_REVISED as it stands now, so the revision flags must be set before
// Apply runs.
WORD CManualMarkList::MarkBits(const CParagraph* para, int line, const PARA_MARK& record) const
{
    const PARA_LINE* l = para->GetLineRecord(line);
    if (record.kind == 1 && !(l->flags & LINE_REVISED))
        return LINE_MANUAL_MARK;
    if (record.kind == 0 && (l->flags & LINE_REVISED))
        return LINE_GAP_MARK;
    return 0;
}

WORD CForcedPgBrkList::MarkBits(const CParagraph*, int, const PARA_MARK&) const { return LINE_FORCED_BREAK; }
