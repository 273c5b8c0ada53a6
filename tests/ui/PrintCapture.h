// PrintCapture: the program's print jobs printed onto a Cairo PDF surface, as a GTK print
// job draws on one: Letter paper in points, the printable area a quarter inch in. While it
// lives, every job of the print loop goes to the file instead of a printer (a print
// dialog that asks for a file to print to is answered that file); the file is then read
// back with pdfinfo and pdftotext.
#pragma once

#include "app/FileDialogs.h"

#include <wx/print.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest {

// The toolkit's print loop for one printout onto a PDF file; false when a page refused.
bool PrintOntoPdf(wxPrintout& printout, const std::string& path);

class PrintCapture {
public:
    explicit PrintCapture(std::string path);
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    const std::string path;
    int jobs = 0;
    int fileQuestions = 0;
    // Told before each page is printed (the page of the toolkit's job, from 1).
    std::function<void(int page)> beforePage;
    // The pages of the last job's file, as pdftotext reads each (empty: no file).
    std::vector<std::string> PageTexts() const;

private:
    std::function<bool(wxPrintout&)> m_previous;
    FileDialogRunner m_previousFiles;
};

} // namespace uitest
