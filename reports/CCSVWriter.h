// CCSVWriter: report tables as comma-separated (separator 44) or tab-delimited
// (separator 9) values. A text holding the separator, a quote or a line break is quoted
// as RFC 4180 says (quotes doubled); other texts are written unchanged. Page breaks
// write nothing.
#pragma once

#include "writers/CDocWriter.h"

class CCSVWriter : public CDocWriter {
public:
    enum : BYTE { SEPARATOR_COMMA = 44, SEPARATOR_TAB = 9 };

    BYTE GetSeparator() const { return m_separator; }
    void SetSeparator(BYTE separator) { m_separator = separator; }
    // A line per row: every cell not covered by a span, its page macros emptied, the
    // separator after every column but the last; an empty line after the table.
    void WriteTable(CTable& table) override;
    // One cell's text, quoted when it must be.
    void WriteField(const CString& text);

private:
    BYTE m_separator = SEPARATOR_COMMA;
};
