#include "tests/ui/LaterWindows.h"

// By issue, then in the order a user meets the items.
const std::vector<LATER_WINDOW>& LaterWindows()
{
    static const std::vector<LATER_WINDOW> rows = {
        {33191, "File > Print/Preview Sides...", "Print preview (31)"},
        {33135, "Production > Report Strings...", "Print preview (31)"},
        {33253, "Revisions > Manual Revision Marks...", "Print preview (31)"},
        {33254, "Revisions > Forced Page-Breaks...", "Print preview (31)"},
        {32985, "Revisions > Revision Slug...", "Print preview (31)"},
        {33251, "Revisions > Revision Page Generation....", "Print preview (31)"},
        {32893, "File > Title Page... (Ctrl+F3) and the Primary toolbar", "Format sheet and title page (32)"},
        {32949, "Tools > Options...", "Options (33)"},
        {33185, "Options... of the script view's context menu", "Options (33)"},
        {32780, "Font... of the views' and edit boxes' context menus", "Options (33)"},
        {33160, "Production > Production Checklist...", "Options (33)"},
        {33136, "Production > Production Units...", "Outline views and strip board (34)"},
        {33145, "Production > No-Shoot Days...", "Outline views and strip board (34)"},
        {158, "Relations For ... of the script view's context menu", "Pictures of the story (38)"},
    };
    return rows;
}
