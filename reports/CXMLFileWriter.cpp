/*
 * Writes indented XML line by line through the byte output of the base class. Values pass through
 * PutText and so through PutChar, which escapes each byte, while tags and attributes go out raw.
 * OpenElement and CloseElement share the depth that indents every line, so their calls must be
 * paired.
 */
#include "reports/CXMLFileWriter.h"

#include "platform/base/CFile.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Bytes 128 to 159 of code page 1252; 0 where the code page defines no character.
const unsigned short kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// The count at construction is the baseline: a writer created while an exception is already
// unwinding can still close normally, as only a higher count means a new failure.
CXMLFileWriter::CXMLFileWriter() : m_uncaught(std::uncaught_exceptions()) {}

CXMLFileWriter::~CXMLFileWriter()
{
    // Unwinding from a failed export: the base destructor drops the unfinished file.
    if (!IsOpen() || std::uncaught_exceptions() > m_uncaught)
        return;
    // An exception leaving a destructor would end the program.
    try {
        Close();
    } catch (const CException&) {
        // A destructor cannot report; the target stays as it was.
    }
}

unsigned CXMLFileWriter::CodePointOf(BYTE c)
{
    if (c < 32)
        return c == '\t' || c == '\n' || c == '\r' ? c : 0;
    if (c >= 128 && c < 160)
        return kHighControls[c - 128];
    if (c == 127)
        return 0;
    // ASCII and the bytes from 160 up have the same number in Unicode: 0xE9 is 233.
    return c;
}

void CXMLFileWriter::PutChar(BYTE c)
{
    // The entities go out through WriteRaw; through PutText their own "&" would be escaped again.
    switch (c) {
    case '"':
        WriteRaw("&quot;");
        return;
    case '&':
        WriteRaw("&amp;");
        return;
    case '\'':
        WriteRaw("&apos;");
        return;
    case '<':
        WriteRaw("&lt;");
        return;
    case '>':
        WriteRaw("&gt;");
        return;
    default:
        break;
    }
    const unsigned code = CodePointOf(c);
    if (!code)
        return;
    if (code < 128) {
        WriteByte(c);
        return;
    }
    // The largest code in the table is 0x2122, so "&#8482;" is the longest reference and fits.
    char ref[16];
    std::snprintf(ref, sizeof ref, "&#%u;", code);
    WriteRaw(ref);
}

void CXMLFileWriter::Indent()
{
    for (WORD i = 0; i < m_depth; ++i)
        WriteByte('\t');
}

void CXMLFileWriter::EndLine()
{
    WriteRaw("\r\n");
}

void CXMLFileWriter::WriteStartTag(const char* name, const char* attributes)
{
    WriteByte('<');
    WriteRaw(name);
    if (attributes && *attributes) {
        WriteByte(' ');
        WriteRaw(attributes);
    }
    WriteByte('>');
}

void CXMLFileWriter::WriteEndTag(const char* name)
{
    WriteRaw("</");
    WriteRaw(name);
    WriteByte('>');
}

void CXMLFileWriter::OpenElement(const char* name, const char* attributes)
{
    Indent();
    WriteStartTag(name, attributes);
    EndLine();
    ++m_depth;
}

void CXMLFileWriter::CloseElement(const char* name)
{
    // The depth drops before Indent so that the end tag lines up with its start tag. At 0 it
    // stays, since the unsigned count would wrap to 65535 tabs.
    if (m_depth)
        --m_depth;
    Indent();
    WriteEndTag(name);
    EndLine();
}

void CXMLFileWriter::WriteDeclaration(const char* target, const char* data)
{
    Indent();
    WriteRaw("<?");
    WriteRaw(target);
    WriteByte(' ');
    WriteRaw(data);
    WriteRaw("?>");
    EndLine();
}

void CXMLFileWriter::WriteElement(const char* name, const char* value)
{
    Indent();
    if (value && *value) {
        WriteStartTag(name);
        PutText(value);
        WriteEndTag(name);
    } else {
        WriteByte('<');
        WriteRaw(name);
        WriteRaw(" />");
    }
    EndLine();
}

void CXMLFileWriter::WriteElementLimited(const char* name, const char* value, int maxLength)
{
    // The limit counts bytes before escaping, so no reference is split: "A&BC" cut to 3 is written
    // as "A&amp;B". A negative limit means no cut.
    if (value && maxLength >= 0 && std::strlen(value) > size_t(maxLength)) {
        const CString cut(value, maxLength);
        WriteElement(name, cut);
        return;
    }
    WriteElement(name, value);
}

void CXMLFileWriter::WriteIntElement(const char* name, int value)
{
    // The longest value, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteElement(name, text);
}

void CXMLFileWriter::WriteUIntElement(const char* name, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    WriteElement(name, text);
}

void CXMLFileWriter::WriteDateTimeElement(const char* name, const COleDateTime& value, bool withDate, bool withTime)
{
    if (!withDate && !withTime)
        return;
    const char* format = withDate && withTime ? "%Y-%m-%dT%H:%M:%S" : withDate ? "%Y-%m-%d" : "%H:%M:%S";
    WriteElement(name, value.Format(format));
}

void CXMLFileWriter::WriteDateTime(const char* name, const COleDateTime& value)
{
    WriteDateTimeElement(name, value, true, true);
}
