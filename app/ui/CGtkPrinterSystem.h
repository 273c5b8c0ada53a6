// CGtkPrinterSystem: the desktop's printers as the toolkit's print system lists them
// (CUPS printers and the toolkit's own "Print to File"), asked again when the list is
// older than half a minute. Paper is Letter until a page setup chooses another.
#pragma once

#include "common/PrinterSetup.h"

#include <chrono>

class CGtkPrinterSystem : public IPrinterSystem {
public:
    bool GetDefaultPrinter(PRINTER_SETUP& setup) override;
    std::vector<CString> GetPrinterNames() override;
    bool GetPrinter(const CString& name, PRINTER_SETUP& setup) override;
    bool WritesFile(const CString& name) override;

private:
    void Refresh();
    std::vector<CString> m_names;
    std::vector<CString> m_filePrinters;
    CString m_default;
    std::chrono::steady_clock::time_point m_asked;
    bool m_known = false;
};
