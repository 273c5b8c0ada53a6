#include "app/ui/ElementImages.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <map>
#include <memory>

namespace {

enum SHAPE { NONE, FOLDER, PAGE, BOARD, PERSON, STRAND, HOUSE, PIN, BOX, TAG, DOT, CHECK, BAR, NOTE };

struct PICTURE {
    SHAPE shape;
    unsigned char r, g, b;
    const char* mark; // a letter or two drawn on it (UTF-8), or none
};

// By image index; the selected form of a pair is the same picture drawn darker.
PICTURE PictureOf(int index, bool& selected)
{
    selected = false;
    auto pair = [&](int first) {
        selected = index == first + 1;
        return index == first || index == first + 1;
    };
    if (pair(5))
        return {FOLDER, 60, 110, 170, nullptr};
    if (pair(7))
        return {PAGE, 120, 120, 120, nullptr};
    if (pair(9))
        return {BOARD, 40, 90, 170, "S"};
    if (pair(11))
        return {BOARD, 110, 60, 150, "Q"};
    if (pair(13))
        return {BOARD, 150, 50, 50, "A"};
    if (index == 17)
        return {STRAND, 200, 120, 20, nullptr};
    if (pair(19))
        return {PERSON, 30, 120, 120, nullptr};
    if (pair(21))
        return {PIN, 160, 90, 40, nullptr};
    if (pair(23))
        return {FOLDER, 170, 140, 40, nullptr};
    if (pair(25))
        return {BOX, 90, 120, 60, nullptr};
    if (pair(27))
        return {HOUSE, 120, 80, 40, nullptr};
    if (index == 29)
        return {DOT, 70, 70, 70, nullptr};
    if (index == 30)
        return {CHECK, 40, 130, 70, nullptr};
    if (index == 31 || index == 32)
        return {BAR, 150, 60, 60, nullptr};
    if (index == 33)
        return {DOT, 170, 170, 170, "o"};
    if (pair(36))
        return {BAR, 60, 90, 150, nullptr};
    if (pair(40))
        return {NOTE, 200, 170, 40, nullptr};
    if (pair(44))
        return {PAGE, 200, 60, 60, nullptr};
    return {NONE, 0, 0, 0, nullptr};
}

void DrawPicture(wxGraphicsContext& gc, const PICTURE& p, bool selected)
{
    const double f = selected ? 0.7 : 1.0;
    const wxColour colour((unsigned char)(p.r * f), (unsigned char)(p.g * f), (unsigned char)(p.b * f));
    gc.SetBrush(wxBrush(colour));
    gc.SetPen(wxPen(colour.ChangeLightness(70), 1));
    switch (p.shape) {
    case FOLDER:
        gc.DrawRectangle(1.5, 4.5, 13, 9);
        gc.DrawRectangle(1.5, 2.5, 6, 3);
        break;
    case PAGE:
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(3.5, 1.5, 9, 13);
        gc.SetPen(wxPen(colour, 1));
        for (double y = 4.5; y < 13; y += 2.5)
            gc.StrokeLine(5, y, 11, y);
        break;
    case BOARD: gc.DrawRoundedRectangle(1.5, 2.5, 13, 11, 2); break;
    case PERSON:
        gc.DrawEllipse(5, 1.5, 6, 6);
        gc.DrawRoundedRectangle(3, 8.5, 10, 6, 3);
        break;
    case STRAND: {
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(2, 12);
        path.AddCurveToPoint(5, 2, 9, 14, 14, 4);
        gc.SetPen(wxPen(colour, 3));
        gc.StrokePath(path);
        break;
    }
    case HOUSE: {
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(8, 1.5);
        path.AddLineToPoint(14.5, 7.5);
        path.AddLineToPoint(12.5, 7.5);
        path.AddLineToPoint(12.5, 14.5);
        path.AddLineToPoint(3.5, 14.5);
        path.AddLineToPoint(3.5, 7.5);
        path.AddLineToPoint(1.5, 7.5);
        path.CloseSubpath();
        gc.DrawPath(path);
        break;
    }
    case PIN:
        gc.DrawEllipse(3.5, 1.5, 9, 9);
        gc.StrokeLine(8, 10.5, 8, 15);
        break;
    case BOX: gc.DrawRectangle(2.5, 4.5, 11, 9); break;
    case TAG: gc.DrawRoundedRectangle(2, 4, 12, 8, 3); break;
    case DOT: gc.DrawEllipse(4, 4, 8, 8); break;
    case CHECK: {
        gc.DrawEllipse(2, 2, 12, 12);
        gc.SetPen(wxPen(*wxWHITE, 2));
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(5, 8);
        path.AddLineToPoint(7.5, 10.5);
        path.AddLineToPoint(11, 5.5);
        gc.StrokePath(path);
        break;
    }
    case BAR: gc.DrawRectangle(1.5, 6.5, 13, 3); break;
    case NOTE:
        gc.DrawRectangle(2.5, 2.5, 11, 11);
        gc.SetPen(wxPen(colour.ChangeLightness(50), 1));
        gc.StrokeLine(4.5, 6, 11.5, 6);
        gc.StrokeLine(4.5, 9, 9.5, 9);
        break;
    case NONE: break;
    }
    if (p.mark) {
        gc.SetFont(wxFont(wxFontInfo(7).Bold().FaceName("Liberation Sans")), *wxWHITE);
        const wxString text = wxString::FromUTF8(p.mark);
        double w = 0, h = 0;
        gc.GetTextExtent(text, &w, &h);
        gc.DrawText(text, (16 - w) / 2, (16 - h) / 2 + 0.5);
    }
}

void DrawOverlay(wxGraphicsContext& gc, int overlay)
{
    if (overlay == 1) {
        // A small flag in the lower left corner: a bookmark inside.
        gc.SetPen(wxPen(wxColour(120, 80, 0), 1));
        gc.SetBrush(wxBrush(wxColour(240, 180, 20)));
        gc.DrawRectangle(0.5, 9.5, 6, 4);
        gc.StrokeLine(0.5, 9.5, 0.5, 15.5);
    } else if (overlay == 4) {
        // A grey cross: an omitted scene.
        gc.SetPen(wxPen(wxColour(90, 90, 90), 2));
        gc.StrokeLine(2, 2, 14, 14);
        gc.StrokeLine(14, 2, 2, 14);
    }
}

wxBitmap MakeImage(int index, int overlay)
{
    wxImage image(16, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            image.SetAlpha(x, y, 0);
    wxBitmap bitmap(image, 32);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
        bool selected = false;
        DrawPicture(*gc, PictureOf(index, selected), selected);
        DrawOverlay(*gc, overlay);
    }
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

int ElementImageWithOverlay(int image, int overlay)
{
    if (image < 0 || image >= ELEMENT_IMAGE_COUNT)
        return -1;
    return image + (overlay == 1 ? ELEMENT_IMAGE_COUNT : overlay == 4 ? 2 * ELEMENT_IMAGE_COUNT : 0);
}

wxImageList& GetElementImageList()
{
    static wxImageList* list = [] {
        auto* l = new wxImageList(16, 16, true, 3 * ELEMENT_IMAGE_COUNT);
        for (int overlay : {0, 1, 4})
            for (int i = 0; i < ELEMENT_IMAGE_COUNT; i++)
                l->Add(MakeImage(i, overlay));
        return l;
    }();
    return *list;
}

const wxCursor& GetProgramCursor(int id)
{
    static std::map<int, wxCursor> cursors;
    auto it = cursors.find(id);
    if (it != cursors.end())
        return it->second;
    wxStockCursor stock = wxCURSOR_ARROW;
    switch (id) {
    case 224: stock = wxCURSOR_HAND; break;
    case 226: stock = wxCURSOR_BULLSEYE; break;
    case 1162: stock = wxCURSOR_ARROW; break;
    case 1163: stock = wxCURSOR_NO_ENTRY; break;
    default: break;
    }
    return cursors.emplace(id, wxCursor(stock)).first->second;
}
