// The exports of a print preview's pages: the previewed range drawn through the PDF
// device context or into one Enhanced Metafile per page, each page by the same source
// calls that draw it in the preview and on the printer.
#pragma once

#include "platform/base/CString.h"

#include <functional>

class CPDFDC;
class CPreviewPages;
class IPreviewSource;

// The pages from the minimum to the maximum of the preview's range as a PDF: the title
// and the document-type text of the file, lines drawn in pieces merged when asked, an
// outline entry per page that has a label of its own when outlines are on. `begin`, when
// given, runs once the file is open (a source may install its own outline hooks). False
// when the file cannot be written; an existing file of that name is then left alone.
bool ExportPreviewPdf(CPreviewPages& pages, IPreviewSource& source, const CString& title, const CString& path,
                      const CString& typeText, bool mergeLines, bool outline,
                      const std::function<void(CPDFDC&)>& begin = {});

// The previewed pages as metafiles: one file for one page, else one per page, named by the
// page number zero-padded to the width of the last one, before the extension ("a01.emf").
// Several pages ask first (OK/Cancel; Cancel writes nothing and is no failure); an
// existing file asks "Overwrite existing file(s)?" (Yes for all, No skips existing files,
// Cancel stops) unless there is one page. False when a file could not be made.
bool ExportPreviewEmf(CPreviewPages& pages, IPreviewSource& source, const CString& path);
