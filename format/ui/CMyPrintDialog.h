// CMyPrintDialog: the print dialog of every print job, over the toolkit's print framework:
// the printer (the desktop's printers; "Properties" opens the toolkit's page setup for the
// paper and orientation), the job's type and document, the pages, the copies and printing
// to a file, and a Preview button that ends the dialog as OK with the preview asked for.
// A printer whose page differs from the one the job was laid out for changes what may be
// printed (OnPrinterChanged). In setup mode it only chooses the printer.
#pragma once

#include "app/ui/CMyDialog.h"
#include "common/PrinterSetup.h"

class wxButton;
class wxChoice;

// What the dialog shows and gives back.
struct PRINT_DIALOG_DATA {
    PRINTER_SETUP printer;
    bool setupOnly = false;     // choose the printer only (no pages, no copies)
    bool noPageNumbers = false; // the job's page range is not offered
    bool noSelection = true;
    int minPage = 1, maxPage = 1;
    int fromPage = 1, toPage = 1;
    int range = 0;              // 0 all, 1 selection, 2 pages
    bool printToFile = false;
    bool preview = false;       // the Preview button ended the dialog
    bool noPreview = false;     // no Preview button (the job prints from a preview)
    CString jobType;            // the print job's name ("Type:")
    CString document;           // the document's title ("Document:")
};

// The print dialog on the printer of a print kind (CWinAppEx::ShowPrintSetupDialog): the
// printer chosen becomes the kind's. IDOK or IDCANCEL.
int ShowPrintDialogForKind(wxWindow* parent, CWinAppEx& app, int printKind, PRINT_DIALOG_DATA& data);

class CMyPrintDialog : public CMyDialog {
public:
    enum {
        IDC_PRINTER = 1139,
        IDC_PROPERTIES = 1025,
        IDC_TYPE = 1859,
        IDC_DOCUMENT = 1103,
        IDC_ALL = 1056,
        IDC_SELECTION = 1057,
        IDC_PAGES = 1058,
        IDC_FROM = 1152,
        IDC_TO = 1153,
        IDC_COPIES = 1154,
        IDC_COLLATE = 1041,
        IDC_PRINT_TO_FILE = 1040,
        IDC_PREVIEW = 1294,
    };
    CMyPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data);

    PRINT_DIALOG_DATA& GetData() { return m_data; }
    // A printer chosen (by its name): its setup, the page extent measured again, then
    // OnPrinterChanged with the differences to the extent measured when the dialog opened.
    void SelectPrinter(const CString& name);
    // The same after the paper or orientation changed.
    void PaperChanged();
    virtual void OnPrinterChanged(int dw, int dh);
    bool TransferDataFromWindow() override;

    // The toolkit's page setup behind "Properties" (tests put their own here): true when
    // the setup changed.
    static std::function<bool(wxWindow* parent, PRINTER_SETUP& setup)>& PropertiesDialog();

protected:
    // For the script's dialog: its own range rows, the OK button's label.
    CMyPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data, int dialogId,
                   std::vector<FORM_ROW> rangeRows, const char* okLabel);
    void Build(std::vector<FORM_ROW> rangeRows, const char* okLabel);
    // Printing to a file (the check, or a printer that writes files): the file asked
    // for; false when none was named.
    bool AskOutputFile();
    void OnPreview();

    PRINT_DIALOG_DATA& m_data;
    int m_extentWidth = 0, m_extentHeight = 0; // at opening, sixteenths of an inch
    std::vector<CString> m_printers;
};
