// The commands that write the script or its production data to other programs' files,
// or read a script from them: the script export (text, HTML, RTF, PDF) in a print mode and
// page range, the script import, and the production-data export (workbook or project
// XML). Each asks for its file through PromptExportFileName and reports failures with
// the program's messages; the windows only choose the mode and range and bind the menus.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CDC;
class CTaviDoc;

// What the script export writes: the print mode (1 spec ... 5 white draft) and the pages,
// 0 the title page, lastPage -1 for the last one. The page range applies to the PDF; the
// text, HTML and RTF files take every page, as a printed text file would.
struct SCRIPT_EXPORT_CHOICE {
    int printMode = 1;
    int firstPage = 0;
    int lastPage = -1;
};

// The print modes the script can be exported in now: the "Spec Draft" while revisions are
// not tracked, the first production draft until a draft is locked, then the revision
// set, the outstanding draft and the white draft. The first is the default.
std::vector<int> ExportablePrintModes(const CTaviDoc& doc);
// The name a print mode goes by in the export's choice ("Spec Draft", ...).
CString PrintModeName(int mode);

// The file name offered: the document's title without its extension ("Untitled" when it
// has none), with "_draft%d", "_rev%d" or "_sides" by the print mode and draft.
CString ScriptExportFileName(const CTaviDoc& doc, int printMode);

// Paginates the script in the choice's print mode on the printer and writes it as the
// kind (FK_TXT, FK_HTM, FK_RTF or FK_PDF). False when the file could not be written; an
// existing file of that name is then left as it was. The print engine's mode is put back.
bool WriteScriptExport(CTaviDoc& doc, CDC* printer, const CString& path, unsigned long kind,
                       const SCRIPT_EXPORT_CHOICE& choice);

// Writes the pages the print engine holds now, as they stand (the mode and pages are the
// caller's); the page range applies to the PDF.
bool WriteScriptFile(CTaviDoc& doc, CDC* printer, const CString& path, unsigned long kind, int firstPage = 0,
                     int lastPage = -1);

// Export Script: asks for the file ("Export Script": text, HTML, RTF or PDF), writes it,
// and offers to open it. "Unable to write to file" when it fails. True when written.
bool OnExportScript(CTaviDoc& doc, CDC* printer, const SCRIPT_EXPORT_CHOICE& choice);

// Import Script: asks for a text, RTF or HTML file (from the import folder, remembered)
// and imports it into the document, which asks first to save its changes.
void OnImportScript(CTaviDoc& doc);

// Export Production Data: says when there is none, warns while scene numbers may still
// change, asks for a workbook or Microsoft Project XML file and writes it.
void OnExportProductionData(CTaviDoc& doc);
// Whether the document holds scheduled breakdown pages or resources worth exporting.
bool HasProductionData(CTaviDoc& doc);
// The project XML of every unit's schedule; false when the file could not be written.
bool WriteProjectXml(CTaviDoc& doc, const CString& path);

// After an export: offers to open the file with the program the desktop associates with
// it ("Open the %s file?" when asked). Metafiles, tab-delimited text and snapshots are
// never opened. The opener is the windows' (the desktop's launcher); it answers whether
// the file could be handed over.
using ExportedFileOpener = std::function<bool(const CString& path)>;
ExportedFileOpener SetExportedFileOpener(ExportedFileOpener opener);
void OpenExportedFile(const CString& path, bool ask);

// A report's export, as its preview offers it: the label ("Schedule") and the file kinds
// (PDF and metafiles always). Kinds outside the reports give an empty label and PDF alone.
// The file dialog starts in the export folder (folder kind 2), a budget's in the budget
// folder (3).
struct REPORT_EXPORT_OFFER {
    CString label;
    unsigned long kinds;
    int folderKind = 2;
};
REPORT_EXPORT_OFFER ReportExportOffer(int kind, int subtype);
