#include "reports/CCSVWriter.h"

#include "reports/CTable.h"

#include <cstring>

void CCSVWriter::WriteField(const CString& text)
{
    // RFC 4180: a field holding the separator, a quote or a line break is quoted, its
    // quotes doubled, so that it never shifts the cells after it.
    const char specials[] = {char(m_separator), '"', '\r', '\n', 0};
    if (std::strpbrk(text, specials) == nullptr) {
        WriteRaw(text);
        return;
    }
    std::string quoted = "\"";
    for (const char c : text.Str()) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    WriteRaw(quoted.c_str());
}

void CCSVWriter::WriteTable(CTable& table)
{
    const char separator[2] = {char(m_separator), 0};
    for (int r = 0; r < table.GetRows(); ++r) {
        for (int c = 0; c < table.GetColumns(); ++c) {
            const CTableCell& cell = table.GetCell(r, c);
            if (cell.m_master != -1)
                continue;
            CString text = cell.GetText();
            if (cell.m_flags & CF_MACROS)
                text = table.SubstituteMacros(text, true);
            WriteField(text);
            if (c != table.GetColumns() - 1)
                WriteRaw(separator);
        }
        WriteRaw("\r\n");
    }
    WriteRaw("\r\n");
}
