// CTableCell: one cell of a report table: its span (when it is a master cell), font
// index, text or the element and field that supply it, text format (the DT_ bits of the
// text routine), borders, colours, shade and flags. Only master cells are drawn and
// measured; a covered cell names its master.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CBiff5Writer;
class CDC;
class CElement;

// Border bits.
enum : BYTE { CB_TOP = 1, CB_BOTTOM = 2, CB_LEFT = 4, CB_RIGHT = 8, CB_ALL = 15 };
// Flag bits.
enum : BYTE {
    CF_VERTICAL = 1,
    CF_MACROS = 2, // the text holds "$$": page macros are substituted when drawn
    CF_CROSSED = 4,
    CF_BOLD = 8,
    CF_ITALIC = 16,
    CF_UNDERLINE = 32,
};

class CTableCell {
public:
    enum { MaxTextLength = 1024 };

    CTableCell() = default;
    virtual ~CTableCell() = default;

    void SetSpan(int rows, int columns)
    {
        m_rowSpan = rows;
        m_columnSpan = columns;
    }
    void AddFlags(BYTE bits) { m_flags |= bits; }
    // Stores the text, cut to 1023 characters and an ellipsis (0x85) when longer than
    // 1024; marks it for macros when it holds "$$" (never with scanMacros off, for texts
    // that come from the user's data).
    void SetText(const CString& text, bool scanMacros = true);
    // The cell's own text, else the source element's text of the source field (cut the
    // same way), else empty.
    CString GetText() const;

    // The border lines of the bits: top and bottom with the horizontal width, left and
    // right with the vertical width (none when the width is 0); a crossed cell's
    // diagonals in the text colour.
    void DrawBorders(CDC* dc, const CRect& rect, int verticalWidth, int horizontalWidth) const;
    // The text in the rectangle with the insets, in the selected font (see the cpp for
    // vertical text and currency amounts). textColor overrides the cell's own.
    void DrawText(CDC* dc, const CRect& rect, const CString& text, int hInset, int vInset, COLORREF textColor) const;
    // The height the text needs in the rectangle, insets included; an empty text counts
    // as "XXX".
    int MeasureHeight(CDC* dc, const CRect& rect, int hInset, int vInset) const;
    // The text into the worksheet's current row at a sheet column: blank when empty, a
    // number for digits with at most one ".", a date for a text that starts with one in
    // month/day/year form, else a label (wrapped when the cell wraps).
    void WriteToSpreadsheet(CBiff5Writer& writer, const CString& text, int sheetColumn) const;

    int m_rowSpan = 1;
    int m_columnSpan = 1;
    int m_font = 0;
    CString m_text;
    int m_format = 37;
    BYTE m_borders = 0;
    int m_master = -1;
    COLORREF m_textColor = 0;
    COLORREF m_lineColor = 0;
    BYTE m_shade = 0;
    BYTE m_flags = 0;
    CElement* m_source = nullptr; // not owned
    int m_sourceField = 0;
};

// The text cut as a cell stores it.
CString CutCellText(const CString& text);
