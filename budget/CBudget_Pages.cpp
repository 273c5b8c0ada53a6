/*
 * Numbers the pages of a budget and finds the account, title and subtitle for each. Index 0 is the
 * root; the accounts after it are numbered from 1 by WalkPages, the one place that decides the
 * order. The lookups by account, by index and for the whole list all go through that walk, so
 * their numbers agree as long as they pass the same details flag.
 */
#include "budget/CBudget.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"

// A page goes to every parent-kind account with a child that is not excluded.
bool CBudget::HasPage(CBudgetAcct* account)
{
    return account && account->IsParentKind() && account->GetChildCount(false) > 0;
}

// Stops at the given account or index, or with neither goes through to the end. With details, a
// top-level A with paged children A1 and A2, followed by B, gives A 1, A1 2, A2 3 and B 4;
// without, A 1 and B 2. Children of A1 get no page of their own.
int CBudget::WalkPages(bool details, const CBudgetAcct* account, int stopAt, CBudgetAcct** found,
                       CBudgetAcct** parent, std::vector<PAGE>* all) const
{
    int page = 0;
    const CBudgetAcctList* top = GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        if (a->IsExcluded() || !HasPage(a))
            continue;
        ++page;
        if (all)
            all->push_back(PAGE{a, nullptr});
        if (a == account || page == stopAt) {
            if (found)
                *found = a;
            return page;
        }
        // The rows of fringe and unit accounts stay on that account's own page.
        if (!details || a->GetType() == CBudgetAcct::TYPE_FRINGE || a->GetType() == CBudgetAcct::TYPE_UNIT)
            continue;
        const int count = a->GetChildCount(false);
        for (int i = 0; i < count; ++i) {
            CBudgetAcct* child = a->GetChild(i, false);
            if (!HasPage(child))
                continue;
            ++page;
            if (all)
                all->push_back(PAGE{child, a});
            if (child == account || page == stopAt) {
                if (found)
                    *found = child;
                if (parent)
                    *parent = a;
                return page;
            }
        }
    }
    // A search that reaches the end has failed; a plain walk returns the page count with the root
    // included, 5 for pages 1 to 4.
    return account || stopAt > 0 ? -1 : page + 1;
}

int CBudget::GetPageIndex(bool details, const CBudgetAcct* account) const
{
    if (account && account == m_root.get())
        return 0;
    return WalkPages(details, account, 0, nullptr, nullptr);
}

int CBudget::GetPageNumber(bool details, const CBudgetAcct* account) const
{
    const int index = GetPageIndex(details, account);
    if (index < 0 || m_firstPage < 0)
        return -1;
    // The first page after the root carries m_firstPage itself: with 5, index 1 is page 5 and
    // index 3 is page 7.
    return m_firstPage + index - 1;
}

CBudgetAcct* CBudget::GetPageAccount(int index, bool details, CString& title, CString& subtitle) const
{
    title.Empty();
    subtitle.Empty();
    if (index == 0)
        return m_root.get();
    if (index < 0)
        return nullptr;
    CBudgetAcct* found = nullptr;
    CBudgetAcct* parent = nullptr;
    if (WalkPages(details, nullptr, index, &found, &parent) < 0 || !found)
        return nullptr;
    GetPageTitles(found, parent, title, subtitle);
    return found;
}

void CBudget::GetPageAccounts(bool details, std::vector<CBudgetAcct*>& accounts, std::vector<CString>& titles,
                              std::vector<CString>& subtitles) const
{
    std::vector<PAGE> pages;
    WalkPages(details, nullptr, 0, nullptr, nullptr, &pages);
    // The root fills slot 0 of all three vectors with empty titles, so a position in them equals
    // the page index.
    accounts.assign(1, m_root.get());
    titles.assign(1, CString());
    subtitles.assign(1, CString());
    for (const PAGE& page : pages) {
        accounts.push_back(page.account);
        titles.emplace_back();
        subtitles.emplace_back();
        GetPageTitles(page.account, page.parent, titles.back(), subtitles.back());
    }
}

void CBudget::GetPageTitles(const CBudgetAcct* found, const CBudgetAcct* parent, CString& title, CString& subtitle)
{
    if (parent) {
        // A detail page joins both numbers, so "12" and "03" give "1203". A null parent marks a
        // top-level page.
        title = parent->GetNumber() + found->GetNumber();
        subtitle = found->GetColumnText(1) + " -- DETAIL";
    } else {
        title = found->GetColumnText(0);
        subtitle = found->GetColumnText(1);
    }
    subtitle.MakeUpper();
}
