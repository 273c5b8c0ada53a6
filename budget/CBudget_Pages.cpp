#include "budget/CBudget.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"

// A page goes to every parent-kind account with a child that is not excluded.
bool CBudget::HasPage(CBudgetAcct* account)
{
    return account && account->IsParentKind() && account->GetChildCount(false) > 0;
}

template <typename F>
void CBudget::VisitPages(bool details, F visit) const
{
    const CBudgetAcctList* top = GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        if (a->IsExcluded() || !HasPage(a))
            continue;
        if (visit(a, static_cast<CBudgetAcct*>(nullptr)))
            return;
        if (!details || a->GetType() == CBudgetAcct::TYPE_FRINGE || a->GetType() == CBudgetAcct::TYPE_UNIT)
            continue;
        const int count = a->GetChildCount(false);
        for (int i = 0; i < count; ++i) {
            CBudgetAcct* child = a->GetChild(i, false);
            if (HasPage(child) && visit(child, a))
                return;
        }
    }
}

int CBudget::WalkPages(bool details, const CBudgetAcct* account, int stopAt, CBudgetAcct** found,
                       CBudgetAcct** parent) const
{
    int page = 0;
    bool stopped = false;
    VisitPages(details, [&](CBudgetAcct* a, CBudgetAcct* above) {
        ++page;
        if (a != account && page != stopAt)
            return false;
        if (found)
            *found = a;
        if (parent && above)
            *parent = above;
        stopped = true;
        return true;
    });
    if (stopped)
        return page;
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

void CBudget::GetPageTitles(CBudgetAcct* found, CBudgetAcct* parent, CString& title, CString& subtitle)
{
    if (parent) {
        title = parent->GetNumber() + found->GetNumber();
        subtitle = found->GetColumnText(1) + " -- DETAIL";
    } else {
        title = found->GetColumnText(0);
        subtitle = found->GetColumnText(1);
    }
    subtitle.MakeUpper();
}

std::vector<CBudget::BUDGET_PAGE> CBudget::GetPages(bool details) const
{
    std::vector<BUDGET_PAGE> pages;
    VisitPages(details, [&](CBudgetAcct* a, CBudgetAcct* parent) {
        BUDGET_PAGE page;
        page.account = a;
        page.parent = parent;
        GetPageTitles(a, parent, page.title, page.subtitle);
        pages.push_back(page);
        return false;
    });
    return pages;
}
