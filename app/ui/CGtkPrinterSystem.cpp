/*
 * Answers printer questions from a cached list that Refresh fills through GTK's enumeration. Each
 * public method calls Refresh first, so none depends on another having run before it. OnPrinter
 * collects names into a local ENUMERATION, and Refresh then replaces the cached lists and picks
 * the default.
 */
#include "app/ui/CGtkPrinterSystem.h"

#include "platform/base/Encoding.h"

#include <gtk/gtkunixprint.h>

namespace {

struct ENUMERATION {
    std::vector<CString> names;
    std::vector<CString> files;
    CString byDefault;
    CString firstReal;
};

gboolean OnPrinter(GtkPrinter* printer, gpointer data)
{
    auto* e = static_cast<ENUMERATION*>(data);
    const CString name = FromOsPath(gtk_printer_get_name(printer));
    e->names.push_back(name);
    if (gtk_printer_is_default(printer))
        e->byDefault = name;
    if (gtk_printer_is_virtual(printer))
        e->files.push_back(name);
    else if (e->firstReal.IsEmpty())
        e->firstReal = name;
    // FALSE asks GTK for the next printer; TRUE would end the enumeration here.
    return FALSE;
}

} // namespace

void CGtkPrinterSystem::Refresh()
{
    const auto now = std::chrono::steady_clock::now();
    // m_known forces the first enumeration, when m_asked holds no real time yet; an empty result
    // is cached for the 30 seconds too.
    if (m_known && now - m_asked < std::chrono::seconds(30))
        return;
    ENUMERATION e;
    // The final TRUE makes the call wait until the enumeration is finished, which is what lets the
    // callback write into a local variable.
    gtk_enumerate_printers(OnPrinter, &e, nullptr, TRUE);
    m_names = e.names;
    m_filePrinters = e.files;
    // Without a default, the first real printer; without one, the file printer.
    m_default = !e.byDefault.IsEmpty() ? e.byDefault : !e.firstReal.IsEmpty() ? e.firstReal
                                                     : (e.names.empty() ? CString() : e.names.front());
    m_asked = now;
    m_known = true;
}

bool CGtkPrinterSystem::GetDefaultPrinter(PRINTER_SETUP& setup)
{
    Refresh();
    if (m_default.IsEmpty())
        return false;
    setup = PRINTER_SETUP();
    setup.printer = m_default;
    return true;
}

std::vector<CString> CGtkPrinterSystem::GetPrinterNames()
{
    Refresh();
    return m_names;
}

bool CGtkPrinterSystem::GetPrinter(const CString& name, PRINTER_SETUP& setup)
{
    Refresh();
    for (const CString& n : m_names)
        if (n == name) {
            setup = PRINTER_SETUP();
            setup.printer = name;
            setup.followsDefault = 0;
            return true;
        }
    return false;
}

bool CGtkPrinterSystem::WritesFile(const CString& name)
{
    Refresh();
    for (const CString& n : m_filePrinters)
        if (n == name)
            return true;
    return false;
}
