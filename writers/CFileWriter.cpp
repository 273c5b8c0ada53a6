#include "writers/CFileWriter.h"

#include <algorithm>
#include <cstring>

CFileWriter::CFileWriter() : m_strGenerator("Tavistrel") {}

// A writer nobody closed has not finished its file: the file it was replacing stays.
CFileWriter::~CFileWriter()
{
    if (m_bOpen)
        Discard();
}

BOOL CFileWriter::Open(const char* path)
{
    if (m_bOpen)
        Discard();
    m_buffered = 0;
    m_flushed = 0;
    if (!m_buffer)
        m_buffer = std::make_unique<BYTE[]>(BUFFER_SIZE);
    // No name would put a stray temporary file in the working folder.
    m_bOpen = path && *path && m_file.Open(path) ? TRUE : FALSE;
    return m_bOpen;
}

void CFileWriter::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    try {
        FlushBuffer();
        m_file.Commit();
    } catch (const CException&) {
        m_file.Abort();
        throw;
    }
}

void CFileWriter::Discard()
{
    m_bOpen = FALSE;
    m_buffered = 0;
    m_file.Abort();
}

void CFileWriter::PutChar(BYTE c) { WriteByte(c); }

void CFileWriter::PutText(const char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        PutChar(BYTE(*text));
}

void CFileWriter::WriteRaw(const char* text)
{
    if (!text || !*text)
        return;
    if (!m_bOpen) {
        WriteByte(BYTE(*text));
        return;
    }
    AppendSlow(text, std::strlen(text));
}

void CFileWriter::AppendSlow(const char* text, size_t count)
{
    if (!m_bOpen) {
        if (count > 0)
            CFileWriter::WriteByte(BYTE(*text));
        return;
    }
    // Copied into the buffer a run at a time: exports write most of their bytes here.
    while (count > 0) {
        if (m_buffered == BUFFER_SIZE)
            FlushBuffer();
        const size_t run = std::min<size_t>(count, BUFFER_SIZE - m_buffered);
        std::memcpy(m_buffer.get() + m_buffered, text, run);
        m_buffered += UINT(run);
        text += run;
        count -= run;
    }
}

void CFileWriter::WriteByte(BYTE c)
{
    if (!m_bOpen) {
        // The closed file raises the platform's exception for a write without a file.
        m_file.Write(&c, 1);
        return;
    }
    if (m_buffered == BUFFER_SIZE)
        FlushBuffer();
    m_buffer[m_buffered++] = c;
}

void CFileWriter::PutChars(BYTE c, WORD count)
{
    for (WORD i = 0; i < count; ++i)
        PutChar(c);
}

DWORD CFileWriter::GetPosition() const { return m_flushed + m_buffered; }

void CFileWriter::FlushBuffer()
{
    if (!m_buffered)
        return;
    const UINT count = m_buffered;
    m_buffered = 0;
    m_file.Write(m_buffer.get(), count);
    m_flushed += count;
}
