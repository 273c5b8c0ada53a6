/*
 * Moves numbers, strings and collections between memory and a CFile through one buffer, in one
 * direction fixed at construction. Numbers take a short path while they fit the buffer and
 * otherwise fall back on Write or ReadExact, which flush, refill and raise the errors. The
 * collections store a count and then their elements, and on loading test the count against the
 * remaining bytes before they grow. A storing archive must be closed before its file, or the
 * buffered tail is lost.
 */
#include "platform/base/CArchive.h"

#include "platform/base/Collections.h"

#include <algorithm>
#include <bit>
#include <cstring>

// WriteLE and ReadLE copy numbers byte for byte as memory holds them, so a big-endian build would
// write a different format.
static_assert(std::endian::native == std::endian::little, "stored forms are little-endian");

// The buffer has at least 64 bytes, so that an eight-byte number fits once it has been flushed.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_loading((mode & load) != 0), m_buffer(size_t(std::max(bufferSize, 64)))
{
}

CArchive::~CArchive()
{
    // Destroying an archive that was not closed discards what it buffered: the caller's
    // exception handling decides what becomes of the file.
}

void CArchive::Write(const void* data, UINT count)
{
    if (m_loading)
        ThrowDamage(CArchiveException::readOnly);
    // An empty array has no data pointer at all: nothing to copy from it.
    if (count == 0)
        return;
    const auto* in = static_cast<const BYTE*>(data);
    m_offset += count;
    // A block as large as the buffer goes straight to the file. What was buffered earlier must go
    // out first, or the bytes would land in the wrong order.
    if (count >= m_buffer.size()) {
        Flush();
        m_file->Write(in, count);
        return;
    }
    if (m_bufPos + count > m_buffer.size())
        Flush();
    std::memcpy(m_buffer.data() + m_bufPos, in, count);
    m_bufPos += count;
}

void CArchive::FillBuffer(UINT needed)
{
    // Keep unread bytes, then top the buffer up from the file.
    const size_t unread = m_bufLen - m_bufPos;
    if (unread && m_bufPos)
        std::memmove(m_buffer.data(), m_buffer.data() + m_bufPos, unread);
    // After the move the unread bytes start at 0 and new ones are added behind them. If m_bufLen
    // is still 0 after the file read, Read takes that as the end of the file.
    m_bufLen = unread;
    m_bufPos = 0;
    if (needed > m_buffer.size())
        m_buffer.resize(needed);
    m_bufLen += m_file->Read(m_buffer.data() + m_bufLen, UINT(m_buffer.size() - m_bufLen));
}

UINT CArchive::Read(void* data, UINT count)
{
    if (!m_loading)
        ThrowDamage(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(data);
    UINT done = 0;
    while (done < count) {
        if (m_bufPos == m_bufLen) {
            const UINT rest = count - done;
            // The buffer is empty here, so a large rest can bypass it without losing order. With a
            // 4096-byte buffer holding 100 unread bytes, a read of 5000 copies 100 and then takes
            // 4900 directly.
            if (rest >= m_buffer.size()) {
                const UINT n = m_file->Read(out + done, rest);
                done += n;
                break;
            }
            FillBuffer(1);
            if (m_bufLen == 0)
                break;
        }
        const size_t n = std::min<size_t>(count - done, m_bufLen - m_bufPos);
        std::memcpy(out + done, m_buffer.data() + m_bufPos, n);
        m_bufPos += n;
        done += UINT(n);
    }
    m_offset += done;
    return done;
}

// On a short read the bytes that were there have already been consumed, so the exception carries
// the offset where the data ended.
void CArchive::ReadExact(void* data, UINT count)
{
    if (Read(data, count) != count)
        ThrowDamage(CArchiveException::endOfFile);
}

template <typename T>
void CArchive::WriteLE(T v)
{
    // In a loading archive, or with too little room, this falls through to Write, which raises
    // readOnly or flushes first.
    if (!m_loading && m_bufPos + sizeof(T) <= m_buffer.size()) {
        std::memcpy(m_buffer.data() + m_bufPos, &v, sizeof(T));
        m_bufPos += sizeof(T);
        m_offset += sizeof(T);
        return;
    }
    Write(&v, sizeof(T));
}

template <typename T>
T CArchive::ReadLE()
{
    T v;
    // A number that straddles the end of the buffer is left to ReadExact, which joins its two
    // parts across a refill.
    if (m_loading && m_bufPos + sizeof(T) <= m_bufLen) {
        std::memcpy(&v, m_buffer.data() + m_bufPos, sizeof(T));
        m_bufPos += sizeof(T);
        m_offset += sizeof(T);
        return v;
    }
    ReadExact(&v, sizeof(T));
    return v;
}

CArchive& CArchive::operator<<(BYTE v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(WORD v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(DWORD v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(float v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(double v)
{
    WriteLE(v);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& v)
{
    v = ReadLE<BYTE>();
    return *this;
}
CArchive& CArchive::operator>>(char& v)
{
    v = char(ReadLE<BYTE>());
    return *this;
}
CArchive& CArchive::operator>>(WORD& v)
{
    v = ReadLE<WORD>();
    return *this;
}
CArchive& CArchive::operator>>(SHORT& v)
{
    v = SHORT(ReadLE<WORD>());
    return *this;
}
CArchive& CArchive::operator>>(DWORD& v)
{
    v = ReadLE<DWORD>();
    return *this;
}
CArchive& CArchive::operator>>(int& v)
{
    v = int(ReadLE<DWORD>());
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& v)
{
    v = ReadLE<LONGLONG>();
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& v)
{
    v = ULONGLONG(ReadLE<LONGLONG>());
    return *this;
}
CArchive& CArchive::operator>>(float& v)
{
    v = ReadLE<float>();
    return *this;
}
CArchive& CArchive::operator>>(double& v)
{
    v = ReadLE<double>();
    return *this;
}

// A length of 254 takes one byte, 300 is stored as FF 2C 01, and 65534 already needs the DWORD
// form, because a WORD of 0xFFFE is refused on reading.
CArchive& CArchive::operator<<(const CString& s)
{
    const size_t len = s.Str().size();
    if (len < 0xFF) {
        *this << BYTE(len);
    } else if (len < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(len);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(len);
    }
    Write(s.Str().data(), UINT(len));
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    DWORD len = ReadLE<BYTE>();
    if (len == 0xFF) {
        len = ReadLE<WORD>();
        if (len == 0xFFFE)
            ThrowDamage(CArchiveException::badSchema, "string");
        if (len == 0xFFFF) {
            len = ReadLE<DWORD>();
            if (len == 0xFFFFFFFF)
                ThrowDamage(CArchiveException::badSchema, "string");
        }
    }
    // Checked before the resize, so that a damaged length raises endOfFile instead of allocating
    // up to 4 GB.
    CheckAvailable(len);
    std::string& str = s.Str();
    str.resize(len);
    ReadExact(str.data(), len);
    return *this;
}

// 65534 is stored in two bytes; 65535 takes six, since the WORD 0xFFFF is the mark that a DWORD
// follows.
void CArchive::WriteCount(DWORD count)
{
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else {
        *this << WORD(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount()
{
    DWORD count = ReadLE<WORD>();
    if (count == 0xFFFF)
        count = ReadLE<DWORD>();
    return count;
}

// The file position is already past the bytes waiting in the buffer, so these are added back. In a
// 10000-byte file with 4096 buffered and 100 of them used, 5904 + 3996 = 9900 remain.
ULONGLONG CArchive::GetRemaining() const
{
    if (!m_loading)
        return 0;
    const ULONGLONG length = m_file->GetLength();
    const ULONGLONG position = m_file->GetPosition();
    return (length > position ? length - position : 0) + (m_bufLen - m_bufPos);
}

void CArchive::CheckAvailable(ULONGLONG count, ULONGLONG itemSize) const
{
    // Dividing the remainder, rather than multiplying count by itemSize, cannot overflow. With
    // 1000 bytes left, 250 items of 4 bytes pass and 251 throw.
    if (itemSize && count > GetRemaining() / itemSize)
        ThrowDamage(CArchiveException::endOfFile);
}

void CArchive::ThrowDamage(int cause, const char* record) const
{
    throw CArchiveException(cause, m_file ? m_file->GetFilePath() : CString(), m_offset, record ? record : "");
}

void CArchive::Flush()
{
    if (m_loading || m_bufPos == 0)
        return;
    m_file->Write(m_buffer.data(), UINT(m_bufPos));
    // Reset only after the write returned: if it throws, the bytes still count as buffered.
    m_bufPos = 0;
}

void CArchive::Close()
{
    if (!m_closed && !m_loading)
        Flush();
    m_closed = true;
}

// With m_closed set, a later Close does not flush.
void CArchive::Abort()
{
    m_bufPos = m_bufLen = 0;
    m_closed = true;
}

void StoreFileAtomically(const CString& path, const std::function<void(CArchive&)>& store, int bufferSize)
{
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error))
        throw error;
    CArchive ar(&file, CArchive::store, bufferSize);
    // If store throws, neither destructor keeps anything: the archive drops its buffer and the
    // CAtomicFile deletes its temporary.
    store(ar);
    // Close must come before Commit, since it moves the last buffered bytes into the temporary
    // file.
    ar.Close();
    file.Commit();
}

// ---- stored forms of the collections

namespace {

// For element types whose stored size is sizeof(Elem), because the check before SetSize relies on
// it.
template <typename Array, typename Elem>
void SerializeElements(Array& a, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(a.GetSize()));
        for (const Elem& v : a)
            ar << v;
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckAvailable(count, sizeof(Elem));
    a.SetSize(int(count));
    for (Elem& v : a)
        ar >> v;
}

} // namespace

// Same layout as the other arrays, a count and then the elements, but the bytes move as one block.
void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        ar.Write(GetData(), UINT(GetSize()));
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckAvailable(count);
    SetSize(int(count));
    ar.ReadExact(GetData(), count);
}

void CWordArray::Serialize(CArchive& ar) { SerializeElements<CWordArray, WORD>(*this, ar); }
void CDWordArray::Serialize(CArchive& ar) { SerializeElements<CDWordArray, DWORD>(*this, ar); }

void CUIntArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        // Each element passes through a DWORD, which fixes its stored width at the four bytes that
        // the check on loading assumes.
        for (UINT v : *this)
            ar << DWORD(v);
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckAvailable(count, 4);
    SetSize(int(count));
    for (UINT& v : *this) {
        DWORD d;
        ar >> d;
        v = d;
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (const CString& s : *this)
            ar << s;
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckAvailable(count); // each string takes at least its length byte
    SetSize(int(count));
    for (CString& s : *this)
        ar >> s;
}

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetCount()));
        for (const CString& s : m_items)
            ar << s;
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckAvailable(count);
    // Strings are added behind those the list already holds, whereas the arrays take exactly the
    // stored size.
    for (DWORD i = 0; i < count; ++i) {
        CString s;
        ar >> s;
        m_items.push_back(std::move(s));
    }
}
