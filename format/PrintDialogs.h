// The print dialogs without their windows: what the program's print dialog does when
// another printer is chosen, and the script's print dialog ("Print") with its page list,
// title page and the checks made before it lets a print go.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CPageList;

// The print dialog of every print job: a printer whose page differs by more than a
// quarter inch (4 sixteenths) from the one the job was laid out for takes the range back
// to "All".
struct PRINT_RANGE_STATE {
    bool all = true;          // "All" checked
    bool pagesChecked = false; // "Pa&ges"
    bool pagesEnabled = true;  // "Pa&ges" with its from and to
    bool selectionEnabled = false;
};
// dw, dh: the new page extent less the one measured when the dialog opened (sixteenths).
void MyPrintPrinterChanged(int dw, int dh, bool noPageNumbers, bool singlePage, bool noSelection,
                           PRINT_RANGE_STATE& state);

// The script's "Print" dialog.
class CScriptPrintModel {
public:
    // The job's print mode, its pages (whose selection the dialog edits) and whether
    // revision tracking has a locked draft (the example then names pages such as 7A).
    CScriptPrintModel(int printMode, CPageList& pages, bool hasRevisionAnchor);

    // ---- what the dialog shows when it opens
    bool m_titlePage = true;   // "Print title page"
    bool m_pagesChecked;       // "Pages:" rather than "All"
    CString m_pageText;        // the page-list edit
    CString GetAllText() const;     // "All %d pages"
    CString GetExampleText() const; // the example under the edit
    int GetJobPageCount() const { return m_jobPages; }
    // "Pages:", its edit, "Select..." and the example: with two pages or more.
    bool ArePagesEnabled() const { return m_jobPages >= 2; }
    // "Print Now": with a page to print and a printer of the script's page.
    bool IsPrintEnabled() const { return m_jobPages > 0 && m_printerFits; }

    // ---- while it is open
    // Another printer: dw, dh as above. "Print Now" only while the page is no more than a
    // sixteenth narrower and not shorter, and at most an inch larger either way.
    void PrinterChanged(int dw, int dh);
    // The focus went into the page-list edit: "Pages:" is checked.
    void EditFocused() { m_pagesChecked = true; }
    // The focus left it: blanks not after a comma removed (answers whether the text
    // changed), an empty text checks "All", then the text is applied to the selection.
    bool EditLeft(CString& text, bool report = true);
    // "Select..." ended: OK puts the selection's text into the edit; Cancel applies the
    // edit's text again (the dialog changed the selection in place).
    void SelectEnded(bool ok);

    // ---- OK ("Print Now"), or the Preview button (forPreview)
    enum OK_RESULT { OK_PRINT, OK_REFUSED, OK_ASK_NOTICE };
    // OK_REFUSED: the message is shown and the focus goes to the edit; OK_ASK_NOTICE: the
    // notice (OK/Cancel, Cancel the default) is asked, Cancel puts the focus in the edit.
    OK_RESULT OnOK(bool titleChecked, bool allChecked, bool forPreview, CString& message);

    int GetPrintMode() const { return m_printMode; }
    CPageList& GetPages() { return m_pages; }

private:
    int m_printMode;
    CPageList& m_pages;
    bool m_hasAnchor;
    int m_jobPages;
    bool m_printerFits = true;
};

// The page counter of the print progress window: "%d of %d" with pages counted from the
// job's first page, and the bar's position on the same scale (0 to the page count).
struct PRINT_PROGRESS {
    CString text;
    int position = 0;
    int range = 0;
};
PRINT_PROGRESS PrintProgress(int fromPage, int toPage, int currentPage);

class CDC;
// The page setup's sample picture inside the margins (rect in the device context's
// units), by kind: 1 a report (a title band, its left third filled, then the body), 2 the
// step list (lines every twelfth of the page), 3 cards (a grid of columns x rows, rows and
// columns swapped on a page wider than tall, each card holding a sample text), 4 nothing.
// False for kind 0 and any other: the default picture.
bool DrawPageSetupSample(CDC* dc, CRect rect, int kind, int columns, int rows);
