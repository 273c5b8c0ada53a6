// CRichTextPrinter: the text of a rich-edit box printed page by page, as the report box
// prints it: the text (runs of plain and bold text) word-wrapped into the page's text
// area, and under it on every page a footer with a rule, "Page %d", "Tavistrel Software"
// and the maker's web address.
//
// Device convention: the device context's units are the printer's device units and its
// origin is the paper's corner (as the print jobs' device contexts are).
#pragma once

#include "common/RtfText.h"
#include "platform/base/CRect.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

class CDC;

class CRichTextPrinter {
public:
    explicit CRichTextPrinter(std::vector<LICENSE_RUN> runs);

    // The text area of the paper in device units: the paper inset an inch left and
    // right when it is wider than 4 inches, 3/4 inch at the top and an inch at the bottom
    // when it is taller than 4 inches.
    static CRect TextArea(const DEVICE_CAPS& caps);
    // The characters of the text (the end of the text for the print loop).
    int GetTextLength() const { return int(m_text.size()); }
    // Lays out (and with render, draws) the text from character `from` into the area;
    // answers the first character that did not fit (the text's length at the end).
    int FormatRange(CDC* dc, const DEVICE_CAPS& caps, int from, bool render) const;
    // The footer of a page, in 8-point Arial.
    static void DrawFooter(CDC* dc, const DEVICE_CAPS& caps, int page);
    static const char* const kWebAddress;

private:
    std::string m_text;       // code page 1252, lines ended by '\n'
    std::vector<bool> m_bold; // per character
};
