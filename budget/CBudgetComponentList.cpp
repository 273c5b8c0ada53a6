/*
 * Keeps components in a doubly linked chain between two sentinel nodes, so linking and unlinking
 * an entry needs no special case at either end. Insert, Remove and Clear maintain the entry,
 * column and non-text counts along with the chain, and IsCorrupt walks it to recount the first
 * two. Each entry points back to its list, which is how Insert, Remove and the move functions
 * recognise foreign components. Questions about a column of the row go through FindColumn to the
 * component that owns it. Loading creates each entry from its type byte and links it through
 * Insert.
 */
#include "budget/CBudgetComponentList.h"

#include "budget/CBudgetComponent.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetQRComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetWHComponent.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

// The sentinels belong to the unique_ptrs and are not reference counted. They carry the list
// pointer too, so functions that change entries must rule them out by address.
CBudgetComponentList::CBudgetComponentList()
    : m_head(std::make_unique<CBudgetComponent>(CBudgetComponent::TYPE_HEAD, nullptr)),
      m_tail(std::make_unique<CBudgetComponent>(CBudgetComponent::TYPE_TAIL, nullptr))
{
    m_head->m_next = m_tail.get();
    m_tail->m_prev = m_head.get();
    m_head->m_list = m_tail->m_list = this;
}

CBudgetComponentList::~CBudgetComponentList() { Clear(); }

// Without a usable position (null, the head, or a component of another list) the entry goes to the
// end. The component must not be in a list already, because its old links are overwritten without
// being unlinked.
void CBudgetComponentList::Insert(CBudgetComponent* component, CBudgetComponent* before)
{
    if (!component)
        return;
    if (!before || before->m_list != this || before == m_head.get())
        before = m_tail.get();
    component->AddRef();
    component->m_list = this;
    // The predecessor is reached through before->m_prev, so that link is changed last. Inserting X
    // before B in A, B sets X's links, then A's next, then B's prev.
    component->m_next = before;
    component->m_prev = before->m_prev;
    before->m_prev->m_next = component;
    before->m_prev = component;
    ++m_count;
    // Remove subtracts the column count the component reports at that time, so the number must not
    // change while it is in the list.
    m_columnCount += component->GetColumnCount();
    if (component->GetType() != CBudgetComponent::TYPE_TEXT)
        ++m_nonTextCount;
}

// Gives up the list's reference but does not delete, even when the count falls to 0; the caller
// then has to keep or destroy the component.
bool CBudgetComponentList::Remove(CBudgetComponent* component)
{
    if (!component || component->m_list != this || component == m_head.get() || component == m_tail.get())
        return false;
    --component->m_refCount;
    component->m_prev->m_next = component->m_next;
    component->m_next->m_prev = component->m_prev;
    component->m_next = component->m_prev = nullptr;
    component->m_list = nullptr;
    --m_count;
    m_columnCount -= component->GetColumnCount();
    if (component->GetType() != CBudgetComponent::TYPE_TEXT)
        --m_nonTextCount;
    return true;
}

// Unlike Remove, this deletes entries whose last reference was the list's. Those also held
// elsewhere survive, unlinked and without a list.
void CBudgetComponentList::Clear()
{
    CBudgetComponent* component = m_head->m_next;
    m_head->m_next = m_tail.get();
    m_tail->m_prev = m_head.get();
    while (component && component != m_tail.get()) {
        // Read before Release, which may delete the component.
        CBudgetComponent* next = component->m_next;
        component->m_next = component->m_prev = nullptr;
        component->m_list = nullptr;
        component->Release();
        component = next;
    }
    m_count = m_columnCount = m_nonTextCount = 0;
}

CBudgetComponent* CBudgetComponentList::GetFirst() const { return GetNext(nullptr); }

// Null starts at the first entry, and the tail is returned as null. A removed component has no
// next link, so a loop that removes entries must fetch the successor first.
CBudgetComponent* CBudgetComponentList::GetNext(const CBudgetComponent* component) const
{
    const CBudgetComponent* from = component ? component : m_head.get();
    CBudgetComponent* next = from->m_next;
    return next && next != m_tail.get() ? next : nullptr;
}

CBudgetComponent* CBudgetComponentList::GetLast() const
{
    CBudgetComponent* last = m_tail->m_prev;
    return last != m_head.get() ? last : nullptr;
}

CBudgetComponent* CBudgetComponentList::GetAt(int index) const
{
    if (index < 0)
        return nullptr;
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c))
        if (index-- == 0)
            return c;
    return nullptr;
}

int CBudgetComponentList::IndexOf(const CBudgetComponent* component) const
{
    int index = 0;
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c), ++index)
        if (c == component)
            return index;
    return -1;
}

// Swaps the component with its predecessor by relinking alone; references and counts stay as they
// are. False means it is already first or not an entry of this list.
bool CBudgetComponentList::MoveUp(CBudgetComponent* component)
{
    if (!component || component->m_list != this || component == m_head.get() || component == m_tail.get())
        return false;
    CBudgetComponent* prev = component->m_prev;
    if (prev == m_head.get())
        return false;
    // For P, A, B, N and B moving up, P and B are joined first, then A and N, and last B and A.
    // Both outer neighbours are read from the old links before these are overwritten.
    prev->m_prev->m_next = component;
    component->m_prev = prev->m_prev;
    prev->m_next = component->m_next;
    component->m_next->m_prev = prev;
    component->m_next = prev;
    prev->m_prev = component;
    return true;
}

bool CBudgetComponentList::MoveDown(CBudgetComponent* component)
{
    if (!component || component->m_list != this || component == m_head.get() || component == m_tail.get())
        return false;
    if (component->m_next == m_tail.get())
        return false;
    // Moving an entry down is the same swap as moving its successor up.
    return MoveUp(component->m_next);
}

// Summed in 64 bits because several 32-bit totals can exceed an int: two of 2000000000 give
// 4000000000.
LONGLONG CBudgetComponentList::GetTotal() const
{
    LONGLONG total = 0;
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c))
        total += c->GetTotal();
    return total;
}

bool CBudgetComponentList::UsesToken(const char* name) const
{
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c))
        if (c->UsesToken(name))
            return true;
    return false;
}

// True for two or more non-text components, or for a single one with text at the end of the row.
// Flat alone or text, flat gives false; flat, text gives true.
bool CBudgetComponentList::HasTotalColumn() const
{
    if (m_nonTextCount >= 2)
        return true;
    const CBudgetComponent* last = GetLast();
    return m_nonTextCount == 1 && last && last->GetType() == CBudgetComponent::TYPE_TEXT;
}

bool CBudgetComponentList::HasNamedComponent() const
{
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c))
        if (!c->GetName().IsEmpty())
            return true;
    return false;
}

// Subtracts each component's column count until the rest falls inside one. With counts 1 and 3,
// column 2 becomes 1 after the first, so the second is returned with inner 1. When nothing is
// found, inner stays -1.
CBudgetComponent* CBudgetComponentList::FindColumn(int column, int& inner) const
{
    inner = -1;
    if (column < 0)
        return nullptr;
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c)) {
        const int count = c->GetColumnCount();
        if (column < count) {
            inner = column;
            return c;
        }
        column -= count;
    }
    return nullptr;
}

int CBudgetComponentList::GetColumnWidth(int column) const
{
    int inner;
    const CBudgetComponent* c = FindColumn(column, inner);
    // A column beyond the last component still gets a width of 1, while the other column queries
    // fall back to 0 or empty text.
    return c ? c->GetColumnWidth(inner) : 1;
}

int CBudgetComponentList::GetColumnAlign(int column) const
{
    int inner;
    const CBudgetComponent* c = FindColumn(column, inner);
    return c ? c->GetColumnAlign(inner) : 0;
}

CString CBudgetComponentList::GetColumnText(int column) const
{
    int inner;
    const CBudgetComponent* c = FindColumn(column, inner);
    return c ? c->GetColumnText(inner) : CString();
}

CString CBudgetComponentList::GetColumnHeader(int column) const
{
    int inner;
    const CBudgetComponent* c = FindColumn(column, inner);
    return c ? c->GetColumnHeader(inner) : CString();
}

// Appends new components of the same kinds to the target, carrying over names, field names and the
// units label but no formulas. Work/hold and QR entries are left out. The target must be a
// different list, or the walk would keep meeting its own copies.
void CBudgetComponentList::CopyLayout(CBudgetComponentList& target, CBudget* budget) const
{
    for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c)) {
        CBudgetComponent* copy = nullptr;
        switch (c->GetType()) {
        case CBudgetComponent::TYPE_TEXT: {
            auto* t = new CBudgetTextComponent(budget);
            t->m_fieldName = static_cast<const CBudgetTextComponent*>(c)->m_fieldName;
            copy = t;
            break;
        }
        case CBudgetComponent::TYPE_FLAT: {
            auto* f = new CBudgetFlatComponent(budget);
            f->m_fieldName = static_cast<const CBudgetFlatComponent*>(c)->m_fieldName;
            copy = f;
            break;
        }
        case CBudgetComponent::TYPE_QTYRATE: {
            auto* q = new CBudgetQtyRateComponent(budget);
            q->m_unitsLabel = static_cast<const CBudgetQtyRateComponent*>(c)->m_unitsLabel;
            copy = q;
            break;
        }
        case CBudgetComponent::TYPE_PSW:
            copy = new CBudgetPSWComponent(budget);
            break;
        default:
            break;
        }
        if (copy) {
            copy->SetName(c->GetName());
            target.Insert(copy);
        }
    }
}

// Gives null for the sentinel codes and unknown types. The new component has no references yet and
// belongs to the caller until inserted.
CBudgetComponent* CBudgetComponentList::CreateOfType(BYTE type, CBudget* budget)
{
    switch (type) {
    case CBudgetComponent::TYPE_TEXT:
        return new CBudgetTextComponent(budget);
    case CBudgetComponent::TYPE_FLAT:
        return new CBudgetFlatComponent(budget);
    case CBudgetComponent::TYPE_QTYRATE:
        return new CBudgetQtyRateComponent(budget);
    case CBudgetComponent::TYPE_WH:
        return new CBudgetWHComponent(budget);
    case CBudgetComponent::TYPE_QR:
        return new CBudgetQRComponent(budget);
    case CBudgetComponent::TYPE_PSW:
        return new CBudgetPSWComponent(budget);
    default:
        return nullptr;
    }
}

// The type byte precedes each component's own data because loading must know the class before it
// can read the rest. Loaded entries are appended, so the list should be empty beforehand.
void CBudgetComponentList::Serialize(CArchive& ar, CBudget* budget)
{
    if (ar.IsStoring()) {
        ar << m_count;
        for (CBudgetComponent* c = GetFirst(); c; c = GetNext(c)) {
            ar << c->GetType();
            c->Serialize(ar);
        }
        SerializeExtensionBlock(ar);
        return;
    }
    int count = 0;
    ar >> count;
    // Must come before the cast to unsigned below, which would turn -1 into a huge count.
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "budget component list");
    // A type byte and an empty name each.
    ar.CheckAvailable(ULONGLONG(count), 2);
    for (int i = 0; i < count; ++i) {
        BYTE type = 0;
        ar >> type;
        // The unique_ptr frees the component if reading it throws; once it is read, Insert takes
        // the first reference.
        std::unique_ptr<CBudgetComponent> component(CreateOfType(type, budget));
        if (!component)
            ar.ThrowDamage(CArchiveException::badClass, "budget component");
        component->Serialize(ar);
        Insert(component.release());
    }
    SerializeExtensionBlock(ar);
}

// Checks the sentinels before the walk, which relies on them for its start and end. It stops at
// the first fault, and the reported code tells which test failed.
bool CBudgetComponentList::IsCorrupt() const
{
    TraceStep("CBudgetComponentList::IsCorrupt1");
    const CBudgetComponent* head = m_head.get();
    const CBudgetComponent* tail = m_tail.get();
    if (!head) {
        ReportCorruptCode(100);
        return true;
    }
    if (!tail) {
        ReportCorruptCode(200);
        return true;
    }
    if (head->m_prev) {
        ReportCorruptPtr(300, head->m_prev);
        return true;
    }
    if (!head->m_next) {
        ReportCorruptCode(400);
        return true;
    }
    if (head->GetType() != CBudgetComponent::TYPE_HEAD) {
        ReportCorruptValue(500, "TYP", head->GetType());
        return true;
    }
    if (tail->m_next) {
        ReportCorruptPtr(600, tail->m_next);
        return true;
    }
    if (!tail->m_prev) {
        ReportCorruptCode(700);
        return true;
    }
    if (tail->GetType() != CBudgetComponent::TYPE_TAIL) {
        ReportCorruptValue(800, "TYP", tail->GetType());
        return true;
    }
    int walked = 0;
    int columns = 0;
    for (const CBudgetComponent* c = head->m_next; c != tail; c = c->m_next) {
        if (!c) {
            ReportCorruptCode(9000);
            return true;
        }
        if (c->IsCorrupt())
            return true;
        // Set again because the component's own check has traced a different step.
        TraceStep("CBudgetComponentList::IsCorrupt1");
        if (c->m_list != this) {
            ReportCorruptPtr(10000, c->m_list);
            return true;
        }
        ++walked;
        columns += c->GetColumnCount();
    }
    TraceStep("CBudgetComponentList::IsCorrupt2");
    // A mismatch here means the chain was changed without its counters, or a component's column
    // count changed after insertion.
    if (walked != m_count) {
        ReportCorruptValues(1100, "CMPNTS", walked, m_count);
        return true;
    }
    if (columns != m_columnCount) {
        ReportCorruptValues(1200, "FLDS", columns, m_columnCount);
        return true;
    }
    return false;
}
