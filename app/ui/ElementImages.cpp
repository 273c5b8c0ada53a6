/*
 * Keeps the element pictures in one image list of three equal runs: plain, bookmarked, omitted.
 * The index arithmetic and the order of filling must agree. Cursors are cached by id beside it.
 */
#include "app/ui/ElementImages.h"

#include "platform/ui/CWxDC.h"

#include <wx/bitmap.h>

#include <map>

namespace {

wxBitmap MakeImage(int index, int overlay)
{
    return wxBitmap(DrawnImage(16, 16, [&](CDC& dc) {
        DrawElementImage(dc, index, 0, 0);
        // The overlay's value is itself the index of the picture drawn on top; 0 means none.
        if (overlay)
            DrawElementImage(dc, overlay, 0, 0);
    }));
}

} // namespace

int ElementImageWithOverlay(int image, int overlay)
{
    if (image < 0 || image >= ELEMENT_IMAGE_COUNT)
        return -1;
    // Image 5 is at 5 plain, ELEMENT_IMAGE_COUNT + 5 bookmarked and 2 * ELEMENT_IMAGE_COUNT + 5
    // omitted.
    return image + (overlay == ELEMENT_OVERLAY_BOOKMARK ? ELEMENT_IMAGE_COUNT
                    : overlay == ELEMENT_OVERLAY_OMITTED ? 2 * ELEMENT_IMAGE_COUNT
                                                         : 0);
}

wxImageList& GetElementImageList()
{
    static wxImageList* list = [] {
        auto* l = new wxImageList(16, 16, true, 3 * ELEMENT_IMAGE_COUNT);
        for (int overlay : {0, int(ELEMENT_OVERLAY_BOOKMARK), int(ELEMENT_OVERLAY_OMITTED)})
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
    // Map entries stay put when others are added, so references returned earlier remain valid.
    return cursors.emplace(id, wxCursor(stock)).first->second;
}
