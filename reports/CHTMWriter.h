// CHTMWriter: HTML of the script (preformatted pages) and of report tables.
//
// Tags are written in capitals, one start tag per line (one-letter tags other than "P"
// stay inline). A start tag is left open after its name so that attributes can follow;
// every other output closes it with ">" first. Text characters are escaped; attribute
// values are escaped the same way so that a face or title cannot end the attribute.
#pragma once

#include "writers/CDocWriter.h"

#include <cstring>

class CHTMWriter final : public CDocWriter {
public:
    void Close() override;
    void PutChar(BYTE c) override;
    // Escaped text broken into lines of about 60 to 80 characters; CR LF, CR or LF
    // become "<BR>".
    void PutText(const char* text) override;
    void BeginDocument() override;
    void EndDocument() override;
    void PageBreak() override;
    void SetStyle(int style, BOOL on) override;
    // A TABLE with relative column widths and one TD per cell not covered by a span.
    void WriteTable(CTable& table) override;

    // Tags and attributes are written for every cell of every table: inline, so that the
    // names' lengths are known where they are written.
    void OpenTag(const char* name)
    {
        CloseTag();
        const size_t length = std::strlen(name);
        if (length > 1 || (length == 1 && name[0] == 'P'))
            AppendRaw("\r\n");
        AppendByte('<');
        AppendRaw(name, length);
        m_bTagClosed = FALSE;
    }
    void WriteAttribute(const char* name, const char* value)
    {
        AppendByte(' ');
        AppendRaw(name, std::strlen(name));
        AppendRaw("=\"");
        AppendAttributeValue(value);
    }
    void WriteColorAttribute(const char* name, COLORREF color);
    void WriteNumberAttribute(const char* name, int value);
    void EndTag(const char* name)
    {
        CloseTag();
        AppendRaw("\r\n</");
        AppendRaw(name, std::strlen(name));
        AppendByte('>');
    }
    // Writes the ">" of a waiting start tag.
    void CloseTag()
    {
        if (m_bTagClosed)
            return;
        AppendByte('>');
        m_bTagClosed = TRUE;
    }
    void WriteSpace();

    void SetTableBorders(BOOL on) { m_bTableBorders = on; }
    void SetFontFace(const CString& face) { m_strFontFace = face; }
    // The HTML "SIZE" of the body font.
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetPreformatted(BOOL on) { m_bPreformatted = on; }

private:
    void AppendEntity(const char* entity);
    // The escaped value and its closing quote.
    void AppendAttributeValue(const char* value);

    BOOL m_bTagClosed = TRUE; // no start tag waits for its ">"
    BOOL m_bTableBorders = TRUE;
    CString m_strFontFace;
    BOOL m_bPreformatted = FALSE;
    int m_nFontSize = 0;
};
