// The hand-made line marks of the script, gathered for the document file: the manual
// revision marks (line flags 0x02 manual mark, 0x04 gap mark) and the forced page breaks
// (0x08). A record names a paragraph by its index from the list's first paragraph and the
// character the mark keeps to (CParagraph::GetHandMarks), which no layout moves: Build
// gathers them from the paragraphs, Apply puts them back on whatever lines hold those
// characters now.
#pragma once

#include "platform/base/Types.h"

#include <vector>

class CArchive;
class CParagraph;

struct PARA_MARK {
    int para = 0;  // index from the first paragraph
    WORD ch = 0;   // character position inside the marked line
    BYTE kind = 0; // manual marks: 1 manual mark, 0 gap mark
};

class CParaMarkList {
public:
    virtual ~CParaMarkList() = default;

    // Empties the list and gathers one record per line that carries the list's flags,
    // walking the paragraphs from first along their next links.
    void Build(CParagraph* first);
    // Clears the list's flags on every line from the first paragraph on, then sets them
    // back on the line of each record's paragraph that holds its position; a record whose
    // paragraph or line is not found is skipped.
    void Apply(CParagraph* first) const;
    // Record count (int32), per record the paragraph index (int32), the position (uint16)
    // and, for manual marks, the kind (uint8); an extension block. Loading bounds the
    // count by the bytes left and sets the first paragraph to `first`.
    void Serialize(CArchive& ar, CParagraph* first);
    void RemoveAll() { m_records.clear(); }

    int GetCount() const { return int(m_records.size()); }
    const PARA_MARK& GetRecord(int i) const { return m_records[size_t(i)]; }
    CParagraph* GetFirst() const { return m_first; }

protected:
    CParaMarkList(WORD flags, bool withKind) : m_flags(flags), m_withKind(withKind) {}
    // The bits a record puts on the line that holds its character (none: it is dropped).
    virtual WORD MarkBits(const CParagraph* para, int line, const PARA_MARK& record) const = 0;

    std::vector<PARA_MARK> m_records;
    CParagraph* m_first = nullptr;
    WORD m_flags;
    bool m_withKind;
};

class CManualMarkList : public CParaMarkList {
public:
    CManualMarkList() : CParaMarkList(0x02 | 0x04, true) {}

protected:
    // A manual record marks a line without a revision mark; a gap record takes the mark
    // back from a line that carries one.
    WORD MarkBits(const CParagraph* para, int line, const PARA_MARK& record) const override;
};

class CForcedPgBrkList : public CParaMarkList {
public:
    CForcedPgBrkList() : CParaMarkList(0x08, false) {}

protected:
    WORD MarkBits(const CParagraph* para, int line, const PARA_MARK& record) const override;
};
