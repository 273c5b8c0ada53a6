/*
 * Keeps a budget account's children in a doubly linked chain between a head and a tail sentinel,
 * so linking and unlinking need no special case at either end. The links, the list pointer and the
 * reference count live in the accounts themselves, so an account can stand in one list at a time.
 * Walking goes through GetNext and GetPrev, which turn a sentinel into null. Numbered accounts are
 * expected in rising byte-wise order while unnumbered ones hold their place by position, and the
 * insertion, renumbering and integrity code rest on that. The column widths are a cache taken from
 * the widest account.
 */
#include "budget/CBudgetAcctList.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

CBudgetAcctList::CBudgetAcctList(CBudgetAcct* owner, IBudgetDocument* document)
    : m_owner(owner), m_head(std::make_unique<CBudgetAcct>(CBudgetAcct::TYPE_HEAD, nullptr, document)),
      m_tail(std::make_unique<CBudgetAcct>(CBudgetAcct::TYPE_TAIL, nullptr, document))
{
    m_head->m_next = m_tail.get();
    m_tail->m_prev = m_head.get();
    // The sentinels carry the list pointer too, so Insert accepts the tail as a position in this
    // list.
    m_head->m_list = m_tail->m_list = this;
}

CBudgetAcctList::~CBudgetAcctList() { Clear(); }

bool CBudgetAcctList::IsRootList() const
{
    return m_owner && m_owner->GetBudget() && m_owner == static_cast<CBudgetAcct*>(m_owner->GetBudget()->GetRoot());
}

void CBudgetAcctList::Insert(CBudgetAcct* account, CBudgetAcct* before)
{
    if (!account)
        return;
    // A position from another list falls back to the end instead of linking across two lists. The
    // head is turned away as well, because nothing may stand before it. The account itself must
    // not be linked anywhere yet, since its old neighbours are not touched here.
    if (!before || before->m_list != this || before == m_head.get())
        before = m_tail.get();
    account->AddRef();
    account->m_list = this;
    account->m_parent = m_owner;
    account->m_next = before;
    account->m_prev = before->m_prev;
    // The old neighbour is reached through before->m_prev, so that pointer has to be overwritten
    // last.
    before->m_prev->m_next = account;
    before->m_prev = account;
    if (IsRootList())
        account->m_flags |= CBudgetAcct::FLAG_TOP_LEVEL;
    else
        account->m_flags &= ~DWORD(CBudgetAcct::FLAG_TOP_LEVEL);
}

bool CBudgetAcctList::Remove(CBudgetAcct* account)
{
    if (!account || account->m_list != this || account->IsSentinel())
        return false;
    // The count is lowered directly rather than through Release, so the account survives even at
    // zero and the caller can insert it elsewhere or dispose of it. The parent pointer and the
    // top-level flag keep their old values until the next Insert sets them.
    --account->m_refCount;
    if (account->GetType() == CBudgetAcct::TYPE_RESOURCE)
        static_cast<CBudgetResourceAcct*>(account)->Invalidate();
    account->m_prev->m_next = account->m_next;
    account->m_next->m_prev = account->m_prev;
    account->m_next = account->m_prev = nullptr;
    account->m_list = nullptr;
    return true;
}

void CBudgetAcctList::Clear()
{
    // The sentinels are joined first, so the list already reads as empty while accounts are being
    // released. The following account is fetched before Release, which may delete the current one,
    // and links are cleared for those that someone else still holds.
    CBudgetAcct* account = m_head->m_next;
    m_head->m_next = m_tail.get();
    m_tail->m_prev = m_head.get();
    while (account && account != m_tail.get()) {
        CBudgetAcct* next = account->m_next;
        account->m_next = account->m_prev = nullptr;
        account->m_list = nullptr;
        account->m_parent = nullptr;
        account->Release();
        account = next;
    }
    m_widths.RemoveAll();
}

// ---- walking

CBudgetAcct* CBudgetAcctList::GetNext(const CBudgetAcct* account) const
{
    const CBudgetAcct* from = account ? account : m_head.get();
    CBudgetAcct* next = from->m_next;
    return next && !next->IsSentinel() ? next : nullptr;
}

CBudgetAcct* CBudgetAcctList::GetPrev(const CBudgetAcct* account) const
{
    const CBudgetAcct* from = account ? account : m_tail.get();
    CBudgetAcct* prev = from->m_prev;
    return prev && !prev->IsSentinel() ? prev : nullptr;
}

bool CBudgetAcctList::IsEmpty() const { return m_head->m_next == m_tail.get(); }

int CBudgetAcctList::GetCount(bool includeExcluded) const
{
    int count = 0;
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if (includeExcluded || !a->IsExcluded())
            ++count;
    return count;
}

CBudgetAcct* CBudgetAcctList::GetAt(int index, bool includeExcluded) const
{
    if (index < 0)
        return nullptr;
    // The index drops only on accounts that count, because the && skips the decrement for the
    // others. With A excluded, B and C following, index 1 gives C, or B when excluded accounts are
    // included.
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if ((includeExcluded || !a->IsExcluded()) && index-- == 0)
            return a;
    return nullptr;
}

LONGLONG CBudgetAcctList::GetTotal() const
{
    LONGLONG total = 0;
    // Sum accounts repeat amounts of their siblings, so adding them would count those twice.
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if (a->GetType() != CBudgetAcct::TYPE_SUM)
            total += a->GetTotal();
    return total;
}

// ---- numbers and order

CBudgetAcct* CBudgetAcctList::FindByNumber(const char* number) const
{
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if (a->GetNumber().CompareNoCase(number) == 0)
            return a;
    return nullptr;
}

CBudgetAcct* CBudgetAcctList::FindInsertPoint(const char* number) const
{
    if (!number || !*number)
        return nullptr;
    // An empty number compares below any text, so unnumbered accounts are passed over. With 10, a
    // sum account and 20 in the list, 15 gets 20 as its answer and lands after the sum account. An
    // equal number is not greater, so a duplicate goes behind the existing one.
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if (a->GetNumber().Compare(number) > 0)
            return a;
    return nullptr;
}

// In order when the nearest numbered siblings on both sides lie below and above: an
// unnumbered sum account between an account and its numbered follower does not put it
// out of order.
bool CBudgetAcctList::FitsAt(const CBudgetAcct* account, const char* number) const
{
    if (!account || account->m_list != this || !number || !*number)
        return true;
    // Only the nearest numbered sibling on each side is compared, which is enough as long as the
    // rest of the list is in order. An equal number on either side does not fit.
    for (const CBudgetAcct* a = GetPrev(account); a; a = GetPrev(a))
        if (!a->GetNumber().IsEmpty()) {
            if (a->GetNumber().Compare(number) >= 0)
                return false;
            break;
        }
    for (const CBudgetAcct* a = GetNext(account); a; a = GetNext(a))
        if (!a->GetNumber().IsEmpty())
            return a->GetNumber().Compare(number) > 0;
    return true;
}

bool CBudgetAcctList::IsInOrder(const CBudgetAcct* account) const
{
    return !account || FitsAt(account, account->GetNumber());
}

CBudgetAcct* CBudgetAcctList::FindRenumberPoint(const CBudgetAcct* account, const char* number) const
{
    if (FitsAt(account, number))
        return GetNext(account);
    // Right after the last other numbered account below the number, so that the account
    // joins its numeric neighbour's group rather than the group after a sum account.
    const CBudgetAcct* pred = nullptr;
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
        if (a != account && !a->GetNumber().IsEmpty() && a->GetNumber().Compare(number) < 0)
            pred = a;
    if (!pred) {
        for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a))
            if (a != account && !a->GetNumber().IsEmpty())
                return a;
        return nullptr;
    }
    CBudgetAcct* before = GetNext(pred);
    // The account can directly follow pred and still not fit when the number duplicates a later
    // one: in 10, 20, 30, renumbering 20 to 30 makes 10 the predecessor and 20 its follower.
    // Stepping over the account gives 30, so it stays where it is instead of being told to go
    // before itself.
    if (before == account)
        before = GetNext(before);
    return before;
}

bool CBudgetAcctList::MoveCrossesSumAcct(const CBudgetAcct* account, const char* number) const
{
    if (!account || account->m_list != this)
        return false;
    // Take 10, 20, a sum account, 30. Renumbering 10 to 25 puts it before the sum account, so the
    // walk meets just 20 and the answer is false. Renumbering it to 35 gives null, the end of the
    // list, and the walk passes the sum account, so the answer is true.
    const CBudgetAcct* before = FindRenumberPoint(account, number);
    if (before == GetNext(account))
        return false;
    // Downwards when the target lies after the account.
    bool down = false;
    for (const CBudgetAcct* a = GetNext(account); a; a = GetNext(a))
        if (a == before)
            down = true;
    if (!before)
        down = true;
    if (down) {
        for (const CBudgetAcct* a = GetNext(account); a && a != before; a = GetNext(a))
            if (a->GetType() == CBudgetAcct::TYPE_SUM)
                return true;
        return false;
    }
    for (const CBudgetAcct* a = before; a && a != account; a = GetNext(a))
        if (a->GetType() == CBudgetAcct::TYPE_SUM)
            return true;
    return false;
}

bool CBudgetAcctList::MoveUp(CBudgetAcct* account)
{
    if (!account || account->IsSentinel() || account->m_list != this)
        return false;
    CBudgetAcct* prev = account->m_prev;
    if (!prev || prev->IsSentinel())
        return false;
    // The outer neighbours are linked first, while prev->m_prev and account->m_next still hold
    // their old values. Both ends exist even at the edges of the list, thanks to the sentinels.
    prev->m_prev->m_next = account;
    account->m_prev = prev->m_prev;
    prev->m_next = account->m_next;
    account->m_next->m_prev = prev;
    account->m_next = prev;
    prev->m_prev = account;
    // Numbers stay with the positions, so the order survives the move: moving B up in 10 A, 20 B
    // gives 10 B, 20 A. Next to an unnumbered account nothing is exchanged, since its empty number
    // would end up on the other one.
    if (!account->m_number.IsEmpty() && !prev->m_number.IsEmpty())
        std::swap(account->m_number, prev->m_number);
    return true;
}

bool CBudgetAcctList::MoveDown(CBudgetAcct* account)
{
    if (!account || account->IsSentinel() || account->m_list != this)
        return false;
    CBudgetAcct* next = account->m_next;
    if (!next || next->IsSentinel())
        return false;
    return MoveUp(next);
}

// ---- columns

CBudgetAcct* CBudgetAcctList::GetWidestAcct() const
{
    CBudgetAcct* widest = nullptr;
    int best = -1;
    for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a)) {
        // The page column breaks ties between equal column counts without outweighing a full
        // column: 3 columns with a page give 7, 4 without give 8. The first account wins when keys
        // are equal.
        const int key = 2 * a->GetColumnCount() + (a->HasPageColumn() ? 1 : 0);
        if (key > best) {
            best = key;
            widest = a;
        }
    }
    return widest;
}

int CBudgetAcctList::GetColumnCount() const
{
    const CBudgetAcct* widest = GetWidestAcct();
    return widest ? widest->GetColumnCount() : 3;
}

void CBudgetAcctList::ComputeColumnWidths(int units)
{
    // An empty list leaves the cache empty, and GetColumnWidth then answers 1 for any column.
    // IsCorrupt accepts an empty cache or one entry per column, so a change in column count calls
    // for recomputing or freeing it.
    m_widths.RemoveAll();
    if (const CBudgetAcct* widest = GetWidestAcct())
        for (int i = 0; i < widest->GetColumnCount(); ++i)
            m_widths.Add(widest->GetColumnWidth(units, i));
}

int CBudgetAcctList::GetColumnWidth(int column) const
{
    return column >= 0 && column < m_widths.GetSize() ? m_widths[column] : 1;
}

// ---- stored form

CBudgetAcct* CBudgetAcctList::CreateOfType(BYTE type, CBudget* budget)
{
    switch (type) {
    case CBudgetAcct::TYPE_PARENT:
        return new CBudgetParentAcct(budget);
    case CBudgetAcct::TYPE_RESOURCE:
        return new CBudgetResourceAcct(budget);
    case CBudgetAcct::TYPE_UNIT:
        return new CBudgetUnitAcct(budget);
    case CBudgetAcct::TYPE_FRINGE:
        return new CBudgetFringeAcct(budget);
    case CBudgetAcct::TYPE_LEAF:
        return new CBudgetLeafAcct(budget);
    case CBudgetAcct::TYPE_SUM:
        return new CBudgetSumAcct(budget);
    case CBudgetAcct::TYPE_PCNT:
        return new CBudgetPcntAcct(budget);
    default:
        return nullptr;
    }
}

namespace {
// Parent accounts nest a few levels deep; a file nesting deeper is damaged, and is
// refused before it can exhaust the stack.
constexpr int kMaxNesting = 32;
int g_loadDepth = 0;

struct DepthGuard {
    explicit DepthGuard(CArchive& ar)
    {
        // The 33rd nested load is refused. The counter is lowered by hand before throwing, because
        // the destructor does not run for an object whose constructor threw.
        if (++g_loadDepth > kMaxNesting) {
            --g_loadDepth;
            ar.ThrowDamage(CArchiveException::badIndex, "budget account");
        }
    }
    ~DepthGuard() { --g_loadDepth; }
};
} // namespace

void CBudgetAcctList::Serialize(CArchive& ar, CBudget* budget)
{
    if (ar.IsStoring()) {
        ar << GetCount(true);
        for (CBudgetAcct* a = GetFirst(); a; a = GetNext(a)) {
            ar << a->GetType();
            a->Serialize(ar);
        }
        SerializeExtensionBlock(ar);
        return;
    }
    DepthGuard depth(ar);
    int count = 0;
    ar >> count;
    // Checked before the cast below, which would turn a negative count into a huge unsigned one.
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "budget account list");
    // A type byte and the smallest account body (empty names, texts, flags) each.
    ar.CheckAvailable(ULONGLONG(count), 9);
    for (int i = 0; i < count; ++i) {
        BYTE type = 0;
        ar >> type;
        // The unique_ptr frees the account if reading its body throws; after release, the list's
        // reference keeps it.
        std::unique_ptr<CBudgetAcct> account(CreateOfType(type, budget));
        if (!account)
            ar.ThrowDamage(CArchiveException::badClass, "budget account");
        account->Serialize(ar);
        Insert(account.release());
    }
    SerializeExtensionBlock(ar);
}

// ---- integrity

bool CBudgetAcctList::IsCorrupt() const
{
    TraceStep("CBudgetAcctList::IsCorrupt1");
    const CBudgetAcct* head = m_head.get();
    const CBudgetAcct* tail = m_tail.get();
    if (!head) {
        ReportCorruptCode(100);
        return true;
    }
    if (!tail) {
        ReportCorruptCode(150);
        return true;
    }
    if (head->m_prev) {
        ReportCorruptPtr(200, head->m_prev);
        return true;
    }
    if (!head->m_next) {
        ReportCorruptCode(300);
        return true;
    }
    if (head->GetType() != CBudgetAcct::TYPE_HEAD) {
        ReportCorruptValue(400, "TYP", head->GetType());
        return true;
    }
    if (tail->m_next) {
        ReportCorruptPtr(500, tail->m_next);
        return true;
    }
    if (!tail->m_prev) {
        ReportCorruptCode(600);
        return true;
    }
    if (tail->GetType() != CBudgetAcct::TYPE_TAIL) {
        ReportCorruptValue(700, "TYP", tail->GetType());
        return true;
    }
    int walked = 0;
    const CBudgetAcct* lastNumbered = nullptr;
    for (const CBudgetAcct* a = head->m_next; a != tail; a = a->m_next) {
        if (!a) {
            ReportCorruptCode(8000);
            return true;
        }
        if (a->IsCorrupt())
            return true;
        // The account traced its own check; the report names the list again.
        TraceStep("CBudgetAcctList::IsCorrupt1");
        if (a->m_list != this) {
            ReportCorruptPtr(9000, a->m_list);
            return true;
        }
        if (!a->GetNumber().IsEmpty()) {
            if (lastNumbered && lastNumbered->GetNumber().Compare(a->GetNumber()) >= 0) {
                ReportCorruptPair(10000, lastNumbered->GetNumber(), a->GetNumber());
                return true;
            }
            lastNumbered = a;
        }
        ++walked;
    }
    TraceStep("CBudgetAcctList::IsCorrupt2");
    // GetCount stops at any sentinel, so one stranded inside the chain would make it fall short of
    // the walk.
    const int count = GetCount(true);
    if (walked != count) {
        ReportCorruptValues(1100, "ACCTS", walked, count);
        return true;
    }
    if (m_widths.GetSize() != 0 && m_widths.GetSize() != GetColumnCount()) {
        ReportCorruptValues(1200, "FLDS", m_widths.GetSize(), GetColumnCount());
        return true;
    }
    for (const CBudgetAcct* a = GetFirst(); a; a = GetNext(a)) {
        if (a->GetNumber().IsEmpty())
            continue;
        // The byte-wise order above lets 10A and 10a stand together, yet FindByNumber could reach
        // just the first of them, so case is ignored here.
        for (const CBudgetAcct* b = GetNext(a); b; b = GetNext(b))
            if (b->GetNumber().CompareNoCase(a->GetNumber()) == 0) {
                ReportCorruptPair(1300, a->GetNumber(), b->GetNumber());
                return true;
            }
    }
    return false;
}
