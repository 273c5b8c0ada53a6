/*
 * Turns a report table into lines of separated text, walking its cells row by row. A cell covered
 * by a span is passed over.
 */
#include "reports/CCSVWriter.h"

#include "reports/CTable.h"

void CCSVWriter::WriteTable(CTable& table)
{
    // The second, zero byte makes the one-byte separator a string for WriteRaw.
    const char separator[2] = {char(m_separator), 0};
    for (int r = 0; r < table.GetRows(); ++r) {
        for (int c = 0; c < table.GetColumns(); ++c) {
            const CTableCell& cell = table.GetCell(r, c);
            if (cell.m_master != -1)
                continue;
            CString text = cell.GetText();
            if (cell.m_flags & CF_MACROS)
                text = table.SubstituteMacros(text, true);
            WriteRaw(text);
            if (c != table.GetColumns() - 1)
                WriteRaw(separator);
        }
        WriteRaw("\r\n");
    }
    WriteRaw("\r\n");
}
