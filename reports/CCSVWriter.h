// CCSVWriter: report tables as comma-separated (separator 44) or tab-delimited
// (separator 9) values. Texts are written unchanged, without quotes or escapes; page
// breaks write nothing. The table output itself comes with the report tables.
#pragma once

#include "reports/CDocWriter.h"

class CCSVWriter : public CDocWriter {
public:
    enum : BYTE { SEPARATOR_COMMA = 44, SEPARATOR_TAB = 9 };

    BYTE GetSeparator() const { return m_separator; }
    void SetSeparator(BYTE separator) { m_separator = separator; }

private:
    BYTE m_separator = SEPARATOR_COMMA;
};
