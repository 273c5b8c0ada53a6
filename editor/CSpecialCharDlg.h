// The special-character picker without its window: the characters 128-255 in a grid of
// 16 columns by 8 rows (down the columns: column c, row r holds 128 + 8c + r), the cell
// of each, the hit test, the selection and the face the grid is drawn in.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CDC;

class CSpecialCharDlg {
public:
    enum { Columns = 16, Rows = 8, First = 128 };

    // Opening: a preset outside 128-255 becomes none, an empty face "Arial".
    void OnInitDialog();
    // The face of the grid: "Courier New" in place of exactly "Courier".
    CString GetGridFace() const;
    CString GetFaceLabel() const { return "Typeface:  " + m_typeface; }
    bool IsInsertEnabled() const { return m_selected != 0; }
    // The cell of a character within the grid frame; neighbouring cells share a border.
    CRect GetCell(int ch) const;
    // The character under a point of the dialog; 0 outside the grid.
    int HitTest(int x, int y) const;
    // A click selects; answers whether the selection changed.
    bool OnClick(int x, int y);
    // A double click on the selected character ends the dialog with OK.
    bool OnDoubleClick(int x, int y) const;
    // Draws the grid into the DC (cells, the selected one highlighted, each character
    // centred) with the grid font selected by the caller.
    void DrawGrid(CDC& dc) const;

    int m_selected = 0;
    CString m_typeface = "Courier New";
    CRect m_grid; // the grid frame, in dialog coordinates
};
