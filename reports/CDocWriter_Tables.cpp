// CDocWriter over a report: its tables, one file or one per titled table.
#include "writers/CDocWriter.h"

#include "reports/CReport.h"

#include <algorithm>

int CDocWriter::WriteTables(CReport& report, int first, bool oneFile)
{
    const int end = oneFile ? report.NextTitledTable(first) : report.GetTableCount();
    int i = std::max(first, 0);
    for (; i < end; ++i)
        WriteTable(report.GetTable(i));
    return i;
}
