/*
 * Defines the frame's toolbars as lists of command ids, with 0 as a separator, and keeps the
 * user's hidden buttons for each bar. LoadHiddenTools reads a bar's hidden ids from the settings,
 * ShownTools takes them out of its list, and SaveHiddenTools writes a changed set back in the same
 * format.
 */
#include "app/ToolbarLayout.h"

#include "common/CWinAppEx.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct TOOL_NAME {
    UINT id;
    const char* name;
};

const TOOL_NAME kNames[] = {
    {ID_FILE_NEW, "New"},
    {ID_FILE_OPEN, "Open"},
    {ID_FILE_SAVE, "Save"},
    {ID_TITLE_PAGE, "Title Page"},
    {ID_EDIT_CUT, "Cut"},
    {ID_EDIT_COPY, "Copy"},
    {ID_EDIT_PASTE, "Paste"},
    {ID_EDIT_UNDO, "Undo"},
    {ID_EDIT_REDO, "Redo"},
    {ID_BOOKMARK_COLLECTIONS, "Bookmark Collections"},
    {ID_BOOKMARK_CLEAR_ALL, "Clear All Bookmarks"},
    {ID_BOOKMARK_TOGGLE, "Toggle Bookmark"},
    {ID_BOOKMARK_PRIOR, "Prior Bookmark"},
    {ID_BOOKMARK_NEXT, "Next Bookmark"},
    {ID_TOGGLE_EXPLORER, "Toggle Explorer"},
    {ID_SPLIT_EXPLORER, "Split Explorer"},
    {ID_SPLIT_PRIMARY, "Split Primary"},
    {ID_BREAKDOWN_VIEW, "Breakdown View"},
    {ID_DETAIL_VIEW, "Detail View"},
    {ID_FONT_REDUCE, "Reduce font"},
    {ID_FONT_ENLARGE, "Enlarge font"},
    {ID_FULL_SCREEN, "Full Screen"},
};

} // namespace

const std::vector<TOOLBAR_DEF>& FrameToolbars()
{
    // Built once and kept until the program ends, so the pointers FindToolbar returns stay good. A
    // bar's first string is also part of its settings key, so renaming it loses the stored choice.
    static const std::vector<TOOLBAR_DEF> bars = {
        {"FullScreen", "Full Screen", {ID_FULL_SCREEN}},
        {"Primary",
         "Primary",
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_TITLE_PAGE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
          ID_EDIT_UNDO, ID_EDIT_REDO}},
        {"Bookmarks",
         "Bookmarks",
         {ID_BOOKMARK_COLLECTIONS, ID_BOOKMARK_CLEAR_ALL, ID_BOOKMARK_TOGGLE, ID_BOOKMARK_PRIOR, ID_BOOKMARK_NEXT}},
        {"Views",
         "Views",
         {ID_TOGGLE_EXPLORER, ID_SPLIT_EXPLORER, ID_SPLIT_PRIMARY, ID_BREAKDOWN_VIEW, ID_DETAIL_VIEW, 0, ID_FONT_REDUCE,
          ID_FONT_ENLARGE, 0, ID_FULL_SCREEN}},
    };
    return bars;
}

const TOOLBAR_DEF* FindToolbar(const char* name)
{
    for (const TOOLBAR_DEF& bar : FrameToolbars())
        if (std::strcmp(bar.name, name) == 0)
            return &bar;
    return nullptr;
}

CString ToolName(UINT id)
{
    for (const TOOL_NAME& t : kNames)
        if (t.id == id)
            return t.name;
    // An id without a name in the table shows as its number, so the text is never blank.
    return CString::Formatted("%u", id);
}

std::vector<UINT> ShownTools(const std::vector<UINT>& tools, const std::set<UINT>& hidden)
{
    std::vector<UINT> shown;
    for (UINT id : tools) {
        if (id != 0 && hidden.count(id))
            continue;
        // Drops a separator at the start or right after another. With B hidden, {A, 0, B, 0, C}
        // becomes {A, 0, C}.
        if (id == 0 && (shown.empty() || shown.back() == 0))
            continue;
        shown.push_back(id);
    }
    // Two separators never stand together by now, so removing one is enough.
    if (!shown.empty() && shown.back() == 0)
        shown.pop_back();
    return shown;
}

std::set<UINT> LoadHiddenTools(const CWinAppEx& app, const TOOLBAR_DEF& bar)
{
    std::set<UINT> hidden;
    const CString key = CString("ToolbarHidden") + bar.name;
    const CString stored = app.GetSettingString(key.GetString(), "");
    const char* p = stored.GetString();
    while (*p) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(p, &end, 10);
        // No digits were read, so the pointer would not move; stopping here prevents an endless
        // loop and keeps the ids found so far.
        if (end == p)
            break;
        // Ids that are not on this bar are ignored, and 0 is left out because it would mean a
        // separator.
        if (id && std::find(bar.tools.begin(), bar.tools.end(), UINT(id)) != bar.tools.end())
            hidden.insert(UINT(id));
        p = *end == ',' ? end + 1 : end;
    }
    return hidden;
}

void SaveHiddenTools(CWinAppEx& app, const TOOLBAR_DEF& bar, const std::set<UINT>& hidden)
{
    CString text;
    // The set is sorted, so 205 and 101 are written as "101,205". An empty set writes an empty
    // text, which loads as nothing hidden.
    for (UINT id : hidden)
        text += (text.IsEmpty() ? "" : ",") + CString::Formatted("%u", id);
    const CString key = CString("ToolbarHidden") + bar.name;
    app.WriteSettingString(key.GetString(), text);
}
