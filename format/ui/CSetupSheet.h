// CSetupSheet: the "Script Formats" sheet, the five pages of the script format in their
// order (General, Margins, Paragraph Formats, Page Breaks, Production Formats), each with
// its help, over one CSetupSheetModel; beside its buttons it saves the format shown as a
// ".stp" file and loads one into the pages.
#pragma once

#include "app/ui/CPropertySheet.h"
#include "format/CSetupSheetModel.h"

#include <functional>

class CFontEnumerator;
class CTaviDoc;
struct REV_PAGE_VALUES;

class CSetupSheet : public CPropertySheet {
public:
    enum { IDC_SAVE_FORMAT = 1054, IDC_LOAD_FORMAT = 1055 };
    using REV_PAGES_DIALOG = std::function<bool(wxWindow*, REV_PAGE_VALUES&)>;
    // doc: the document whose format name the file dialogs offer (none: no file buttons).
    CSetupSheet(wxWindow* parent, CWinAppEx& app, CSetupSheetModel& model, int firstPage, CTaviDoc* doc,
                REV_PAGES_DIALOG editRevisionPages = {});
    CSetupSheetModel& GetModel() { return m_model; }

    // The values shown (the page showing must pass first) saved as a format file.
    void SaveFormat();
    // A format file's values in place of those shown.
    void LoadFormat();

private:
    CSetupSheetModel& m_model;
    CTaviDoc* m_doc;
};

// The printer's font families, enumerated once in a run.
const CFontEnumerator& PrinterFonts();

// The print engine's format sheet over the document's format: filled from it, opened on
// the page shown last (not Production while tracking is off), and on OK copied back, the
// script laid out and paginated again. True when OK changed the format.
bool EditScriptFormats(wxWindow* parent, CTaviDoc& doc, CWinAppEx& app);
