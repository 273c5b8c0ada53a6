/*
 * Draws the two arrow cursors in memory and hands out shared ones, all three built on the first
 * call.
 */
#include "app/ui/DragCursors.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

wxCursor MakeDragCursor(bool drop)
{
    wxBitmap bitmap(32, 32);
    {
        // The inner block ends the DC's hold on the bitmap before it is converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const wxPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawPolygon(7, arrow);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 1, drop ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID));
        dc.DrawRectangle(8, 20, 14, 9);
    }
    wxImage image = bitmap.ConvertToImage();
    // White becomes transparent, so only the black arrow and outline show; the hotspot at 0,0 is
    // the arrow's tip.
    image.SetMaskColour(255, 255, 255);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
    return wxCursor(image);
}

} // namespace

const wxCursor& DragCursor(int which)
{
    static const wxCursor over = MakeDragCursor(false);
    static const wxCursor drop = MakeDragCursor(true);
    static const wxCursor none(wxCURSOR_NO_ENTRY);
    // Any value other than over or drop gives the no-entry cursor.
    return which == DRAG_CURSOR_OVER ? over : which == DRAG_CURSOR_DROP ? drop : none;
}
