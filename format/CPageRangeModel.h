// CPageRangeModel: "Select Pages" without its window. It edits the selection of a print
// job's pages in place (the pages' excluded flags): as a tree of page items grouped by
// tens, acts, sequences, scenes, revision sets or runs of sequential pages, and as the
// selection's text ("7A, 15B-25"). A continuation page (one that must print with the page
// before it) has no item of its own: it is named in its page's item and follows its check.
#pragma once

#include "format/CPageList.h"
#include "platform/base/CString.h"

#include <vector>

class CWinAppEx;

enum PAGE_GROUPING {
    PG_NO_GROUPS = 0,
    PG_TENS = 1,
    PG_REVISION_SETS = 2,
    PG_SEQUENTIAL = 3,
    PG_ACTS = 4,
    PG_SEQUENCES = 5,
    PG_SCENES = 6,
};

class CPageRangeModel {
public:
    // The print mode of the job (Part of the print engine: 1 to 6) and its pages.
    CPageRangeModel(int printMode, CPageList& pages);

    // ---- "Group by:": its entries (text, grouping) for the print mode, and the entry
    // chosen last in this mode ("pgrngsel%d" of the settings, kept within the list).
    struct GROUP_ENTRY {
        const char* text;
        int grouping;
    };
    const std::vector<GROUP_ENTRY>& GetGroupEntries() const { return m_entries; }
    int GetRememberedEntry(const CWinAppEx* app) const;
    void RememberEntry(CWinAppEx* app, int position) const;
    int GetDefaultEntry() const;

    // ---- the tree
    struct NODE {
        CString label;
        CPage* page = nullptr;     // a page item; null for a group
        std::vector<NODE> children;
        bool expanded = false;
    };
    // The items of the grouping, groups holding their page items.
    std::vector<NODE> BuildTree(int grouping) const;
    // A page item's text: its number, then ", " and each continuation page printed in
    // this run; with the prefix "Pg " (one page) or "Pgs " (continuation pages joined).
    CString PageItemText(const CPage* page, bool prefix) const;

    // ---- the selection
    bool IsChecked(const CPage* page) const { return page && !(page->m_flags & PAGE_EXCLUDED); }
    // Checks or unchecks the page and the continuation pages that follow it.
    void SetChecked(CPage* page, bool checked);
    // The selection as text ("x" when no page is selected, empty when all are).
    CString GetText() const { return m_pages.FormatRange(); }
    // The text applied to the selection as the page list's parser reads it; report shows
    // what it could not read.
    void ApplyText(const CString& text, bool report = false) { m_pages.ParseRange(text, report); }
    // The pages of the job that are printed in this run, in order.
    std::vector<CPage*> JobPages() const;

    // Blanks that do not directly follow a comma go ("7, 10 -15,25" becomes
    // "7, 10-15,25"); changed tells whether any did.
    static CString RemoveBlanks(const CString& text, bool& changed);

    int GetPrintMode() const { return m_printMode; }
    CPageList& GetPages() { return m_pages; }

private:
    bool IsContinuation(const CPage* page) const { return (page->m_flags & PAGE_WITH_PREVIOUS) != 0; }
    // The page items of the job: each non-continuation job page with the continuation
    // pages after it.
    struct ITEM {
        CPage* page;
        CPage* last; // its last continuation page, or the page itself
    };
    std::vector<ITEM> Items() const;
    void GroupByCount(std::vector<NODE>& out, const std::vector<ITEM>& items, size_t size) const;
    void GroupRuns(std::vector<NODE>& out, const std::vector<std::vector<ITEM>>& runs) const;
    void GroupByHeadings(std::vector<NODE>& out, const std::vector<ITEM>& items, int type) const;
    void GroupByRevisionSets(std::vector<NODE>& out, const std::vector<ITEM>& items) const;
    NODE ItemNode(const ITEM& item, bool prefix) const;

    int m_printMode;
    CPageList& m_pages;
    std::vector<GROUP_ENTRY> m_entries;
};
