// CCSVWriter: report tables as comma-separated (separator 44) or tab-delimited
// (separator 9) values. Texts are written unchanged, without quotes or escapes; page
// breaks write nothing.
#pragma once

#include "reports/CDocWriter.h"

class CCSVWriter : public CDocWriter {
public:
    enum : BYTE { SEPARATOR_COMMA = 44, SEPARATOR_TAB = 9 };

    BYTE GetSeparator() const { return m_separator; }
    void SetSeparator(BYTE separator) { m_separator = separator; }
    // A line per row: every cell not covered by a span, its page macros emptied, the
    // separator after every column but the last; an empty line after the table.
    void WriteTable(CTable& table) override;

private:
    BYTE m_separator = SEPARATOR_COMMA;
};
