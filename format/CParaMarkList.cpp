#include "format/CParaMarkList.h"

#include "common/ArchiveHelpers.h"
#include "content/CParagraph.h"
#include "platform/base/CArchive.h"

namespace {

// The middle of the line; 1 instead of 0 for a line at offset 0 that has text.
WORD MarkPosition(const PARA_LINE& line)
{
    const int mid = line.start + line.length / 2;
    if (mid == 0 && line.length > 0)
        return 1;
    return WORD(mid);
}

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
        for (int i = 0; i < p->GetLineCount(); i++) {
            const PARA_LINE* l = p->GetLineRecord(i);
            if (!(l->flags & m_flags))
                continue;
            PARA_MARK r;
            r.para = index;
            r.ch = MarkPosition(*l);
            r.kind = (l->flags & LINE_MANUAL_MARK) ? 1 : 0;
            m_records.push_back(r);
        }
    }
}

void CParaMarkList::Apply(CParagraph* first) const
{
    std::vector<CParagraph*> paras;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        for (int i = 0; i < p->GetLineCount(); i++)
            p->GetLineRecord(i)->flags &= WORD(~m_flags);
        paras.push_back(p);
    }
    for (const PARA_MARK& r : m_records) {
        if (r.para < 0 || size_t(r.para) >= paras.size())
            continue;
        CParagraph* p = paras[size_t(r.para)];
        const int line = FindLineOf(p, r.ch);
        if (line >= 0)
            SetMark(p, line, r);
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
    ar.CheckAvailable(ULONGLONG(count), m_withKind ? 7 : 6);
    m_records.resize(size_t(count));
    for (PARA_MARK& r : m_records) {
        ar >> r.para >> r.ch;
        if (m_withKind)
            ar >> r.kind;
    }
    SerializeExtensionBlock(ar);
}

void CManualMarkList::SetMark(CParagraph* para, int line, const PARA_MARK& record) const
{
    PARA_LINE* l = para->GetLineRecord(line);
    if (record.kind == 1 && !(l->flags & LINE_REVISED))
        l->flags |= LINE_MANUAL_MARK;
    else if (record.kind == 0 && (l->flags & LINE_REVISED))
        l->flags |= LINE_GAP_MARK;
}

void CForcedPgBrkList::SetMark(CParagraph* para, int line, const PARA_MARK&) const
{
    para->GetLineRecord(line)->flags |= LINE_FORCED_BREAK;
}
