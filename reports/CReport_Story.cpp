// The story reports: step lists, explorer trees, paragraph notes and the story overview.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "document/CParaNote.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

// Builds the story tables: step outlines, trees, paragraph notes and an overview of threads,
// locations and characters. The list, tree and notes reports create their table first, then either
// put a message in it or hand it to a builder that fills it row by row. In outlines and trees the
// column where a row's text starts shows its level, and the text cell is merged to the right edge.
// Where the row count is not known beforehand, the builder allocates the largest number possible
// and trims the rest. Row heights are fitted last, when widths and texts are final.
constexpr char kBullet = char(0x95);

// The type is tested before the cast, so elements of other kinds pass through with their plain
// name; an off-screen step "Knock" becomes "Knock (O.S.)".
CString StepText(const CElement* e)
{
    CString text = e->GetName();
    if (e->GetType() == ET_STEP && static_cast<const CStep*>(e)->GetOffScreen())
        text += " (O.S.)";
    return text;
}

} // namespace

// Common start of the three overview tables. `rows` must include the heading, which takes row 0
// across all columns, so callers fill from row 1. The table-wide formats and colors come first
// because the heading's own settings then override them.
void CReport::BeginStoryTable(CDC* dc, CTable& table, int rows, const CString& heading)
{
    table.AllocateCells(rows, 3);
    table.SetLineWidths(dc, 50, 50);
    table.SetAllBorders(CB_ALL);
    for (int r = 0; r < rows; ++r)
        table.SetRowColors(r, 0, 0, RGB(255, 255, 255));
    table.SetAllFormat(16);
    table.SetColumnWidth(0, X(4));
    table.SetColumnWidth(1, X(20));
    table.SetColumnWidth(2, std::max(X(1), m_pageWidth - X(24)));
    table.m_headingRows = 1;
    table.MergeCells(0, 0, 1, 3);
    table.SetCellText(0, 0, heading);
    table.SetCellFont(0, 0, 1);
    table.SetCellColors(0, 0, 3, RGB(255, 255, 255), RGB(255, 255, 255));
    table.SetCellFormat(0, 0, 20);
}

// ---- step lists

void CReport::BuildStepList(CDC* dc, CElementList& list)
{
    // The table is needed even for an empty list, since the message is placed in it.
    CreateTables(1, dc);
    BuildPageHeader(dc, m_header, false, CString(), false, true);
    if (list.GetCount() == 0) {
        ShowMessage(GetTable(0), "No items");
        return;
    }
    BuildOutlineTable(dc, GetTable(0), list);
}

// One row per list element: top-level headings start in column 0, scenes and other groups in
// column 1, steps in column 2 behind a bullet.
void CReport::BuildOutlineTable(CDC* dc, CTable& table, CElementList& list)
{
    table.AllocateCells(list.GetCount(), 3);
    table.SetAllFormat(16);
    table.SetColumnWidth(0, X(6));
    table.SetColumnWidth(1, X(6));
    table.SetColumnWidth(2, std::max(X(1), m_pageWidth - X(12)));
    bool acts = false;
    // The whole list is searched before any row is written, because a sequence counts as a
    // top-level heading only if no act occurs anywhere, even further down.
    for (CElement* e : list)
        acts = acts || e->GetType() == ET_ACT_DETAIL;
    int row = 0;
    // Walks nodes instead of elements because the tie below has to look at the following node.
    for (const ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n), ++row) {
        CElement* e = n->element;
        int from = 1;
        if (e->GetType() == ET_STEP) {
            table.SetCellText(row, 1, CString(kBullet));
            table.SetCellFormat(row, 1, 34);
            from = 2;
            if (static_cast<CStep*>(e)->GetOffScreen())
                table.SetCellFlags(row, 2, CF_ITALIC);
        } else if (e->GetType() == ET_ACT_DETAIL || (e->GetType() == ET_SEQUENCE_DETAIL && !acts) ||
                   e->HasFlag(ELF_DIVIDER)) {
            from = 0;
            table.SetCellFont(row, 0, 1);
            table.SetCellColors(row, 0, 2, RGB(255, 255, 255), 0);
            table.SetCellFormat(row, 0, 20);
        } else {
            if (e->GetType() == ET_SCENE_DETAIL) {
                table.SetCellFlags(row, 1, CF_UNDERLINE);
            } else {
                table.SetCellFlags(row, 1, CF_BOLD);
                table.SetCellColors(row, 1, 1, 0, 0);
            }
            // A scene or group is tied only when a step follows directly; one without steps stays
            // free of the next row.
            const ELEMENT_NODE* next = list.GetNextNode(n);
            if (next && next->element->GetType() == ET_STEP)
                table.SetRowTied(row);
        }
        table.SetCellText(row, from, StepText(e), false);
        // Merges up to column 2: a start in column 0 spans three columns, a start in column 1
        // spans two. Steps already sit in the last column.
        if (from < 2)
            table.MergeCells(row, from, 1, 3 - from);
    }
    table.FitAllRows(dc, 0, -1, -1);
}

// ---- explorer trees

void CReport::BuildExplorerTree(CDC* dc, IReportTree* tree)
{
    CreateTables(1, dc);
    BuildPageHeader(dc, m_header, false, CString(), false, true);
    // Rebuilt before the first item is asked for, so the empty test and the rows work on the
    // rebuilt tree.
    if (tree)
        tree->Rebuild();
    if (!tree || !tree->GetFirstItem()) {
        ShowMessage(GetTable(0), "No items");
        return;
    }
    BuildTreeTable(dc, GetTable(0), *tree);
}

namespace {

// Counts `item`, its following siblings and all their descendants down to 64 levels: two top
// items, the first with three children, give 5. A null item gives 0, which ends the recursion.
int CountTreeItems(const IReportTree& tree, const void* item, int depth)
{
    int n = 0;
    for (; item && depth < 64; item = tree.GetNextSiblingItem(item))
        n += 1 + CountTreeItems(tree, tree.GetChildItem(item), depth + 1);
    return n;
}

} // namespace

void CReport::BuildTreeTable(CDC* dc, CTable& table, IReportTree& tree)
{
    // Every item may be preceded by one banner of unassigned elements.
    const int items = CountTreeItems(tree, tree.GetFirstItem(), 0);
    // The count covers the worst case, a banner before each item, plus one row: 5 items give 11
    // rows. Unused rows are trimmed before the fit.
    table.AllocateCells(2 * items + 1, 3);
    table.SetAllFormat(16);
    table.SetColumnWidth(0, X(9));
    table.SetColumnWidth(1, X(3));
    table.SetColumnWidth(2, std::max(X(1), m_pageWidth - X(12)));
    int row = 0;
    // A single flag serves the whole walk, passed by reference through all levels, so that a
    // banner is not repeated for each loose element.
    bool unassigned = false;
    AddTreeRows(table, row, tree, tree.GetFirstItem(), unassigned);
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
}

// Writes the siblings from `item` on, each followed at once by its children through recursion,
// which gives the order of a fully opened tree. `row` is shared by all levels and is the next free
// row; the walk stops when the table is full.
void CReport::AddTreeRows(CTable& table, int& row, IReportTree& tree, const void* item, bool& unassigned)
{
    bool acts = false;
    for (CElement* e : m_doc->GetScriptOrderList())
        acts = acts || e->GetType() == ET_ACT_DETAIL;
    int group = 0, member = 0;
    // The subtype decides which element type is printed as a heading and which as a bulleted
    // entry; the remaining items become bold rows in column 1. In subtype 0 sequences are headings
    // only if the script has no acts.
    switch (m_subtype) {
    case 0:
        group = acts ? ET_ACT_DETAIL : ET_SEQUENCE_DETAIL;
        member = ET_SCENE_DETAIL;
        break;
    case 1:
        group = ET_THREAD;
        member = ET_STEP;
        break;
    case 4:
        group = ET_LOCATION;
        member = ET_SET;
        break;
    case 5:
        group = ET_CHARACTER;
        member = ET_SCENE_DETAIL;
        break;
    default:
        break;
    }
    for (; item && row < table.GetRows(); item = tree.GetNextSiblingItem(item)) {
        CElement* e = tree.GetItemElement(item);
        if (!e) {
            // An item without an element ends the current run, so loose elements after it get a
            // banner of their own.
            unassigned = false;
        } else if (m_subtype == 4 && e->GetType() == ET_SCENE_DETAIL) {
            continue; // the locations tree leaves out scenes and what hangs on them
        } else {
            const bool lostStep = e->GetType() == ET_STEP && !static_cast<CStep*>(e)->GetThread();
            const bool lostSet = e->GetType() == ET_SET && !static_cast<CSetResource*>(e)->GetParent();
            // Only the first loose step or set of a run brings the banner: three loose steps in a
            // row take four table rows.
            if ((lostStep || lostSet) && !unassigned) {
                unassigned = true;
                table.MergeCells(row, 0, 1, 3);
                table.SetCellText(row, 0, lostStep ? "Steps Not Assigned to a Thread" : "Sets Not Assigned to a Location");
                table.SetCellFont(row, 0, 1);
                table.SetCellColors(row, 0, 3, RGB(255, 255, 255), 0);
                table.SetCellFormat(row, 0, 20);
                table.SetRowTied(row);
                ++row;
            }
        }
        // The banner may have used the last row, so the limit is tested again before the item is
        // written.
        if (row >= table.GetRows())
            break;
        int from = 1;
        if (e && e->GetType() == group) {
            // A location inside another location is not a heading of its own; it stays in column
            // 1, in bold.
            if (group == ET_LOCATION && static_cast<CLocationResource*>(e)->GetParent()) {
                table.SetCellFlags(row, 1, CF_BOLD);
            } else {
                from = 0;
                table.SetCellFont(row, 0, 1);
                table.SetCellColors(row, 0, 1, 0, 0);
                table.SetCellFormat(row, 0, 20);
            }
            table.SetRowTied(row);
        } else if (e && e->GetType() == member) {
            table.SetCellText(row, 1, CString(kBullet));
            table.SetCellFormat(row, 1, 34);
            from = 2;
        } else {
            table.SetCellFlags(row, 1, CF_BOLD);
            table.SetRowTied(row);
        }
        CString text = e ? StepText(e) : tree.GetItemText(item);
        if (e && e->GetType() == ET_STEP && static_cast<CStep*>(e)->GetOffScreen())
            table.SetCellFlags(row, from, CF_ITALIC);
        if (e && e->GetType() == ET_THREAD) {
            text += static_cast<CThread*>(e)->GetLabel(true);
            table.SetCellSource(row, from, e, -1);
        }
        table.SetCellText(row, from, text, false);
        if (from < 2)
            table.MergeCells(row, from, 1, 3 - from);
        ++row;
        // `row` has already moved on, so the children land directly below their parent. Without
        // children the item is null and the call writes nothing.
        AddTreeRows(table, row, tree, tree.GetChildItem(item), unassigned);
    }
}

// ---- paragraph notes

void CReport::BuildNotes(CDC* dc)
{
    CreateTables(1, dc);
    BuildPageHeader(dc, m_header, false, CString(), false, true);
    if (m_doc->GetNoteList().GetCount() == 0) {
        ShowMessage(GetTable(0), "No paragraph notes in script.");
        return;
    }
    BuildNotesTable(dc, GetTable(0));
}

void CReport::BuildNotesTable(CDC* dc, CTable& table)
{
    // Going through the paragraphs puts the notes in script order, whatever the order of the note
    // list.
    std::vector<CElement*> notes;
    for (const CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext())
        if (CElement* note = m_doc->GetParaNote(p))
            notes.push_back(note);
    // Keeps one row even if no paragraph yields a note, since the caller tests only the note
    // list's count.
    table.AllocateCells(std::max(1, int(notes.size())), 2);
    table.SetLineWidths(dc, 100, 200);
    table.SetColumnWidthFraction(0, 1, 3);
    table.SetColumnWidthFraction(1, 2, 3);
    for (size_t i = 0; i < notes.size(); ++i)
        AddNoteRow(table, int(i), notes[i]);
    table.FitAllRows(dc, 0, -1, -1);
}

// The left cell tells where the note belongs and quotes the paragraph; the right cell, twice as
// wide, takes the note's text from the element.
void CReport::AddNoteRow(CTable& table, int row, CElement* note)
{
    const CParagraph* para = static_cast<CMappedElement*>(note)->GetParagraph();
    CString where;
    const CParagraph* scene = para ? para->GetSceneHeader() : nullptr;
    // A scene number needs tracking mode, a scene header above the paragraph and a record on that
    // header; if one is missing, the page number is used.
    if (m_doc->IsTrackingMode() && scene && scene->HasSceneRecord())
        where = "Scn " + scene->GetSceneNumber(m_doc->IsRevisedDraft());
    else
        where = "Pg. " + m_doc->GetPrint().GetPageNumberText(para, 0);
    const CParagraph* shown = para;
    // A note on a cue quotes the dialogue that follows, as the cue itself would say little about
    // the place.
    if (para && para->GetType() == PT_CUE && para->GetNext() && para->GetNext()->GetType() == PT_DIALOGUE)
        shown = para->GetNext();
    CString text = shown ? shown->GetPlainText() : CString();
    text.Trim();
    // Text of 59 characters stays whole; from 60 on, 57 characters and three dots make exactly 60.
    // Trimming comes first so that outer blanks do not count.
    if (text.GetLength() >= 60)
        text = text.Left(57) + "...";
    table.SetCellText(row, 0, where + ": \"" + text + "\"", false);
    table.SetCellFlags(row, 0, CF_BOLD | CF_ITALIC);
    table.SetCellSource(row, 1, note, EF_NOTE_TEXT);
}

// ---- story overview

void CReport::BuildStoryOverview(CDC* dc)
{
    CreateTables(3, dc);
    BuildPageHeader(dc, m_header, false, CString(), false, true);
    BuildThreadsOverview(dc, GetTable(0));
    BuildLocationsOverview(dc, GetTable(1));
    BuildCharactersOverview(dc, GetTable(2));
}

// Writes the title row of one thread, location or character from column 1 on, leaving column 0
// blank. Types other than thread and location take the default branch, which is how characters get
// here.
void CReport::AddOverviewHeading(CTable& table, int row, CElement* element)
{
    table.MergeCells(row, 1, 1, 2);
    table.SetCellFont(row, 1, 1);
    CString text;
    // Joins the non-empty fields, so "A", "" and "B" give "   (A / B)". If all are empty the
    // result is empty too, and no bare brackets follow the name.
    auto joined = [&](std::initializer_list<int> fields) {
        CString parts;
        for (int f : fields) {
            const CString t = element->GetName(f);
            if (t.IsEmpty())
                continue;
            if (!parts.IsEmpty())
                parts += " / ";
            parts += t;
        }
        return parts.IsEmpty() ? CString() : "   (" + parts + ")";
    };
    switch (element->GetType()) {
    case ET_THREAD: {
        text = element->GetName();
        const CString type = element->GetName(EF_THREAD_TYPE);
        if (!type.IsEmpty())
            text += "   (" + type + ")";
        table.SetCellSource(row, 1, element, -1);
        break;
    }
    case ET_LOCATION:
        text = CString(kBullet) + " " + element->GetName() + joined({31, 32, 33});
        break;
    default:
        text = CString(kBullet) + " " + element->GetName() + joined({15, 16});
        break;
    }
    table.SetCellText(row, 1, text, false);
}

// Adds a label and value row and moves `row` on, but does neither if the field is empty or the
// table is full. Callers can therefore list every possible field and leave the spare rows to
// trimming.
void CReport::AddLabelledText(CTable& table, int& row, const char* label, CElement* element, int field)
{
    if (element->GetName(field).IsEmpty() || row >= table.GetRows())
        return;
    table.SetCellText(row, 1, label);
    table.SetCellFlags(row, 1, CF_ITALIC);
    table.SetCellFormat(row, 1, 18);
    table.SetCellSource(row, 2, element, field);
    table.SetCellFormat(row, 2, 16);
    // Ties the row above to this one, which chains an element's title and fields together. The
    // last field stays untied, so a break may fall before the next element.
    if (row > 0)
        table.SetRowTied(row - 1);
    ++row;
}

namespace {

// The message of an empty overview table, in its second row.
void OverviewMessage(CTable& table, const char* text, int gap)
{
    // Row 1 exists even without entries, because the callers allocate 1 + max(1, count) rows. The
    // gap replaces the one they set earlier.
    table.MergeCells(1, 0, 1, 3);
    table.SetCellText(1, 0, text);
    table.m_gapAfter = gap;
}

} // namespace

// Each thread needs just its title row: 4 threads give 5 rows with the heading, and none gives 2,
// the second for the message.
void CReport::BuildThreadsOverview(CDC* dc, CTable& table)
{
    CElementList& threads = m_doc->GetThreadList();
    BeginStoryTable(dc, table, 1 + std::max(1, threads.GetCount()), "Threads $$tc");
    table.m_gapAfter = m_xHeight[1];
    int row = 1;
    for (CElement* e : threads)
        AddOverviewHeading(table, row++, e);
    if (threads.GetCount() == 0)
        OverviewMessage(table, "No threads have been defined.", m_xHeight[2]);
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
}

// Lists only locations without a parent. Each may need a title and five fields, so 3 locations
// reserve 1 + 18 = 19 rows; the empty ones are trimmed at the end.
void CReport::BuildLocationsOverview(CDC* dc, CTable& table)
{
    std::vector<CElement*> locations;
    for (CElement* e : m_doc->GetResourceList())
        if (e->GetType() == ET_LOCATION && !static_cast<CLocationResource*>(e)->GetParent())
            locations.push_back(e);
    BeginStoryTable(dc, table, 1 + std::max(1, int(locations.size()) * 6), "Locations $$tc");
    table.m_gapAfter = m_xHeight[1];
    int row = 1;
    for (CElement* e : locations) {
        AddOverviewHeading(table, row++, e);
        AddLabelledText(table, row, "Description: ", e, 29);
        AddLabelledText(table, row, "Abstract Associations: ", e, 49);
        AddLabelledText(table, row, "Character Associations: ", e, 50);
        AddLabelledText(table, row, "Familiar Aspect: ", e, 51);
        AddLabelledText(table, row, "Strange Aspect: ", e, 52);
    }
    if (locations.empty())
        OverviewMessage(table, "No locations have been defined.", m_xHeight[2]);
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
}

void CReport::BuildCharactersOverview(CDC* dc, CTable& table)
{
    std::vector<std::pair<CElement*, int>> characters;
    int largest = 0;
    for (CElement* e : m_doc->GetResourceList())
        if (e->GetType() == ET_CHARACTER) {
            // List references count five times as much as scene quantity; the constant 20 is the
            // same for everyone and softens the relative cut below.
            const int weight = m_doc->GetTotalSceneQuantity(e) + 5 * e->GetListRefs() + 20;
            characters.push_back({e, weight});
            largest = std::max(largest, weight);
        }
    // Up to five characters are all kept. Beyond that, those under about a quarter of the largest
    // weight go: with a largest of 120 the limit is 120 / 4 + 1 = 31, so 30 is dropped and 31
    // stays. The rest keep the order of the resource list and are not sorted by weight.
    if (characters.size() > 5)
        characters.erase(std::remove_if(characters.begin(), characters.end(),
                                        [&](const auto& c) { return c.second < largest / 4 + 1; }),
                         characters.end());
    // Ten rows each, a title and the nine fields below: 7 characters reserve 71 rows. A further
    // field needs a larger factor, or the last texts could be left out when the table is full.
    BeginStoryTable(dc, table, 1 + std::max(1, int(characters.size()) * 10), "Primary Characters $$tc");
    table.m_gapAfter = m_xHeight[1];
    int row = 1;
    for (const auto& [e, weight] : characters) {
        AddOverviewHeading(table, row++, e);
        AddLabelledText(table, row, "Initial Concern: ", e, 9);
        AddLabelledText(table, row, "Primary Trait: ", e, 10);
        AddLabelledText(table, row, "Arc: ", e, 11);
        AddLabelledText(table, row, "Fear: ", e, 34);
        AddLabelledText(table, row, "Secret: ", e, 35);
        AddLabelledText(table, row, "Weakness: ", e, 36);
        AddLabelledText(table, row, "Strength: ", e, 37);
        AddLabelledText(table, row, "Discovery: ", e, 42);
        AddLabelledText(table, row, "Description: ", e, RF_DESCRIPTION);
    }
    if (characters.empty())
        OverviewMessage(table, "No characters have been defined.", m_xHeight[2]);
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
}
