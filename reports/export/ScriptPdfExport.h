// The script as a PDF: the pages the print engine has built, drawn through the PDF device
// context on the printer's metrics, with page labels and an outline of the headings.
#pragma once

class CDC;
class CTaviDoc;

// Pages firstPage..lastPage (0 the title page, -1 for the last page) of the document's
// current pages. printer: the device the pages were built for (its metrics and page
// size); outline: bookmarks for the title page and the headings. False when the file
// cannot be written; an existing file of that name is then left as it was.
bool ExportScriptPdf(CTaviDoc& doc, CDC* printer, const char* path, int firstPage = 0, int lastPage = -1,
                     bool outline = true);
