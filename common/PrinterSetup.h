// The printer a print job prints on, and the desktop's printers as the windowing layer
// reports them. A setup names the printer (empty: the program's virtual printer), its
// paper (size in twips, portrait) and orientation, the copies and the output file when
// the printer writes a file. Its device capabilities are the paper at 1440 units per inch
// with a quarter inch that the printer cannot reach all round, so that the preview, the
// pagination and the paper agree whatever the printer's resolution.
#pragma once

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

struct PRINTER_SETUP {
    CString printer;           // the printer's name; empty: the virtual printer
    CString paper = "Letter";  // the paper's name as the printer lists it
    int paperWidth = 12240;    // twips, as the paper stands upright
    int paperHeight = 15840;
    int orientation = 1;       // 1 portrait, 2 landscape
    int copies = 1;
    int collate = 0;
    int followsDefault = 1;    // taken from the desktop's default printer (kept up to date)
    CString outputFile;        // a printer that writes a file: its path

    bool operator==(const PRINTER_SETUP& other) const = default;
    // The paper as it lies: width and height swapped in landscape.
    int PageWidth() const { return orientation == 2 ? paperHeight : paperWidth; }
    int PageHeight() const { return orientation == 2 ? paperWidth : paperHeight; }
};

// The device capabilities of the setup (see above); the virtual printer's for Letter.
DEVICE_CAPS PrinterCaps(const PRINTER_SETUP& setup);
// The page extent of a printer as the print dialogs compare it: physical offset plus the
// printable width, and the same for the height, in sixteenths of an inch.
void PageExtent(const DEVICE_CAPS& caps, int& width, int& height);

// The desktop's printers. The windowing layer installs its own (the toolkit's printer
// list); without one there is only the virtual printer, which is the default.
class IPrinterSystem {
public:
    virtual ~IPrinterSystem() = default;
    // The default printer with its default paper; false when there is none.
    virtual bool GetDefaultPrinter(PRINTER_SETUP& setup) = 0;
    // Every printer's name, the default among them.
    virtual std::vector<CString> GetPrinterNames() = 0;
    // The named printer with its default paper (false: no such printer).
    virtual bool GetPrinter(const CString& name, PRINTER_SETUP& setup) = 0;
    // Whether the printer writes a file (which the user names) instead of paper.
    virtual bool WritesFile(const CString& name) { return false; }
};
// Null restores the virtual printer's system. The caller keeps ownership.
void SetPrinterSystem(IPrinterSystem* system);
IPrinterSystem& GetPrinterSystem();

// The papers the page setup offers: name, width and height in twips (upright).
struct PAPER_SIZE {
    const char* name;
    int width;
    int height;
};
const std::vector<PAPER_SIZE>& PaperSizes();
