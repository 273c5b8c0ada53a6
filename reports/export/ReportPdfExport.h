// A built report as a PDF: every page drawn through the PDF device context on the
// metrics of the printer the report was built for, each page bookmarked by its label.
#pragma once

#include "platform/base/CString.h"

class CDC;
class CReport;

// kind: the report's export label ("Schedule"), the document kind of the file. Lines
// drawn in pieces are merged when asked. False when the file cannot be written; an
// existing file of that name is then left as it was.
bool ExportReportPdf(CReport& report, CDC* printer, const char* path, const CString& kind, bool mergeLines = true,
                     bool outline = true);
