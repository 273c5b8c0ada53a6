/*
 * Presents the pages of a print job as a tree of items and edits the selection held in their
 * flags. Items folds the page list into items of a job page plus its continuation pages; BuildTree
 * passes them to a grouping routine, which wraps them into nodes through ItemNode. The nodes hold
 * plain page pointers and no check state, so a tree must not outlive its pages, while SetChecked
 * can change the selection without a rebuild.
 */
#include "format/CPageRangeModel.h"

#include "common/CWinAppEx.h"
#include "content/CParagraph.h"
#include "format/TPrint.h"

#include <algorithm>
#include <map>

// The entry special to a mode goes in front and shifts the rest, so position 3 is "Scenes" for
// PRINT_REVISION_SET but "Tens" in a mode without such an entry. GetDefaultEntry and the
// remembered positions depend on this order.
CPageRangeModel::CPageRangeModel(int printMode, CPageList& pages) : m_printMode(printMode), m_pages(pages)
{
    if (printMode == PRINT_OUTSTANDING)
        m_entries.push_back({"Revision Sets", PG_REVISION_SETS});
    if (printMode == PRINT_REVISION_SET)
        m_entries.push_back({"Sequential Pages", PG_SEQUENTIAL});
    m_entries.push_back({"Acts", PG_ACTS});
    m_entries.push_back({"Sequences", PG_SEQUENCES});
    m_entries.push_back({"Scenes", PG_SCENES});
    m_entries.push_back({"Tens", PG_TENS});
    m_entries.push_back({"No Groups", PG_NO_GROUPS});
}

int CPageRangeModel::GetDefaultEntry() const
{
    if (m_printMode == PRINT_OUTSTANDING)
        return 0;
    if (m_printMode == PRINT_REVISION_SET)
        return 3; // "Scenes"
    return int(m_entries.size()) - 1;
}

int CPageRangeModel::GetRememberedEntry(const CWinAppEx* app) const
{
    const int fallback = GetDefaultEntry();
    if (!app)
        return fallback;
    // The setting holds a position in the list, not a grouping value, hence one key per print
    // mode.
    const int stored = app->GetSettingInt(CString::Formatted("pgrngsel%d", m_printMode), fallback);
    // A value from another version of the list, or a damaged one, is not an entry.
    return stored >= 0 && stored < int(m_entries.size()) ? stored : fallback;
}

void CPageRangeModel::RememberEntry(CWinAppEx* app, int position) const
{
    if (app && position >= 0 && position < int(m_entries.size()))
        app->WriteSettingInt(CString::Formatted("pgrngsel%d", m_printMode), position);
}

// Only PAGE_JOB is tested, so continuation pages and unchecked pages are in the result too.
std::vector<CPage*> CPageRangeModel::JobPages() const
{
    std::vector<CPage*> out;
    for (CPage* p = m_pages.GetNext(nullptr); p; p = m_pages.GetNext(p))
        if (p->m_flags & PAGE_JOB)
            out.push_back(p);
    return out;
}

std::vector<CPageRangeModel::ITEM> CPageRangeModel::Items() const
{
    std::vector<ITEM> items;
    for (CPage* p = m_pages.GetNext(nullptr); p; p = m_pages.GetNext(p)) {
        if (!(p->m_flags & PAGE_JOB))
            continue;
        // If the first job page is itself a continuation, there is no item to extend and it starts
        // one of its own.
        if (IsContinuation(p) && !items.empty()) {
            items.back().last = p;
            continue;
        }
        items.push_back({p, p});
    }
    return items;
}

CString CPageRangeModel::PageItemText(const CPage* page, bool prefix) const
{
    if (!page)
        return CString();
    CString text = page->m_number.Format();
    bool joined = false;
    for (CPage* next = m_pages.GetNext(page); next && IsContinuation(next); next = m_pages.GetNext(next)) {
        // A continuation page outside the job is passed over without ending the walk: 7 followed
        // by 7A (not in the job) and 7B gives "7, 7B".
        if (!(next->m_flags & PAGE_JOB))
            continue;
        text += ", " + next->m_number.Format();
        joined = true;
    }
    if (prefix)
        text = (joined ? "Pgs " : "Pg ") + text;
    return text;
}

void CPageRangeModel::SetChecked(CPage* page, bool checked)
{
    if (!page)
        return;
    for (CPage* p = page; p; p = m_pages.GetNext(p)) {
        // The page itself is exempt from the test, so a call on a continuation page still changes
        // it and those after it.
        if (p != page && !IsContinuation(p))
            break;
        p->m_flags = checked ? BYTE(p->m_flags & ~PAGE_EXCLUDED) : BYTE(p->m_flags | PAGE_EXCLUDED);
    }
}

CPageRangeModel::NODE CPageRangeModel::ItemNode(const ITEM& item, bool prefix) const
{
    NODE node;
    node.label = PageItemText(item.page, prefix);
    node.page = item.page;
    return node;
}

namespace {

// A page number can cover a range; its upper end counts here, or its first number when m_last is
// zero.
CString LastNumber(const CPage* page)
{
    return (page->m_number.m_last.IsZero() ? page->m_number.m_first : page->m_number.m_last).Format();
}

} // namespace

// Empty runs vanish and a run of one becomes a plain item with its prefix, as a group around it
// would add nothing. Longer runs are labelled from the first page's number to the end of the last
// continuation page.
void CPageRangeModel::GroupRuns(std::vector<NODE>& out, const std::vector<std::vector<ITEM>>& runs) const
{
    for (const std::vector<ITEM>& run : runs) {
        if (run.empty())
            continue;
        if (run.size() == 1) {
            out.push_back(ItemNode(run.front(), true));
            continue;
        }
        NODE group;
        group.label = "Pgs " + run.front().page->m_number.m_first.Format() + "-" + LastNumber(run.back().last);
        for (const ITEM& item : run)
            group.children.push_back(ItemNode(item, false));
        out.push_back(std::move(group));
    }
    // A null page tells a group from a page item; a group that stands alone is opened at once.
    if (out.size() == 1 && !out.front().page)
        out.front().expanded = true;
}

void CPageRangeModel::GroupByCount(std::vector<NODE>& out, const std::vector<ITEM>& items, size_t size) const
{
    std::vector<std::vector<ITEM>> runs;
    // The end is capped at the item count: 23 items by tens give runs of 10, 10 and 3.
    for (size_t i = 0; i < items.size(); i += size)
        runs.emplace_back(items.begin() + long(i), items.begin() + long(std::min(items.size(), i + size)));
    GroupRuns(out, runs);
}

// Walks each item's paragraphs and lists it under every heading it touches. A page that starts
// inside scene 4 and then holds the headings of 5 and 6 appears in all three groups. Items before
// the first heading stand at the top level, and a page where that heading comes midway is listed
// both there and in the new group.
void CPageRangeModel::GroupByHeadings(std::vector<NODE>& out, const std::vector<ITEM>& items, int type) const
{
    const bool scenes = type == PT_SCENE;
    // Kept as an index because push_back may move the nodes and leave a pointer dangling.
    long current = -1; // the group of the heading that runs on
    for (const ITEM& item : items) {
        bool listed = false;       // the item under the current group already
        bool atTop = false;        // the item at the top level already
        const CPage* end = item.last;
        // Without a last paragraph the walk runs to the end of the chain.
        const CParagraph* stop = end->m_lastPara ? end->m_lastPara->GetNext() : nullptr;
        bool first = true;
        for (const CParagraph* p = item.page->m_firstPara; p && p != stop; p = p->GetNext()) {
            // A heading that starts the page opens its group there; one the page starts
            // inside of (or any other paragraph) belongs to the heading running on.
            const bool opens = p->GetType() == type && !(first && item.page->m_firstOffset > 0);
            first = false;
            if (opens) {
                NODE group;
                if (scenes && m_printMode != PRINT_SPEC)
                    group.label = p->GetSceneRangeText(1, false);
                if (group.label.IsEmpty())
                    group.label = p->GetHeadingLabel(0, false, false, 0);
                out.push_back(std::move(group));
                current = long(out.size()) - 1;
                out[size_t(current)].children.push_back(ItemNode(item, scenes));
                listed = true;
                continue;
            }
            if (current >= 0 && !listed) {
                out[size_t(current)].children.push_back(ItemNode(item, scenes));
                listed = true;
            } else if (current < 0 && !atTop) {
                out.push_back(ItemNode(item, true));
                atTop = true;
            }
        }
    }
}

void CPageRangeModel::GroupByRevisionSets(std::vector<NODE>& out, const std::vector<ITEM>& items) const
{
    // One group per revision level (the draft a page was built in), in level order.
    std::map<int, std::vector<ITEM>> levels;
    // The item's first page decides the level; its continuation pages go along whatever their own
    // draft.
    for (const ITEM& item : items)
        levels[item.page->m_draft].push_back(item);
    for (auto& [level, pages] : levels) {
        NODE group;
        // The first page that has a slug text names the group, so pages without one may precede
        // it.
        for (const ITEM& item : pages)
            if (!item.page->m_slug.GetText().IsEmpty()) {
                group.label = item.page->m_slug.GetText();
                break;
            }
        group.label.MakeUpper();
        if (group.label.IsEmpty())
            group.label = "ORIGINAL WHITE PAGES";
        for (const ITEM& item : pages)
            group.children.push_back(ItemNode(item, false));
        out.push_back(std::move(group));
    }
    if (out.size() == 1)
        out.front().expanded = true;
}

std::vector<CPageRangeModel::NODE> CPageRangeModel::BuildTree(int grouping) const
{
    std::vector<NODE> out;
    const std::vector<ITEM> items = Items();
    switch (grouping) {
    case PG_TENS: GroupByCount(out, items, 10); break;
    case PG_SEQUENTIAL: {
        std::vector<std::vector<ITEM>> runs;
        SHORT run = -2;
        for (const ITEM& item : items) {
            // A new run starts wherever the run index differs from that of the item before.
            if (runs.empty() || item.page->m_runIndex != run)
                runs.emplace_back();
            run = item.page->m_runIndex;
            runs.back().push_back(item);
        }
        GroupRuns(out, runs);
        break;
    }
    case PG_ACTS: GroupByHeadings(out, items, PT_ACT); break;
    case PG_SEQUENCES: GroupByHeadings(out, items, PT_SEQUENCE); break;
    case PG_SCENES: GroupByHeadings(out, items, PT_SCENE); break;
    case PG_REVISION_SETS: GroupByRevisionSets(out, items); break;
    // The size is beyond any real page count, so all items fall into a single run, which GroupRuns
    // opens.
    default: GroupByCount(out, items, 1000000); break;
    }
    return out;
}

CString CPageRangeModel::RemoveBlanks(const CString& text, bool& changed)
{
    CString out;
    changed = false;
    for (int i = 0; i < text.GetLength(); i++) {
        const char c = text[i];
        // Looks at the input, not the output: of two blanks after a comma the first stays and the
        // second, which follows a blank, goes.
        if (c == ' ' && !(i > 0 && text[i - 1] == ',')) {
            changed = true;
            continue;
        }
        out += c;
    }
    return out;
}
