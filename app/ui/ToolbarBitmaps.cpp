#include "app/ui/ToolbarBitmaps.h"

#include "resources/CommandIds.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <iterator>
#include <memory>

namespace {

struct GLYPH {
    unsigned id;
    const char* text;
    unsigned char r, g, b;
};

// A short mark and a colour per command: files blue, edits green, bookmarks amber, panes grey.
const GLYPH kGlyphs[] = {
    {ID_FILE_NEW, "N", 40, 90, 170},          {ID_FILE_OPEN, "O", 40, 90, 170},
    {ID_FILE_SAVE, "S", 40, 90, 170},         {ID_TITLE_PAGE, "T", 110, 60, 150},
    {ID_EDIT_CUT, "X", 40, 130, 70},          {ID_EDIT_COPY, "C", 40, 130, 70},
    {ID_EDIT_PASTE, "P", 40, 130, 70},        {ID_EDIT_UNDO, "\u21B6", 40, 130, 70},
    {ID_EDIT_REDO, "\u21B7", 40, 130, 70},    {ID_BOOKMARK_COLLECTIONS, "B", 190, 130, 20},
    {ID_BOOKMARK_CLEAR_ALL, "\u2205", 190, 130, 20}, {ID_BOOKMARK_TOGGLE, "\u2691", 190, 130, 20},
    {ID_BOOKMARK_PRIOR, "\u25B2", 190, 130, 20}, {ID_BOOKMARK_NEXT, "\u25BC", 190, 130, 20},
    {ID_TOGGLE_EXPLORER, "E", 90, 90, 90},    {ID_SPLIT_EXPLORER, "\u2550", 90, 90, 90},
    {ID_SPLIT_PRIMARY, "\u2261", 90, 90, 90}, {ID_BREAKDOWN_VIEW, "Bd", 90, 90, 90},
    {ID_DETAIL_VIEW, "Dt", 90, 90, 90},       {ID_FONT_REDUCE, "a", 90, 90, 90},
    {ID_FONT_ENLARGE, "A", 90, 90, 90},       {ID_FULL_SCREEN, "FS", 90, 90, 90},
    {ID_CLOSE_PANE, "\u2715", 150, 60, 60},   {ID_HELP_VIEW, "?", 40, 90, 170},
    // The outline views' and the strip board's strips: story green, schedule brown.
    {ID_INSERT_STEP, "+", 40, 130, 70},       {ID_INSERT_SCENE_HEADER, "Sc", 40, 130, 70},
    {ID_INSERT_SEQUENCE_HEADER, "Sq", 40, 130, 70}, {ID_INSERT_ACT_HEADER, "Ac", 40, 130, 70},
    {ID_INSERT_SEQUENCE_DIVIDER, "\u2014", 40, 130, 70}, {ID_TOGGLE_OFF_SCREEN, "OS", 40, 130, 70},
    {ID_DELETE_ITEM, "\u2212", 150, 60, 60},  {ID_NEW_THREAD, "+T", 110, 60, 150},
    {ID_THREAD_PROPERTIES, "T", 110, 60, 150}, {ID_EDIT_FIND, "F", 40, 90, 170},
    {ID_EDIT_REPLACE, "R", 40, 90, 170},      {ID_REMOVE_ALL_DIVIDERS, "\u2205", 150, 60, 60},
    {ID_REVERT_SCRIPT_ORDER, "\u21BA", 90, 90, 90}, {ID_REVERT_CHRONO_ORDER, "\u21BA", 90, 90, 90},
    {ID_INSERT_END_OF_DAY, "E", 140, 90, 40}, {ID_INSERT_TRAVEL_DAY, "\u2192", 140, 90, 40},
    {ID_STORE_SCHEDULE, "\u2193", 140, 90, 40}, {ID_LOAD_SCHEDULE, "\u2191", 140, 90, 40},
    {ID_AUTO_SCHEDULE, "A", 140, 90, 40},     {ID_SHOW_AVAILABILITY, "!", 150, 60, 60},
    // Revision marks blue, the forced page break red.
    {ID_TOGGLE_REVISION_MARK, "*", 30, 60, 200}, {ID_TOGGLE_GAP_MARK, "\u2022", 30, 60, 200},
    {ID_RESTORE_PARA_MARKS, "\u21BA", 30, 60, 200}, {ID_FORCE_PAGE_BREAK, "\u21A7", 170, 40, 40},
    // The explorers' strips: teal, as their tabs (New Thread and Insert Step as above).
    {ID_SYNC_EXPLORER, "\u21C4", 30, 120, 120},  {ID_COLLAPSE_EXPLORER, "\u2212", 30, 120, 120},
    {ID_EXPAND_LEVEL_ONE, "1", 30, 120, 120},   {ID_EXPAND_LEVEL_TWO, "2", 30, 120, 120},
    {ID_FILE_PRINT_PREVIEW, "Pv", 40, 90, 170}, {ID_SORT_EXPLORER, "\u21C5", 30, 120, 120},
    {ID_NEW_CHARACTER, "+", 30, 120, 120},      {ID_NEW_LOCATION, "+", 30, 120, 120},
    {ID_INSERT_HEADER, "+", 30, 120, 120},
    {ID_NEW_RESOURCE, "+", 30, 120, 120},       {ID_NEW_RESOURCE_CATEGORY, "+C", 30, 120, 120},
    {ID_HIDE_EMPTY_CATEGORIES, "\u2298", 30, 120, 120},
    // The single-page views' strips: chart, relations and timeline commands.
    {ID_REFRESH, "\u21BB", 40, 90, 170},        {ID_DIAGRAM_SETTINGS, "\u2699", 40, 90, 170},
    {ID_CHARACTER_RELATIONS, "Rl", 40, 90, 170}, {ID_WORD_STATS_CHARACTER, "Wc", 40, 90, 170},
    {ID_WORD_STATS_SET, "Ws", 40, 90, 170},      {ID_ZOOM_X1, "1", 30, 120, 120},
    {ID_ZOOM_X2, "2", 30, 120, 120},             {ID_ZOOM_X4, "4", 30, 120, 120},
    {ID_ZOOM_X8, "8", 30, 120, 120},
    // The icons of the icon buttons, by icon id.
    {234, "\u2193", 40, 90, 170}, {236, "\u2715", 150, 60, 60}, {239, "\u21B5", 150, 60, 60},
    {256, "+", 90, 90, 90},        {257, "\u2212", 90, 90, 90},  {260, "T", 110, 60, 150},
    {261, "F", 110, 60, 150},      {262, "\u2193", 110, 60, 150}, {263, "\u2191", 110, 60, 150},
    {480, "?", 40, 90, 170},
    // The story forms' buttons: walks plum, questions and printing blue, bookmarks amber.
    {326, "\u25C0", 130, 60, 120},
    {327, "\u25B6", 130, 60, 120},
    {333, "\u25B7", 130, 60, 120},
    {334, "\u25C1", 130, 60, 120},
    {362, "Ak", 130, 60, 120},
    {391, "\u2194", 130, 60, 120},
    {397, "?!", 40, 90, 170},
    {398, "B", 190, 130, 20},
    {399, "\u2205", 190, 130, 20},
    {400, "\u2691", 190, 130, 20},
    {401, "Bs", 40, 90, 170},
    {403, "Pr", 40, 90, 170},
    {477, "Rn", 110, 60, 150},
    // The print preview's buttons.
    {259, "\u25C0", 90, 90, 90},   {380, "Pr", 40, 90, 170},     {405, "RS", 110, 60, 150},
    {417, "Op", 110, 60, 150},     {488, "#", 90, 90, 90},       {58114, "\u25B6", 90, 90, 90},
    {58115, "\u25C0", 90, 90, 90},
    // The title page editor's bar: text effects and alignment, the copyright sign, the
    // corner of the revision history and the logo.
    {ID_TEXT_BOLD, "B", 40, 130, 70},         {ID_TEXT_ITALIC, "I", 40, 130, 70},
    {ID_TEXT_UNDERLINE, "U", 40, 130, 70},    {ID_PARA_LEFT, "\u21E4", 90, 90, 90},
    {ID_PARA_CENTER, "\u2194", 90, 90, 90},   {ID_PARA_RIGHT, "\u21E5", 90, 90, 90},
    {ID_INSERT_COPYRIGHT, "\u00A9", 110, 60, 150}, {ID_REVBLOCK_LEFT_HEADER, "\u25F0", 190, 130, 20},
    {ID_REVBLOCK_RIGHT_HEADER, "\u25F3", 190, 130, 20}, {ID_REVBLOCK_LEFT_FOOTER, "\u25F1", 190, 130, 20},
    {ID_REVBLOCK_RIGHT_FOOTER, "\u25F2", 190, 130, 20}, {ID_REVBLOCK_NONE, "\u25A1", 190, 130, 20},
    {ID_TITLE_LOGO, "Lg", 110, 60, 150},
    // The faces of the format sheet's font list (strip 311): other, TrueType, Courier.
    {3110, "a", 90, 90, 90},       {3111, "TT", 40, 90, 170},    {3112, "C", 150, 60, 60},
    // The budget pages' buttons: accounts, add, edit, delete, move up, move down.
    {4101, "Ac", 40, 90, 170},     {4102, "+", 40, 130, 70},     {4103, "Ed", 40, 130, 70},
    {4104, "\u2212", 150, 60, 60}, {4105, "\u25B2", 90, 90, 90}, {4106, "\u25BC", 90, 90, 90},
};

// The tabs by set: explorers teal, primary views blue, detail forms plum.
const GLYPH kExplorerTabs[] = {{0, "Sc", 30, 120, 120}, {1, "Ch", 30, 120, 120}, {2, "Lo", 30, 120, 120},
                               {3, "Th", 30, 120, 120}, {4, "Rs", 30, 120, 120}, {5, "Tl", 30, 120, 120}};
const GLYPH kPrimaryTabs[] = {{0, "S", 40, 90, 170}, {1, "St", 40, 90, 170}, {2, "Cr", 40, 90, 170},
                              {3, "Sd", 40, 90, 170}, {4, "\u25A4", 40, 90, 170}, {5, "R", 40, 90, 170}};
const GLYPH kDetailTabs[] = {{0, "Sc", 130, 60, 120}, {1, "Sq", 130, 60, 120}, {2, "A", 130, 60, 120},
                             {3, "Lo", 130, 60, 120}, {4, "Ch", 130, 60, 120}, {5, "Di", 130, 60, 120},
                             {6, "B", 130, 60, 120},  {7, "N", 130, 60, 120}};
// The budget window's pages: entries, accounts, resource accounts, tokens, fringes (green).
const GLYPH kBudgetTabs[] = {{0, "$", 40, 130, 70}, {1, "Ac", 40, 130, 70}, {2, "Rs", 40, 130, 70},
                             {3, "@", 40, 130, 70}, {4, "%", 40, 130, 70}};

wxBitmap DrawGlyph(const GLYPH* glyph, double scale, int side);

} // namespace

wxBitmap ToolbarBitmap(unsigned commandId, double scale, int side)
{
    const GLYPH* glyph = nullptr;
    for (const GLYPH& g : kGlyphs)
        if (g.id == commandId)
            glyph = &g;
    return DrawGlyph(glyph, scale, side);
}

wxBitmap TabImage(int tabSet, int index, double scale)
{
    const GLYPH* set = tabSet == TAB_IMAGES_EXPLORER ? kExplorerTabs
                       : tabSet == TAB_IMAGES_PRIMARY ? kPrimaryTabs
                       : tabSet == TAB_IMAGES_BUDGET  ? kBudgetTabs
                                                      : kDetailTabs;
    const int count = tabSet == TAB_IMAGES_EXPLORER   ? int(std::size(kExplorerTabs))
                      : tabSet == TAB_IMAGES_PRIMARY ? int(std::size(kPrimaryTabs))
                      : tabSet == TAB_IMAGES_DETAIL  ? int(std::size(kDetailTabs))
                      : tabSet == TAB_IMAGES_BUDGET  ? int(std::size(kBudgetTabs))
                                                     : 0;
    if (index < 0 || index >= count)
        return wxBitmap();
    return DrawGlyph(&set[index], scale, 16);
}

namespace {
wxBitmap DrawGlyph(const GLYPH* glyph, double scale, int side)
{
    const int size = int(side * scale + 0.5);
    wxImage image(size, size);
    image.InitAlpha();
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            image.SetAlpha(x, y, 0);
    // Drawn in physical pixels, shown at 16 x 16 toolkit units.
    wxBitmap bitmap(image, 32, scale);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc && glyph) {
        wxColour colour(glyph->r, glyph->g, glyph->b);
        gc->SetBrush(wxBrush(colour));
        gc->SetPen(*wxTRANSPARENT_PEN);
        // The DC of a scaled bitmap draws in toolkit units: side x side whatever the scale.
        gc->DrawRoundedRectangle(0.5, 0.5, side - 1.0, side - 1.0, 3);
        wxFont font(wxFontInfo(side / 2).Bold().FaceName("Liberation Sans"));
        gc->SetFont(font, *wxWHITE);
        wxString text = wxString::FromUTF8(glyph->text);
        double w = 0, h = 0;
        gc->GetTextExtent(text, &w, &h);
        gc->DrawText(text, (side - w) / 2, (side - h) / 2);
    }
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
} // namespace

wxBitmap OptionsTreeImage(int image, double scale)
{
    // Topics amber, items under them grey.
    static const GLYPH kOptionImages[] = {{13, "S", 40, 90, 170},  {19, "\u2022", 120, 120, 120},
                                          {21, "Ex", 30, 120, 120}, {23, "R", 160, 100, 20},
                                          {24, "F", 130, 60, 120},  {25, "Fi", 40, 90, 170},
                                          {26, "T", 60, 130, 60},   {27, "\u00B6", 40, 90, 170},
                                          {28, "Ac", 60, 130, 60}};
    for (const GLYPH& g : kOptionImages)
        if (int(g.id) == image)
            return DrawGlyph(&g, scale, 16);
    return wxBitmap();
}
