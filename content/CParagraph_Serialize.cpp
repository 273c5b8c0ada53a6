/*
 * Stores and loads a paragraph's fields and scrambled text, and separately its line table, and
 * tests a paragraph in memory for contradictory values. Loading follows the order of storing, with
 * the flags read first because they decide whether a scene record follows. The text has to be in
 * place before the line table is read, since each line is checked against the text length. A
 * loaded text that does not end in a space is given up, and the corruption check tests the same
 * rule.
 */
#include "content/CParagraph.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/TextScramble.h"
#include "platform/base/CArchive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

enum { TextRun = 256, MaxStoredLines = 32767 };

} // namespace

void CParagraph::Serialize(CArchive& ar, const char* password)
{
    if (ar.IsStoring()) {
        ar << m_flags << m_flags2 << m_type << m_bookmarks << m_textLen;
        if (m_flags & PARA_SCENE_RECORD) {
            // The reader goes by the flag alone, so a missing record is written as an empty one to
            // keep the fields in step.
            const SCENE_RECORD empty;
            const SCENE_RECORD& r = m_scene ? *m_scene : empty;
            ar << r.number << r.extension << r.insertionLevel << WORD(1) << WORD(1) << r.omitId;
        }
        WriteText(ar, password);
        SerializeExtensionBlock(ar);
        return;
    }
    WORD length = 0;
    ar >> m_flags >> m_flags2 >> m_type >> m_bookmarks >> length;
    m_scene.reset();
    if (m_flags & PARA_SCENE_RECORD) {
        auto r = std::make_unique<SCENE_RECORD>();
        WORD reserved1, reserved2;
        ar >> r->number >> r->extension >> r->insertionLevel >> reserved1 >> reserved2 >> r->omitId;
        m_scene = std::move(r);
    } else {
        // A lock without a scene record counts as corrupt in IsCorrupt, so it is dropped.
        m_flags &= BYTE(~PARA_SCENE_LOCKED);
    }
    FreeText();
    if (length == 0 || length >= DamagedLength)
        return;
    ReadText(ar, length, password);
    SerializeExtensionBlock(ar);
    // Judged only after the extension block is read, so the archive position is right even when
    // the text is dropped.
    if (m_text[length - 1] != ' ')
        FreeText();
}

// Scrambles a copy, so the text in memory stays readable. The position returned by one run starts
// the next: 600 characters go out as 256, 256 and 88 under one continuous scramble.
void CParagraph::WriteText(CArchive& ar, const char* password) const
{
    BYTE buffer[TextRun];
    int pos = 0;
    for (int done = 0; done < m_textLen;) {
        const int n = std::min(int(m_textLen) - done, int(TextRun));
        std::memcpy(buffer, m_text + done, size_t(n));
        pos = CTextScramble::Apply(buffer, n, password, pos);
        ar.Write(buffer, UINT(n));
        done += n;
    }
}

void CParagraph::ReadText(CArchive& ar, int length, const char* password)
{
    ar.CheckAvailable(ULONGLONG(length));
    // Room for a terminating zero too, as the texts set in memory have.
    ReserveText(length + 1);
    m_text[length] = '\0';
    // Zero until all runs are in, so a read that throws leaves no half-read text counted.
    m_textLen = 0;
    int pos = 0;
    for (int done = 0; done < length;) {
        const int n = std::min(length - done, int(TextRun));
        BYTE* run = reinterpret_cast<BYTE*>(m_text + done);
        ar.ReadExact(run, UINT(n));
        pos = CTextScramble::Apply(run, n, password, pos);
        done += n;
    }
    m_textLen = WORD(length);
    m_marks.RemoveAll();
}

void CParagraph::SerializeLines(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_lineCount);
        for (int i = 0; i < m_lineCount; i++) {
            const PARA_LINE& l = m_lines[i];
            ar << l.start << l.flags << l.length << l.reserved << l.x;
        }
        SerializeExtensionBlock(ar);
        return;
    }
    DWORD count = 0;
    ar >> count;
    if (count > MaxStoredLines)
        ar.ThrowDamage(CArchiveException::badIndex, "line table");
    // Four WORDs and an int make 12 bytes per stored line.
    ar.CheckAvailable(count, 12);
    SetLineCount(0);
    ReserveLines(int(count));
    for (DWORD i = 0; i < count; i++) {
        PARA_LINE l{};
        ar >> l.start >> l.flags >> l.length >> l.reserved >> l.x;
        if (int(l.start) + int(l.length) > int(m_textLen))
            ar.ThrowDamage(CArchiveException::badIndex, "line table");
        // A negative x stands for a revised line: -720 becomes 720 with LINE_REVISED set.
        // INT32_MIN has no positive counterpart and is clamped.
        if (l.x < 0) {
            l.x = l.x == INT32_MIN ? INT32_MAX : -l.x;
            l.flags |= LINE_REVISED;
        }
        m_lines[i] = l;
        // Raised line by line, so an exception leaves only filled lines counted.
        SetLineCountField(int(i) + 1);
    }
    SerializeExtensionBlock(ar);
}

bool CParagraph::IsCorrupt() const
{
    TraceStep("CParagraph::IsCorrupt");
    const int capacity = GetTextCapacity();
    if (m_text && m_textLen > capacity) {
        ReportCorruptValues(100, "LNGTH/ALLOC", m_textLen, capacity);
        return true;
    }
    if (capacity > MaxTextStorage) {
        ReportCorruptValue(200, "ALLOC", capacity);
        return true;
    }
    if (m_textLen >= DamagedLength) {
        ReportCorruptValue(300, "LNGTH", m_textLen);
        return true;
    }
    if (m_lineCount < 0) {
        ReportCorruptValue(400, "LNS", m_lineCount);
        return true;
    }
    if (m_type > PT_CUE) {
        ReportCorruptValue(500, "TYP", m_type);
        return true;
    }
    if ((m_flags & PARA_SCENE_RECORD) && !m_scene) {
        ReportCorruptCode(600);
        return true;
    }
    if (m_scene && m_scene->number.IsEmpty()) {
        ReportCorruptPtr(700, this);
        return true;
    }
    if (m_scene && !(m_flags & PARA_SCENE_RECORD)) {
        ReportCorruptPtr(800, this);
        return true;
    }
    if ((m_flags & PARA_SCENE_LOCKED) && !(m_flags & PARA_SCENE_RECORD)) {
        ReportCorruptCode(900);
        return true;
    }
    if ((m_flags & PARA_DUAL_LEFT) && (m_flags & PARA_DUAL_RIGHT)) {
        ReportCorruptCode(1000);
        return true;
    }
    // The length test at the top has already kept this index within the storage.
    if (m_text && m_textLen > 0 && m_text[m_textLen - 1] != ' ') {
        ReportCorruptValue(1100, "CHR", BYTE(m_text[m_textLen - 1]));
        return true;
    }
    if (m_lineCount > 0 && (!m_lines || m_lineCount > m_lineCapacity)) {
        ReportCorruptCode(1200);
        return true;
    }
    return false;
}
