/*
 * Gathers output bytes in memory and passes them to an atomic file in blocks of about 16 KB.
 * PutText goes through the overridable PutChar, WriteRaw straight to WriteByte, and both end in
 * the same buffer. Open comes first; Close flushes and commits.
 */
#include "reports/CFileWriter.h"

#include <exception>

namespace {
constexpr size_t kBufferSize = 16384;
}

// The web address comes from the caller's settings; the writers print it only when set.
CFileWriter::CFileWriter() : m_generatorName("Tavistrel") {}

CFileWriter::~CFileWriter()
{
    if (!m_open)
        return;
    // An exception is unwinding the stack, so the export is incomplete and must not be committed.
    if (std::uncaught_exceptions() > 0) {
        m_file.Abort();
        m_open = FALSE;
        return;
    }
    try {
        Close();
    } catch (const CException&) {
        m_file.Abort();
    }
}

BOOL CFileWriter::Open(const char* path)
{
    m_buffer.clear();
    m_open = m_file.Open(path, CFile::modeCreate | CFile::modeWrite) ? TRUE : FALSE;
    return m_open;
}

void CFileWriter::Close()
{
    if (!m_open)
        return;
    // Cleared before the flush, so that the destructor does not repeat a Close that threw.
    m_open = FALSE;
    try {
        FlushBuffer();
        m_file.Commit();
    } catch (...) {
        m_file.Abort();
        throw;
    }
}

void CFileWriter::PutText(const char* text)
{
    for (; text && *text; text++)
        PutChar(*text);
}

void CFileWriter::WriteRaw(const char* text)
{
    for (; text && *text; text++)
        WriteByte(*text);
}

void CFileWriter::WriteByte(char ch)
{
    m_buffer.push_back(ch);
    if (m_buffer.size() >= kBufferSize)
        FlushBuffer();
}

void CFileWriter::PutChars(char ch, WORD count)
{
    for (WORD i = 0; i < count; i++)
        PutChar(ch);
}

// The file's own position lags behind by the bytes still buffered.
DWORD CFileWriter::GetPosition() const { return DWORD(m_file.GetPosition() + m_buffer.size()); }

void CFileWriter::FlushBuffer()
{
    if (!m_buffer.empty() && m_file.IsOpen())
        m_file.Write(m_buffer.data(), UINT(m_buffer.size()));
    m_buffer.clear();
}
